// The tune run in the page: the WebAssembly module (web/module) loaded once,
// and tonekit's mml2snd and snd2mml of one file in memory on top of it.
//   await tonewright.ready;
//   tonewright.mml2snd(bytes, "song.mml") -> {status, outputs, stderr, stdout, report}
//   tonewright.snd2mml(bytes, "song.snd") -> the same
//   await tonewright.import(bytes, "song.mid") -> the same, of tonekit import;
//                                          outputs["song.mml"]
// `outputs` maps each file that tonekit would leave beside the source to its
// bytes; `report` holds what the page shows of the tune (figures, events,
// the handheld's MIDI file).
"use strict";
(function () {
  const PART = { stderr: 0, stdout: 1, figures: 2, displayPath: 3, text: 4, handheldMidi: 5, events: 6, unmapped: 7 };
  const EVENT_KINDS = ["tempo", "note", "rest"];
  const utf8 = new TextEncoder();
  const fromUtf8 = new TextDecoder("utf-8");
  // The module needs no system: writes to its standard streams go to the
  // console (only a failed assertion of the C++ library would write), and
  // any other call of the system is refused.
  function systemImports(module) {
    const ENOSYS = 52;
    const known = {
      fd_write(fd, iovs, count, written) {
        const view = new DataView(module.exports.memory.buffer);
        let total = 0;
        let text = "";
        for (let i = 0; i < count; i++) {
          const at = view.getUint32(iovs + i * 8, true);
          const size = view.getUint32(iovs + i * 8 + 4, true);
          text += fromUtf8.decode(new Uint8Array(module.exports.memory.buffer, at, size));
          total += size;
        }
        view.setUint32(written, total, true);
        console.warn("tonewright module:", text);
        return 0;
      },
      proc_exit(code) {
        throw new Error("tonewright module exited with status " + code);
      },
    };
    return new Proxy(known, { get: (target, name) => target[name] || (() => ENOSYS) });
  }

  // The single-file build carries the modules inline, as base64, since a
  // page opened from the disk may not fetch a file beside it.
  async function moduleBytes(name) {
    const inline = document.getElementById(name.replace(/\W/g, "-"));
    if (inline) {
      const text = atob(inline.textContent.trim());
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      return bytes;
    }
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ": " + response.status);
    return new Uint8Array(await response.arrayBuffer());
  }

  // One module's exports, with copies in and out of its memory.
  async function load(name) {
    const module = { exports: null };
    const { instance } = await WebAssembly.instantiate(await moduleBytes(name), { wasi_snapshot_preview1: systemImports(module) });
    module.exports = instance.exports;
    module.exports._initialize();
    const x = module.exports;
    const bytesAt = (at, size) => new Uint8Array(x.memory.buffer, at, size).slice();
    module.part = (which) => bytesAt(x.tw_part(which), x.tw_part_size(which));
    module.textPart = (which) => fromUtf8.decode(module.part(which));
    module.withBytes = (list, call) => {
      const places = list.map((bytes) => {
        const at = x.tw_alloc(bytes.length);
        new Uint8Array(x.memory.buffer, at, bytes.length).set(bytes);
        return at;
      });
      try {
        return call(...places.flatMap((at, i) => [at, list[i].length]));
      } finally {
        places.forEach((at) => x.tw_free(at));
      }
    };
    module.convert = (entry, bytes, name) => {
      if (!(bytes instanceof Uint8Array)) throw new TypeError("tonewright: the source must be a Uint8Array");
      const status = module.withBytes([bytes, utf8.encode(String(name))], x[entry]);
      const outputs = {};
      for (let i = 0; i < x.tw_output_count(); i++) {
        const fileName = fromUtf8.decode(bytesAt(x.tw_output_name(i), x.tw_output_name_size(i)));
        outputs[fileName] = bytesAt(x.tw_output_data(i), x.tw_output_data_size(i));
      }
      const figures = module.textPart(PART.figures);
      const handheld = module.part(PART.handheldMidi);
      return {
        status,
        outputs,
        stderr: module.textPart(PART.stderr),
        stdout: module.textPart(PART.stdout),
        report: {
          displayPath: module.textPart(PART.displayPath),
          figures: figures ? JSON.parse(figures) : null,
          events: events(module.part(PART.events)),
          handheldMidi: handheld.length ? handheld : null,
        },
      };
    };
    return module;
  }

  function events(bytes) {
    const words = new Int32Array(bytes.buffer, 0, bytes.length / 4);
    const list = [];
    for (let i = 0; i < words.length; i += 5)
      list.push({ line: words[i], column: words[i + 1], endColumn: words[i + 2], kind: EVENT_KINDS[words[i + 3]], midiEnd: words[i + 4] });
    return list;
  }

  let main = null;
  let importer = null;
  const loaded = () => {
    if (!main) throw new Error("tonewright: the module is not loaded yet (await tonewright.ready)");
    return main;
  };

  const api = {
    ready: null,
    mml2snd: (bytes, name) => loaded().convert("tw_mml2snd", bytes, name),
    snd2mml: (bytes, name) => loaded().convert("tw_snd2mml", bytes, name),
    // tonekit import of a MIDI file: its module (a third of the size again)
    // is loaded the first time.
    async import(bytes, name) {
      importer ||= load("tonewright-import.wasm");
      return (await importer).convert("tw_import", bytes, name);
    },
    // CP932 bytes as text, as the programs show them.
    decodeCp932(bytes) {
      const m = loaded();
      m.withBytes([bytes], (at, size) => m.exports.tw_cp932_to_utf8(at, size));
      return m.textPart(PART.text);
    },
    // Typed text into the bytes tonewright reads: CR LF line ends, CP932;
    // `keptUtf8` counts the characters that CP932 lacks, left in UTF-8.
    encodeText(text) {
      const lines = text.replace(/\r\n?/g, "\n").replace(/\n/g, "\r\n");
      const m = loaded();
      const keptUtf8 = m.withBytes([utf8.encode(lines)], (at, size) => m.exports.tw_encode_text(at, size));
      return { bytes: m.part(PART.text), keptUtf8 };
    },
    // tonekit normalize's fixes of a file's bytes.
    normalize(bytes) {
      const m = loaded();
      const flags = m.withBytes([bytes], (at, size) => m.exports.tw_normalize(at, size));
      const result = {
        bytes: m.part(PART.text),
        lineEnds: !!(flags & 1),
        byteOrderMark: !!(flags & 2),
        utf8: !!(flags & 4),
        tabs: !!(flags & 8),
        unmapped: null,
      };
      if (flags & 16) {
        const [character, line, column] = m.textPart(PART.unmapped).split("\n");
        result.unmapped = { character, line: Number(line), column: Number(column) };
      }
      result.changed = result.lineEnds || result.byteOrderMark || result.utf8 || result.tabs;
      return result;
    },
  };
  api.ready = load("tonewright.wasm").then((module) => {
    main = module;
    return api;
  });
  window.tonewright = api;
})();
