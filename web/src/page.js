// The page: an MML text converted on every change, its diagnostics at their
// places and in a list, the tune's figures, the files to download, the text
// kept in the browser's storage, and the tune played with its notes marked.
"use strict";
(function () {
  const slots = tabSlots();
  const $ = (id) => document.getElementById(id);
  const text = $("text");
  const backdrop = $("backdrop");
  const gutter = $("gutter");
  const nameField = $("name");

  // The source: the typed text, or a file's bytes as opened (until it is
  // edited, so that what it converts to is what tonekit makes of the file).
  let source = { kind: "mml", name: "tune.mml", bytes: null };
  let result = null;
  let diagnostics = [];
  let playingEvent = -1;
  let announced = "";

  function utf8Length(code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
  }

  // The bytes of one character in the text that is converted: CP932 (one
  // byte for ASCII and the half-width katakana), UTF-8 for a character that
  // CP932 lacks, which the encoder leaves so.
  function byteLength(character) {
    const code = character.codePointAt(0);
    if (code < 0x80 || (code >= 0xff61 && code <= 0xff9f)) return 1;
    return tonewright.encodeText(character).keptUtf8 ? utf8Length(code) : 2;
  }

  const lengthCache = new Map();
  function cachedByteLength(character) {
    let length = lengthCache.get(character);
    if (length === undefined) lengthCache.set(character, (length = byteLength(character)));
    return length;
  }

  function lineStarts(value) {
    const starts = [0];
    for (let i = value.indexOf("\n"); i >= 0; i = value.indexOf("\n", i + 1)) starts.push(i + 1);
    return starts;
  }

  // The offset in the text area of a place of the converted bytes (line
  // from 1, column in bytes from 1).
  function offsetOf(value, starts, line, column) {
    if (line > starts.length) return value.length;
    let at = starts[line - 1];
    const end = line < starts.length ? starts[line] - 1 : value.length;
    let bytes = 1;
    while (at < end && bytes < column) {
      const character = String.fromCodePoint(value.codePointAt(at));
      bytes += character.charCodeAt(0) < 0x80 ? 1 : cachedByteLength(character);
      at += character.length;
    }
    return at;
  }

  function placeOf(value, offset) {
    const starts = lineStarts(value);
    let line = starts.length;
    while (starts[line - 1] > offset) line--;
    let column = 1;
    for (let at = starts[line - 1]; at < offset; ) {
      const character = String.fromCodePoint(value.codePointAt(at));
      column += character.charCodeAt(0) < 0x80 ? 1 : cachedByteLength(character);
      at += character.length;
    }
    return { line, column };
  }

  // The lines of standard error as the page shows them: each with its place
  // when it has one.
  function parseDiagnostics(stderr, path) {
    return stderr
      .split("\n")
      .filter((line) => line)
      .map((line) => {
        const rest = line.startsWith(path) ? line.slice(path.length) : line;
        const placed = /^:(\d+):(\d+): (error|warning|note)/.exec(rest);
        const whole = /^: (error|warning|note)/.exec(rest);
        return {
          line: placed ? Number(placed[1]) : 0,
          column: placed ? Number(placed[2]) : 0,
          severity: placed ? placed[3] : whole ? whole[1] : "error",
          text: line,
        };
      });
  }

  function escapeHtml(value) {
    return value.replace(/[&<>]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;" })[c]);
  }

  // The marks behind the text: each diagnostic's character (a small box at
  // a line's end), and the note being played.
  function drawMarks() {
    const value = text.value;
    const starts = lineStarts(value);
    const marks = [];
    for (const d of diagnostics) {
      if (!d.line || d.severity === "note") continue;
      const at = offsetOf(value, starts, d.line, d.column);
      const eol = at >= value.length || value[at] === "\n";
      marks.push({ from: at, to: eol ? at : at + String.fromCodePoint(value.codePointAt(at)).length, cls: d.severity, eol, title: d.text });
    }
    if (playingEvent >= 0 && result && result.report.events[playingEvent]) {
      const event = result.report.events[playingEvent];
      const from = offsetOf(value, starts, event.line, event.column);
      const to = Math.max(from + 1, offsetOf(value, starts, event.line, event.endColumn));
      marks.push({ from, to, cls: "playing", eol: false, title: "" });
    }
    marks.sort((a, b) => a.from - b.from || b.to - a.to);
    let html = "";
    let at = 0;
    for (const mark of marks) {
      if (mark.from < at) continue;
      html += escapeHtml(value.slice(at, mark.from));
      const inner = mark.eol ? " " : escapeHtml(value.slice(mark.from, mark.to));
      html += `<mark class="${mark.cls}${mark.eol ? " eol" : ""}">${inner}</mark>`;
      at = mark.eol ? mark.from : mark.to;
    }
    html += escapeHtml(value.slice(at)) + "\n";
    backdrop.innerHTML = html;
    const lines = starts.length;
    const marked = new Map();
    for (const d of diagnostics)
      if (d.line && (!marked.has(d.line) || d.severity === "error")) marked.set(d.line, d.severity);
    // The numbers drawn again only when they change: typing within a
    // line leaves them.
    const key = lines + " " + [...marked].join(" ");
    if (key !== gutterKey) {
      gutterKey = key;
      let numbers = "";
      for (let i = 1; i <= lines; i++) {
        const severity = marked.get(i);
        numbers += severity ? `<div class="${severity}">${i}</div>` : `<div>${i}</div>`;
      }
      gutter.innerHTML = numbers;
    }
    if (scrolled.top || scrolled.left) placeScroll();
  }

  // The text area's scroll position, as its scroll events tell it: reading
  // it after the marks change would make the browser lay the page out then
  // and there, on every keystroke.
  let scrolled = { top: 0, left: 0 };
  let gutterKey = "";
  function placeScroll() {
    backdrop.scrollTop = gutter.scrollTop = scrolled.top;
    backdrop.scrollLeft = scrolled.left;
  }

  function syncScroll() {
    scrolled = { top: text.scrollTop, left: text.scrollLeft };
    placeScroll();
  }

  function jumpTo(d) {
    if (!d.line) return;
    const value = text.value;
    const at = offsetOf(value, lineStarts(value), d.line, d.column);
    text.focus();
    text.setSelectionRange(at, at);
    showCursor();
  }

  function drawDiagnostics() {
    const list = $("diagnostics");
    list.textContent = "";
    diagnostics.forEach((d) => {
      const item = document.createElement("li");
      item.className = d.severity;
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = d.text;
      button.disabled = !d.line;
      button.addEventListener("click", () => jumpTo(d));
      item.appendChild(button);
      list.appendChild(item);
    });
    const count = (severity) => diagnostics.filter((d) => d.severity === severity).length;
    const errors = count("error");
    const warnings = count("warning");
    let summary = errors ? `${errors} error` : "Converted";
    if (!errors) summary += warnings ? `, ${warnings} warning${warnings > 1 ? "s" : ""}` : ", no warnings";
    const first = diagnostics.find((d) => d.severity === "error") || diagnostics.find((d) => d.severity === "warning");
    if (first) summary += ": " + first.text;
    // Said again only when it changes, so that typing is not read out.
    if (summary !== announced) $("summary").textContent = announced = summary;
  }

  function playTime(seconds) {
    const hundredths = Math.round(Math.max(0, seconds) * 100);
    const minutes = Math.floor(hundredths / 6000);
    const rest = hundredths % 6000;
    return `${minutes}:${String(Math.floor(rest / 100)).padStart(2, "0")}.${String(rest % 100).padStart(2, "0")}`;
  }

  function drawFigures() {
    const f = result && result.report.figures;
    for (let stream = 0; stream < 2; stream++) {
      const bar = $("stream" + stream);
      const label = $("stream" + stream + "-text");
      if (!f) {
        bar.value = 0;
        label.textContent = "–";
        continue;
      }
      const { bytes, capacity } = f.streams[stream];
      bar.value = bytes;
      bar.max = capacity;
      bar.className = bytes * 10 >= capacity * 9 ? "full" : "";
      label.textContent = `${bytes} of ${capacity} bytes (${Math.floor((bytes * 100) / capacity)}%)`;
    }
    const count = (n, one) => `${n} ${one}${n === 1 ? "" : "s"}`;
    $("records").textContent = f ? `${f.records} (${count(f.notes, "note")}, ${count(f.rests, "rest")}, ${count(f.tempoChanges, "tempo change")})` : "–";
    $("lowest").textContent = f && f.lowestNote ? `${f.lowestNote.name} (MIDI note ${f.lowestNote.number})` : "–";
    $("highest").textContent = f && f.highestNote ? `${f.highestNote.name} (MIDI note ${f.highestNote.number})` : "–";
    $("play-time").textContent = f ? `${playTime(f.handheldSeconds)} on the handheld, ${playTime(f.midiSeconds)} in the MIDI file` : "–";
  }

  function outputNamed(extension) {
    if (!result) return null;
    // The text itself, as tonewright reads it (an imported one as tonekit
    // import made it).
    if (extension === "mml" && source.kind === "mml")
      return { name: source.name, bytes: source.bytes || tonewright.encodeText(text.value).bytes };
    const name = Object.keys(result.outputs).find((n) => n.toLowerCase().endsWith("." + extension));
    return name ? { name, bytes: result.outputs[name] } : null;
  }

  function drawDownloads() {
    for (const extension of ["snd", "mid", "mml"]) {
      const button = $("download-" + extension);
      const file = outputNamed(extension);
      button.disabled = !file;
      button.textContent = file ? `Download ${file.name}` : `Download .${extension}`;
    }
    $("download-snd").hidden = source.kind === "snd";
  }

  function convert() {
    const name = source.name;
    const typed = source.bytes ? null : tonewright.encodeText(text.value);
    const bytes = typed ? typed.bytes : source.bytes;
    result = source.kind === "snd" ? tonewright.snd2mml(bytes, name) : tonewright.mml2snd(bytes, name);
    diagnostics = parseDiagnostics(result.stderr, result.report.displayPath);
    // An SND file's notes are marked in toneback's text, which gives the
    // same notes back.
    if (source.kind === "snd" && result.status === 0)
      result.report.events = tonewright.mml2snd(tonewright.encodeText(text.value).bytes, withExtension(name, "mml")).report.events;
    if (typed) {
      const kept = typed.keptUtf8;
      if (kept) diagnostics.push({ line: 0, column: 0, severity: "note", text: `${kept} character${kept > 1 ? "s" : ""} of the text ha${kept > 1 ? "ve" : "s"} no form in CP932 and stay${kept > 1 ? "" : "s"} in UTF-8` });
    }
    playingEvent = -1;
    drawMarks();
    drawDiagnostics();
    drawFigures();
    drawDownloads();
  }

  function toBase64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromBase64(value) {
    const text = atob(value);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function save() {
    try {
      slots.write({ kind: source.kind, name: source.name, text: text.value, bytes: source.bytes ? toBase64(source.bytes) : null });
    } catch (error) {
      $("sound-status").textContent = "The browser does not keep the text: " + error.message;
    }
  }

  // The kept text this tab starts from (its own, or another tab's when it
  // has none): {own} when there is one, else null.
  function restore() {
    const kept = slots.read();
    if (!kept) return null;
    try {
      const record = kept.record;
      source = { kind: record.kind === "snd" ? "snd" : "mml", name: record.name || "tune.mml", bytes: record.bytes ? fromBase64(record.bytes) : null };
      text.value = record.text || "";
      return { own: kept.own };
    } catch (error) {
      return null;
    }
  }

  function withExtension(name, extension) {
    return /\.[^./]{3}$/.test(name) ? name.slice(0, -3) + extension : name + "." + extension;
  }

  function changed() {
    if (source.kind === "snd") {
      // What is typed over toneback's text is a text of the author's.
      source = { kind: "mml", name: withExtension(source.name, "mml"), bytes: null };
      nameField.value = source.name;
    }
    source.bytes = null;
    convert();
    // What typing cannot fix by itself: a pasted tab.
    if (diagnostics.some((d) => d.severity === "error")) offerFix(tonewright.encodeText(text.value).bytes);
    else hideFix();
    save();
  }

  function showText(value) {
    text.value = value.replace(/\r\n?/g, "\n");
    text.setSelectionRange(0, 0);
    text.scrollTop = 0;
  }

  // A file's text as tonewright reads it: CP932, lines ending at CR.
  function showBytes(bytes) {
    showText(tonewright.decodeCp932(bytes));
  }

  let pendingFix = null;
  function hideFix() {
    $("fix").hidden = true;
    pendingFix = null;
  }

  function offerFix(bytes) {
    const fixed = tonewright.normalize(bytes);
    if (!fixed.changed) return hideFix();
    const fixes = [];
    if (fixed.lineEnds) fixes.push("its lines end in LF alone or CR alone (they become CR LF)");
    if (fixed.byteOrderMark) fixes.push("it begins with a byte-order mark (dropped)");
    if (fixed.utf8) fixes.push("it is in UTF-8 (it becomes CP932, the Japanese code page)");
    if (fixed.tabs) fixes.push("it has tabs (they become spaces)");
    let message = `${source.bytes ? source.name : "The text"} is not in the form tonewright reads: ${fixes.join("; ")}.`;
    if (fixed.unmapped)
      message += ` '${fixed.unmapped.character}' at ${fixed.unmapped.line}:${fixed.unmapped.column} has no form in CP932, so the text stays in UTF-8.`;
    $("fix-text").textContent = message + " These are the fixes of tonekit normalize.";
    $("fix").hidden = false;
    pendingFix = fixed.bytes;
  }

  // What tonekit import said of a MIDI file: its line and warnings, or why
  // the file gave no text.
  function showImport(done) {
    $("imported-text").textContent = (done.stdout + done.stderr).replace(/\n$/, "");
    $("imported").hidden = false;
  }

  function hideImport() {
    $("imported").hidden = true;
  }

  // A MIDI file becomes the text that tonekit import makes of it, which is
  // then converted as any text is.
  async function openMidi(bytes, name) {
    hideFix();
    const done = await tonewright.import(bytes, name);
    showImport(done);
    const mml = Object.keys(done.outputs).find((n) => /\.mml$/i.test(n));
    if (!mml) return;
    const text = done.outputs[mml].subarray(0, -1);
    source = { kind: "mml", name: mml, bytes: text };
    nameField.value = mml;
    showBytes(text);
    convert();
    save();
  }

  function openBytes(bytes, name) {
    stopPlaying();
    if (/\.mid$/i.test(name)) return openMidi(bytes, name);
    hideImport();
    const isSnd = /\.snd$/i.test(name);
    source = { kind: isSnd ? "snd" : "mml", name, bytes };
    nameField.value = name;
    if (isSnd) {
      hideFix();
      const done = tonewright.snd2mml(bytes, name);
      const mml = Object.keys(done.outputs).find((n) => /\.mml$/i.test(n));
      showBytes(mml ? done.outputs[mml].subarray(0, -1) : new Uint8Array());
    } else {
      showBytes(bytes);
      offerFix(bytes);
    }
    convert();
    save();
  }

  function download(extension) {
    const file = outputNamed(extension);
    if (!file) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([file.bytes], { type: "application/octet-stream" }));
    link.download = file.name.split("/").pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function showCursor() {
    const place = placeOf(text.value, text.selectionStart);
    $("cursor").textContent = `${place.line}:${place.column}`;
  }

  // Sound. The i-th note-on of the MIDI file played is the i-th note of the
  // text; the handheld's file has one per record too.
  function playedMidi() {
    if (!result || result.status > 1 || !result.report.figures) return null;
    if ($("timing").value === "handheld") return result.report.handheldMidi;
    const file = outputNamed("mid");
    return file ? file.bytes.subarray(0, file.bytes.length - 1) : null;
  }

  function noteEvents() {
    return result.report.events.map((e, i) => ({ ...e, index: i })).filter((e) => e.kind === "note");
  }

  function stopPlaying() {
    toneSound.stop();
  }

  async function play(fromCursor) {
    const midi = playedMidi();
    const status = $("sound-status");
    if (!midi) {
      status.textContent = "Nothing to play: the text does not convert.";
      return;
    }
    const times = midiNoteTimes(midi).notes;
    const notes = noteEvents();
    let fromTick = 0;
    if (fromCursor && source.kind === "mml") {
      const place = placeOf(text.value, text.selectionStart);
      const first = notes.findIndex((e) => e.line > place.line || (e.line === place.line && e.column >= place.column));
      if (first < 0) {
        status.textContent = "No note after the cursor.";
        return;
      }
      fromTick = times[first] ? times[first].tick : 0;
    }
    status.textContent = "Loading the synthesizer…";
    $("stop").disabled = false;
    try {
      await toneSound.play(midi, fromTick, (tick) => {
        let i = times.length - 1;
        while (i >= 0 && times[i].tick > tick) i--;
        const event = i >= 0 && notes[i] ? notes[i].index : -1;
        if (event !== playingEvent) {
          playingEvent = event;
          drawMarks();
        }
      }, () => {
        playingEvent = -1;
        drawMarks();
        $("stop").disabled = true;
        status.textContent = "";
      });
      status.textContent = `Playing ${$("timing").value === "handheld" ? "as the handheld times it" : "as written"} (${toneSound.soundFontName()})`;
    } catch (error) {
      $("stop").disabled = true;
      status.textContent = error.message;
    }
  }

  // The text in the editor is the only copy the page has: it is replaced
  // only when the user says so.
  function mayReplace(action) {
    if (!text.value.trim()) return true;
    return confirm(`${action}: the text in the editor will be replaced. (Its files can be downloaded first.) Go on?`);
  }

  function moveDiagnostic(step) {
    const placed = diagnostics.filter((d) => d.line && d.severity !== "note");
    if (!placed.length) return;
    const here = placeOf(text.value, text.selectionStart);
    const after = (d) => d.line > here.line || (d.line === here.line && d.column > here.column);
    const before = (d) => d.line < here.line || (d.line === here.line && d.column < here.column);
    const target = step > 0 ? placed.find(after) || placed[0] : [...placed].reverse().find(before) || placed[placed.length - 1];
    jumpTo(target);
  }

  function wire() {
    text.addEventListener("input", changed);
    text.addEventListener("scroll", syncScroll);
    for (const event of ["keyup", "click", "select"]) text.addEventListener(event, showCursor);
    nameField.addEventListener("change", () => {
      let name = nameField.value.trim() || (source.kind === "snd" ? "tune.snd" : "tune.mml");
      source.name = name;
      nameField.value = name;
      convert();
      save();
    });
    $("new").addEventListener("click", () => {
      if (!mayReplace("New")) return;
      stopPlaying();
      source = { kind: "mml", name: "tune.mml", bytes: null };
      nameField.value = source.name;
      showText("");
      hideFix();
      hideImport();
      convert();
      save();
      text.focus();
    });
    $("open").addEventListener("click", () => $("open-file").click());
    $("imported-dismiss").addEventListener("click", hideImport);
    $("open-file").addEventListener("change", async (event) => {
      const file = event.target.files[0];
      event.target.value = "";
      if (file && mayReplace("Open " + file.name)) openBytes(new Uint8Array(await file.arrayBuffer()), file.name);
    });
    $("fix-apply").addEventListener("click", () => {
      if (!pendingFix) return;
      const bytes = pendingFix;
      source.bytes = bytes;
      showBytes(bytes);
      hideFix();
      convert();
      save();
      text.focus();
    });
    $("fix-dismiss").addEventListener("click", () => {
      hideFix();
      text.focus();
    });
    for (const extension of ["snd", "mid", "mml"]) $("download-" + extension).addEventListener("click", () => download(extension));
    $("play").addEventListener("click", () => play(false));
    $("play-cursor").addEventListener("click", () => play(true));
    $("stop").addEventListener("click", stopPlaying);
    $("soundfont").addEventListener("click", () => $("soundfont-file").click());
    $("soundfont-file").addEventListener("change", async (event) => {
      const file = event.target.files[0];
      if (file) {
        toneSound.useSoundFont(await file.arrayBuffer(), file.name);
        $("sound-status").textContent = "SoundFont: " + file.name;
      }
      event.target.value = "";
    });
    document.addEventListener("keydown", (event) => {
      if (event.key === "F8") {
        event.preventDefault();
        moveDiagnostic(event.shiftKey ? -1 : 1);
      } else if (event.key === "F9") {
        event.preventDefault();
        play(event.shiftKey);
      } else if (event.key === "Escape" && toneSound.playing()) {
        event.preventDefault();
        stopPlaying();
      }
    });
  }

  const EXAMPLE = "; A C major scale, a rest and a tied note\nT120 O2 L8\nCDEFGAB>C\nR4 C4^8 <G8 C2\n";

  tonewright.ready.then(() => {
    const restored = restore();
    if (!restored) showText(EXAMPLE);
    nameField.value = source.name;
    if (source.bytes && source.kind === "mml") offerFix(source.bytes);
    wire();
    convert();
    // A text taken from another tab is this tab's own from now on.
    if (restored && !restored.own) save();
    slots.join(save);
    showCursor();
    document.body.classList.add("ready");
    performance.mark("tonewright-converted");
    requestAnimationFrame(() => performance.mark("tonewright-painted"));
  }, (error) => {
    $("summary").textContent = "The converter could not be loaded: " + error.message;
  });
})();
