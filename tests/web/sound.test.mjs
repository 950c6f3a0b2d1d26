// The page's sound, rendered offline by the synthesizer with the SoundFont
// the folder build carries: both timings of a tune of notes between long
// rests sound where the notes are, within 10 ms of their starts, and are
// silent in the rests once a note has died away.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch } from "./browser.mjs";

const RATE = 44100;
let browser;
let page;

before(async () => {
  browser = await launch();
  page = await browser.open("site");
});

after(async () => browser?.close());

// Both MIDI files of the tune, their notes' times, and the level of each
// millisecond of their renderings.
async function rendered(text) {
  return page.evaluate(async (text, rate) => {
    const run = tonewright.mml2snd(tonewright.encodeText(text).bytes, "sound.mml");
    const files = { written: run.outputs["sound.mid"].subarray(0, -1), handheld: run.report.handheldMidi };
    const out = { figures: run.report.figures };
    for (const [timing, midi] of Object.entries(files)) {
      const samples = await toneSound.render(midi, rate);
      const perMs = rate / 1000;
      const levels = [];
      for (let at = 0; at + perMs <= samples.length; at += perMs) {
        let peak = 0;
        for (let i = Math.floor(at); i < Math.floor(at + perMs); i++) peak = Math.max(peak, Math.abs(samples[i]));
        levels.push(peak);
      }
      out[timing] = { ...midiNoteTimes(midi), levels };
    }
    return out;
  }, text, RATE);
}

function checkSound(levels, notes, label) {
  const loudest = Math.max(...levels);
  assert.ok(loudest > 0.05, `${label}: the tune sounds (${loudest})`);
  const threshold = loudest * 0.01;
  const ms = (seconds) => Math.round(seconds * 1000);
  notes.forEach((note, i) => {
    const start = ms(note.seconds);
    const onset = levels.findIndex((level, at) => at >= start - 50 && level > threshold);
    assert.ok(onset >= 0 && Math.abs(onset - start) <= 10, `${label}: note ${i} starts at ${onset} ms, its note-on at ${start} ms`);
    // Once the note has died away (a second after its end), silence until
    // the next note.
    const quiet = ms(note.endSeconds) + 1000;
    const next = i + 1 < notes.length ? ms(notes[i + 1].seconds) : levels.length;
    assert.ok(quiet < next, `${label}: the rest after note ${i} is long enough to hear`);
    const loud = levels.slice(quiet, next).findIndex((level) => level > threshold);
    assert.equal(loud, -1, `${label}: sound in the rest after note ${i}, at ${quiet + loud} ms`);
  });
}

test("both timings sound at their notes and are silent in their rests", async () => {
  // At T100 the handheld plays tempo 96: its notes come later than written.
  const out = await rendered("T100 O2 L4\nC R1.. E R1.. G8 R1..\n");
  // (A note sounds for four fifths of its length.)
  const written = out.written.notes.map((n) => [Math.round(n.seconds * 1000), Math.round(n.endSeconds * 1000)]);
  assert.deepEqual(written, [[0, 480], [4800, 5280], [9600, 9840]], "the written times at T100, in ms");
  assert.ok(out.handheld.notes[2].seconds > 9.6 + 0.2, "the handheld's timing is the slower one");
  checkSound(out.written.levels, out.written.notes, "as written");
  checkSound(out.handheld.levels, out.handheld.notes, "as the handheld times it");
  assert.ok(Math.abs(out.handheld.seconds - out.figures.handheldSeconds) < 0.01, `the handheld's MIDI file plays for the handheld's play time (${out.handheld.seconds} s)`);
});

// The notes marked while the page plays, until `count` have been seen:
// every change of the marks is watched from before the button is pressed,
// so a busy machine that is slow to answer misses none of them. (The first
// Play also loads the synthesizer and its SoundFont.)
async function markedWhilePlaying(page, button, count) {
  await page.evaluate(() => {
    const backdrop = document.getElementById("backdrop");
    const seen = (window.markedNotes = []);
    const look = () => {
      const mark = backdrop.querySelector("mark.playing");
      if (!mark) return;
      const range = document.createRange();
      range.setStart(backdrop, 0);
      range.setEndBefore(mark);
      const place = `${range.toString().length} ${mark.textContent}`;
      if (seen[seen.length - 1] !== place) seen.push(place);
    };
    window.markWatch?.disconnect();
    window.markWatch = new MutationObserver(look);
    window.markWatch.observe(backdrop, { childList: true, subtree: true, characterData: true });
  });
  await page.click(button);
  await page.waitForFunction((count) => window.markedNotes.length >= count, { polling: "mutation" }, count).catch(async (error) => {
    throw new Error(`marked: ${await page.evaluate(() => window.markedNotes.join(", "))} (${error.message})`);
  });
  return page.evaluate((count) => {
    window.markWatch.disconnect();
    return window.markedNotes.slice(0, count);
  }, count);
}

test("Play marks each note in turn, from the start or from the cursor, and Stop ends it", async () => {
  const tab = await browser.open("site");
  await tab.evaluate(() => {
    const area = document.getElementById("text");
    // Slow enough that a loaded machine still marks every note.
    area.value = "T40 O2 L8\nC4^8 D16.E\nGAB>C\n";
    area.dispatchEvent(new Event("input"));
  });
  // Each note marked whole, from its letter to its last length.
  assert.deepEqual(await markedWhilePlaying(tab, "#play", 3), ["10 C4^8", "15 D16.", "19 E"]);
  await tab.keyboard.press("Escape");
  await tab.waitForFunction(() => !document.querySelector("#backdrop mark.playing") && document.getElementById("stop").disabled);
  // The cursor in the third line, before A: the first note marked is A.
  await tab.evaluate(() => document.getElementById("text").setSelectionRange(22, 22));
  for (const timing of ["written", "handheld"]) {
    await tab.select("#timing", timing);
    assert.deepEqual(await markedWhilePlaying(tab, "#play-cursor", 2), ["22 A", "23 B"], timing);
    await tab.click("#stop");
  }
  await tab.close();
});

test("an opened SND file's notes are marked in toneback's text as they play", async () => {
  const tab = await browser.open("site");
  const [chooser] = await Promise.all([tab.waitForFileChooser(), tab.click("#open")]);
  await chooser.accept([new URL("../../examples/scale.snd", import.meta.url).pathname]);
  await tab.waitForFunction(() => document.getElementById("name").value === "scale.snd");
  // toneback's text: "T120 X0", "O2", then C8D8E8...
  assert.deepEqual(await markedWhilePlaying(tab, "#play", 2), ["11 C8", "13 D8"]);
  await tab.click("#stop");
  await tab.close();
});

test("opened from the disk, the page plays with a SoundFont that the user picks", async () => {
  const tab = await browser.open("file");
  await tab.click("#play");
  await tab.waitForFunction(() => /SoundFont/.test(document.getElementById("sound-status").textContent));
  const [chooser] = await Promise.all([tab.waitForFileChooser(), tab.click("#soundfont")]);
  await chooser.accept(["/usr/share/sounds/sf2/TimGM6mb.sf2"]);
  await tab.waitForFunction(() => /TimGM6mb/.test(document.getElementById("sound-status").textContent));
  const peak = await tab.evaluate(async () => {
    const run = tonewright.mml2snd(tonewright.encodeText("T120 O2 C\n").bytes, "a.mml");
    const samples = await toneSound.render(run.outputs["a.mid"].subarray(0, -1), 22050);
    return samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
  });
  assert.ok(peak > 0.05, `it sounds (${peak})`);
  await tab.close();
});
