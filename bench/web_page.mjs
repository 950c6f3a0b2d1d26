// The web page's timings and sizes, in Debian's Chromium headless (after
// scripts/build-web.sh), each beside a floor:
//   - converting and reporting a 1000-note tune: the module's mml2snd alone
//     (floor: copying the tune into the module and its files out of it),
//     and the page's whole update on an edit (the marks, the list, the
//     figures redrawn);
//   - the module's size gzipped, and the page's without the synthesizer and
//     the SoundFont;
//   - from navigation to the converted example and to the frame that
//     shows it (the next animation frame), opened from the disk (the
//     single-file build; floor: an empty page's first frame);
//   - Play pressed to the first sound, once the SoundFont is loaded (the
//     first non-zero sample after the synthesizer's node; floor: a note-on
//     handed to the synthesizer directly).
// The machine may be shared and noisy: run it a few times and quote the
// range of the medians.
//     node bench/web_page.mjs [RUNS]
import { mkdtemp, readdir, readFile, stat, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { pathToFileURL } from "node:url";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { dist, launch } from "../tests/web/browser.mjs";

const runs = Number(process.argv[2] || 50);
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const ms = (value) => `${value.toFixed(3)} ms`;

function thousandNotes() {
  const lines = ["; 1000 notes", "T120 O2 L8"];
  const notes = "CDEFGAB";
  for (let line = 0; line < 50; line++) lines.push(Array.from({ length: 20 }, (_, i) => notes[(line + i) % 7]).join(""));
  return lines.join("\n") + "\n";
}

const browser = await launch();
try {
  const page = await browser.open("file");
  const tune = thousandNotes();
  const timings = await page.evaluate(
    (tune, runs) => {
      const bytes = tonewright.encodeText(tune).bytes;
      // Batches of 20, since the page's clock counts in steps of 0.1 ms.
      const time = (work) => {
        const list = [];
        for (let i = 0; i < runs; i++) {
          const start = performance.now();
          for (let j = 0; j < 20; j++) work(i * 20 + j);
          list.push((performance.now() - start) / 20);
        }
        return list;
      };
      const check = tonewright.mml2snd(bytes, "bench.mml");
      if (check.status !== 0 || check.report.figures.notes !== 1000) throw new Error("the tune does not convert: " + check.stderr);
      const area = document.getElementById("text");
      return {
        convert: time(() => tonewright.mml2snd(bytes, "bench.mml")),
        floor: time(() => tonewright.decodeCp932(bytes)),
        edit: time((i) => {
          area.value = tune + (i % 2 ? "R\n" : "");
          area.dispatchEvent(new Event("input"));
        }),
      };
    },
    tune,
    runs,
  );
  const median3 = (list) => median(list.slice(Math.floor(list.length / 10)));  // the first tenth warms up
  console.log(`1000-note tune, mml2snd in the module: median ${ms(median3(timings.convert))} (floor, the tune through the module's memory: ${ms(median3(timings.floor))})`);
  console.log(`1000-note tune, the page's whole update on an edit: median ${ms(median3(timings.edit))}`);

  const wasm = await readFile(join(dist, "site", "tonewright.wasm"));
  // The page as it loads: its files, without the synthesizer and the
  // SoundFont (folders of their own) and the import's module (loaded when
  // a MIDI file is opened).
  let pageBytes = 0;
  let pageGzip = 0;
  for (const name of await readdir(join(dist, "site"))) {
    const path = join(dist, "site", name);
    if (!(await stat(path)).isFile() || name === "tonewright-import.wasm") continue;
    const bytes = await readFile(path);
    pageBytes += bytes.length;
    pageGzip += gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`module: ${wasm.length} bytes, ${gzipSync(wasm, { level: 9 }).length} gzipped`);
  console.log(`page without the synthesizer and the SoundFont: ${pageBytes} bytes, ${pageGzip} gzipped`);

  const paints = [];
  const converted = [];
  for (let i = 0; i < 15; i++) {
    const tab = await browser.open("file");
    await tab.waitForFunction(() => performance.getEntriesByName("tonewright-painted").length);
    const marks = await tab.evaluate(() => ({
      paint: performance.getEntriesByName("tonewright-painted")[0].startTime,
      converted: performance.getEntriesByName("tonewright-converted")[0].startTime,
    }));
    paints.push(marks.paint);
    converted.push(marks.converted);
    await tab.close();
  }
  // Floor: an empty page from the disk, to its first animation frame.
  const empty = join(await mkdtemp(join(tmpdir(), "tone-bench-")), "empty.html");
  await writeFile(empty, '<!DOCTYPE html><script>requestAnimationFrame(() => performance.mark("painted"))</script>');
  const floors = [];
  for (let i = 0; i < 15; i++) {
    const tab = await browser.browser.newPage();
    await tab.goto(pathToFileURL(empty).href);
    await tab.waitForFunction(() => performance.getEntriesByName("painted").length);
    floors.push(await tab.evaluate(() => performance.getEntriesByName("painted")[0].startTime));
    await tab.close();
  }
  console.log(`opened from the disk, from navigation: the example converted, median ${ms(median(converted))}; its first frame, median ${ms(median(paints))} (floor, an empty page's first frame: ${ms(median(floors))})`);

  const site = await browser.open("site");
  const soundAfter = async (floor) =>
      site.evaluate(async (floor) => {
        if (!toneSound.output()) {
          document.getElementById("play").click();
          while (!toneSound.playing()) await new Promise((r) => setTimeout(r, 10));
          toneSound.stop();
        }
        await new Promise((r) => setTimeout(r, 300));
        const context = toneSound.context();
        const analyser = context.createAnalyser();
        analyser.fftSize = 256;
        toneSound.output().connect(analyser);
        const samples = new Float32Array(analyser.fftSize);
        const start = performance.now();
        if (floor) toneSound.noteOn();
        else document.getElementById("play").click();
        for (;;) {
          analyser.getFloatTimeDomainData(samples);
          if (samples.some((v) => Math.abs(v) > 1e-4)) break;
          if (performance.now() - start > 3000) return NaN;
          await new Promise((r) => setTimeout(r, 1));
        }
        const elapsed = performance.now() - start;
        toneSound.stop();
        toneSound.output().disconnect(analyser);
        return elapsed;
      }, floor);
  const firstSound = [];
  const noteSound = [];
  for (let i = 0; i < 12; i++) {
    firstSound.push(await soundAfter(false));
    noteSound.push(await soundAfter(true));
  }
  console.log(`Play to the first sound, the SoundFont loaded: median ${ms(median(firstSound))} (floor, a note-on straight to the synthesizer: ${ms(median(noteSound))})`);
} finally {
  await browser.close();
}
