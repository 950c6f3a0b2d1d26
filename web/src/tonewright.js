// The tune run in the page: the WebAssembly module (web/module) loaded once,
// and tonekit's mml2snd and snd2mml of one file in memory on top of it.
//   await tonewright.ready;
//   tonewright.mml2snd(bytes, "song.mml") -> {status, outputs, stderr, stdout, report}
//   tonewright.snd2mml(bytes, "song.snd") -> the same
//   tonewright.import(bytes, "song.mid")  -> the same; outputs["song.mml"]
// `outputs` maps each file that tonekit would leave beside the source to its
// bytes; `report` holds what the page shows of the tune (figures, events,
// the handheld's MIDI file).
"use strict";
(function () {
  const PART = { stderr: 0, stdout: 1, figures: 2, displayPath: 3, text: 4, handheldMidi: 5, events: 6, unmapped: 7 };
  const EVENT_KINDS = ["tempo", "note", "rest"];
  const utf8 = new TextEncoder();
  const fromUtf8 = new TextDecoder("utf-8");
  let exports = null;

  // The module needs no system: writes to its standard streams go to the
  // console (only a failed assertion of the C++ library would write), and
  // any other call of the system is refused.
  function systemImports() {
    const ENOSYS = 52;
    const known = {
      fd_write(fd, iovs, count, written) {
        const view = new DataView(exports.memory.buffer);
        let total = 0;
        let text = "";
        for (let i = 0; i < count; i++) {
          const at = view.getUint32(iovs + i * 8, true);
          const size = view.getUint32(iovs + i * 8 + 4, true);
          text += fromUtf8.decode(new Uint8Array(exports.memory.buffer, at, size));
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

  async function moduleBytes() {
    // The single-file build carries the module inline, as base64, since a
    // page opened from the disk may not fetch a file beside it.
    const inline = document.getElementById("tonewright-wasm");
    if (inline) {
      const text = atob(inline.textContent.trim());
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      return bytes;
    }
    const response = await fetch("tonewright.wasm");
    if (!response.ok) throw new Error("tonewright.wasm: " + response.status);
    return new Uint8Array(await response.arrayBuffer());
  }

  async function load() {
    const { instance } = await WebAssembly.instantiate(await moduleBytes(), { wasi_snapshot_preview1: systemImports() });
    exports = instance.exports;
    exports._initialize();
  }

  function copyIn(bytes) {
    const at = exports.tw_alloc(bytes.length);
    new Uint8Array(exports.memory.buffer, at, bytes.length).set(bytes);
    return at;
  }

  function withBytes(list, call) {
    const places = list.map(copyIn);
    try {
      return call(...places.flatMap((at, i) => [at, list[i].length]));
    } finally {
      places.forEach((at) => exports.tw_free(at));
    }
  }

  function bytesAt(at, size) {
    return new Uint8Array(exports.memory.buffer, at, size).slice();
  }

  function part(which) {
    return bytesAt(exports.tw_part(which), exports.tw_part_size(which));
  }

  function textPart(which) {
    return fromUtf8.decode(part(which));
  }

  function events() {
    const bytes = part(PART.events);
    const words = new Int32Array(bytes.buffer, 0, bytes.length / 4);
    const list = [];
    for (let i = 0; i < words.length; i += 5)
      list.push({ line: words[i], column: words[i + 1], endColumn: words[i + 2], kind: EVENT_KINDS[words[i + 3]], midiEnd: words[i + 4] });
    return list;
  }

  function convert(entry, bytes, name) {
    if (!exports) throw new Error("tonewright: the module is not loaded yet (await tonewright.ready)");
    if (!(bytes instanceof Uint8Array)) throw new TypeError("tonewright: the source must be a Uint8Array");
    const status = withBytes([bytes, utf8.encode(String(name))], entry);
    const outputs = {};
    for (let i = 0; i < exports.tw_output_count(); i++) {
      const fileName = fromUtf8.decode(bytesAt(exports.tw_output_name(i), exports.tw_output_name_size(i)));
      outputs[fileName] = bytesAt(exports.tw_output_data(i), exports.tw_output_data_size(i));
    }
    const figures = textPart(PART.figures);
    const handheld = part(PART.handheldMidi);
    return {
      status,
      outputs,
      stderr: textPart(PART.stderr),
      stdout: textPart(PART.stdout),
      report: {
        displayPath: textPart(PART.displayPath),
        figures: figures ? JSON.parse(figures) : null,
        events: events(),
        handheldMidi: handheld.length ? handheld : null,
      },
    };
  }

  const api = {
    ready: null,
    mml2snd: (bytes, name) => convert((...a) => exports.tw_mml2snd(...a), bytes, name),
    snd2mml: (bytes, name) => convert((...a) => exports.tw_snd2mml(...a), bytes, name),
    // tonekit import: the text of a MIDI file, song.mml among the outputs.
    import: (bytes, name) => convert((...a) => exports.tw_import(...a), bytes, name),
    // CP932 bytes as text, as the programs show them.
    decodeCp932(bytes) {
      withBytes([bytes], (at, size) => exports.tw_cp932_to_utf8(at, size));
      return textPart(PART.text);
    },
    // Typed text into the bytes tonewright reads: CR LF line ends, CP932;
    // `keptUtf8` counts the characters that CP932 lacks, left in UTF-8.
    encodeText(text) {
      const lines = text.replace(/\r\n?/g, "\n").replace(/\n/g, "\r\n");
      const keptUtf8 = withBytes([utf8.encode(lines)], (at, size) => exports.tw_encode_text(at, size));
      return { bytes: part(PART.text), keptUtf8 };
    },
    // tonekit normalize's fixes of a file's bytes.
    normalize(bytes) {
      const flags = withBytes([bytes], (at, size) => exports.tw_normalize(at, size));
      const result = {
        bytes: part(PART.text),
        lineEnds: !!(flags & 1),
        byteOrderMark: !!(flags & 2),
        utf8: !!(flags & 4),
        tabs: !!(flags & 8),
        unmapped: null,
      };
      if (flags & 16) {
        const [character, line, column] = textPart(PART.unmapped).split("\n");
        result.unmapped = { character, line: Number(line), column: Number(column) };
      }
      result.changed = result.lineEnds || result.byteOrderMark || result.utf8 || result.tabs;
      return result;
    },
  };
  api.ready = load().then(() => api);
  window.tonewright = api;
})();
