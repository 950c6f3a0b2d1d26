// When each note of a Standard MIDI File starts and ends: the note-ons of its
// first track in order, each with its tick and its time in seconds at the
// tempo in force (120 quarter notes per minute until the first tempo event),
// and the time of its note-off. The page pairs the i-th note-on with the
// i-th note of the text.
"use strict";
window.midiNoteTimes = function midiNoteTimes(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const division = view.getUint16(12);
  let at = 14;
  while (at + 8 <= bytes.length && String.fromCharCode(...bytes.subarray(at, at + 4)) !== "MTrk")
    at += 8 + view.getUint32(at + 4);
  if (at + 8 > bytes.length) return { notes: [], seconds: 0 };
  const end = Math.min(bytes.length, at + 8 + view.getUint32(at + 4));
  at += 8;
  const number = () => {
    let value = 0;
    for (let i = 0; i < 4 && at < end; i++) {
      const byte = bytes[at++];
      value = (value << 7) | (byte & 0x7f);
      if (!(byte & 0x80)) break;
    }
    return value;
  };
  let tick = 0;
  let seconds = 0;
  let secondsPerTick = 0.5 / division;
  let status = 0;
  const notes = [];
  while (at < end) {
    const delta = number();
    tick += delta;
    seconds += delta * secondsPerTick;
    if (bytes[at] & 0x80) status = bytes[at++];
    if (status === 0xff) {
      const type = bytes[at++];
      const length = number();
      if (type === 0x51 && length === 3)
        secondsPerTick = ((bytes[at] << 16) | (bytes[at + 1] << 8) | bytes[at + 2]) / 1e6 / division;
      if (type === 0x2f) break;
      at += length;
      status = 0;
    } else if (status === 0xf0 || status === 0xf7) {
      at += number();
      status = 0;
    } else {
      const kind = status & 0xf0;
      const data = kind === 0xc0 || kind === 0xd0 ? 1 : 2;
      if (kind === 0x90 && bytes[at + 1] > 0) {
        notes.push({ tick, seconds, note: bytes[at], endSeconds: null });
      } else if (kind === 0x80 || kind === 0x90) {
        const open = notes.findLast((n) => n.note === bytes[at] && n.endSeconds === null);
        if (open) open.endSeconds = seconds;
      }
      at += data;
    }
  }
  return { notes, seconds };
};
