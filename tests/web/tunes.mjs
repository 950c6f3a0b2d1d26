// Tunes made from a seed, for comparing the page with tonekit: mostly MML
// that converts (tempos of both classes, every octave, accidentals, dots and
// ties, comments, long tunes near the streams' capacity), and some with one
// fault each (a stray byte, an octave or a length out of range, LF line
// ends, a tab, UTF-8 outside a comment).
export function random(seed) {
  let state = seed >>> 0 || 1;
  const next = () => {
    state ^= state << 13;
    state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    return state / 0x100000000;
  };
  next.int = (n) => Math.floor(next() * n);
  next.pick = (list) => list[next.int(list.length)];
  return next;
}

const LENGTHS = ["1", "2", "4", "6", "8", "12", "16", "24", "32", "48", "2.", "4.", "8.", "16.", "2..", "4..", "1.", "4^8", "8^16", "2^4^8"];
const TEMPOS = [120, 80, 108, 92, 72, 60, 150, 200, 100, 90, 132, 240];

// The octave kept within 1 to 5, so that the faults are the ones chosen.
function line(rand, size, tune) {
  const parts = [];
  for (let i = 0; i < size; i++) {
    const r = rand();
    if (r < 0.62) parts.push(rand.pick("CDEFGAB") + (rand() < 0.2 ? rand.pick(["#", "+", "-"]) : "") + (rand() < 0.5 ? rand.pick(LENGTHS) : ""));
    else if (r < 0.72) parts.push("R" + (rand() < 0.7 ? rand.pick(LENGTHS) : ""));
    else if (r < 0.8) {
      const step = tune.octave === 5 || (tune.octave > 1 && rand() < 0.5) ? -1 : 1;
      tune.octave += step;
      parts.push(step < 0 ? "<" : ">");
    } else if (r < 0.86) parts.push("O" + (tune.octave = 1 + rand.int(5)));
    else if (r < 0.92) parts.push("L" + rand.pick(LENGTHS));
    else if (r < 0.95) parts.push("T" + (rand() < 0.8 ? rand.pick(TEMPOS) : 4 + rand.int(400)));
    else parts.push("X" + rand.int(2));
  }
  return parts.join(rand() < 0.5 ? " " : "");
}

export function mmlTune(seed) {
  const rand = random(seed * 7919 + 13);
  const lines = [];
  if (rand() < 0.5) lines.push("; tune " + seed + (rand() < 0.3 ? " 曲" : ""));
  const tune = { octave: 2 + rand.int(3) };
  lines.push(`T${rand.pick(TEMPOS)} O${tune.octave} L${rand.pick(["4", "8", "16"])}`);
  const count = rand() < 0.05 ? 60 + rand.int(60) : 1 + rand.int(10);
  for (let i = 0; i < count; i++) lines.push(line(rand, 1 + rand.int(14), tune));
  let text = lines.join("\r\n") + "\r\n";
  const fault = rand();
  if (fault < 0.04) text = text.replace(/\r\n/g, "\n");
  else if (fault < 0.07) text = text.replace(" ", "\t");
  else if (fault < 0.12) {
    const at = rand.int(text.length);
    text = text.slice(0, at) + rand.pick(["$", "O9", "L7", "X5", "ｃ", "H", "C#+"]) + text.slice(at);
  }
  return new TextEncoder().encode(text);
}
