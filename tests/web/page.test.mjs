// The page as a person uses it, in the folder build from a local server:
// typing and pasting, the marks and the list of diagnostics (the lines of
// the native tonekit), the files downloaded, opening an SND file and a text
// saved with LF line ends, a MIDI file imported, the text kept over a
// reload and each tab's its own, the keyboard alone, and a phone's width.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtemp, readFile, readdir, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { launch, root } from "./browser.mjs";

const tonekit = process.env.TONEKIT || join(root, "build", "apps", "tonekit");
let work;
let browser;

// What tonekit makes of a file: {status, stderr lines, outputs by name}.
async function native(command, name, bytes) {
  const folder = await mkdtemp(join(work, "native-"));
  await writeFile(join(folder, name), bytes);
  const run = spawnSync(tonekit, [command, name], { cwd: folder });
  const outputs = {};
  for (const file of await readdir(folder)) if (file !== name) outputs[file] = await readFile(join(folder, file));
  return { status: run.status, lines: run.stderr.toString().split("\n").filter(Boolean), outputs };
}

async function freshPage(options) {
  const page = await browser.open("site", options);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await page.waitForFunction(() => document.body.classList.contains("ready"));
  return page;
}

async function typeText(page, text) {
  await page.click("#new");
  // A paste or a typed text arrives as inserted text; its LF line breaks
  // are the text area's own.
  await page.evaluate((value) => {
    const area = document.getElementById("text");
    area.focus();
    document.execCommand("insertText", false, value);
  }, text);
}

const shown = (page) =>
  page.evaluate(() => ({
    lines: [...document.querySelectorAll("#diagnostics li")].map((li) => li.textContent),
    summary: document.getElementById("summary").textContent,
    marks: [...document.querySelectorAll("#backdrop mark")].map((m) => {
      // The mark's place: the text of the backdrop before it.
      const range = document.createRange();
      range.setStart(document.getElementById("backdrop"), 0);
      range.setEndBefore(m);
      return { cls: m.className, before: range.toString(), text: m.textContent };
    }),
    gutter: [...document.querySelectorAll("#gutter div")].map((d) => d.className),
  }));

// The file a click downloads, once Chromium says it is complete (a file of
// the final name may be there before all of its bytes are).
async function downloaded(page, button) {
  const folder = await mkdtemp(join(work, "download-"));
  const session = await page.createCDPSession();
  const names = new Map();
  const done = new Promise((resolve, reject) => {
    session.on("Browser.downloadWillBegin", (event) => names.set(event.guid, event.suggestedFilename));
    session.on("Browser.downloadProgress", (event) => {
      if (event.state === "completed") resolve(names.get(event.guid));
      if (event.state === "canceled") reject(new Error("the download was canceled"));
    });
    setTimeout(() => reject(new Error("nothing was downloaded in two minutes")), 120000).unref();
  });
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder, eventsEnabled: true });
  await page.click(button);
  const name = await done;
  await session.detach();
  assert.deepEqual(await readdir(folder), [name], "one file, complete");
  return { name, bytes: await readFile(join(folder, name)) };
}

before(async () => {
  work = await mkdtemp(join(tmpdir(), "tone-page-"));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  if (work) await rm(work, { recursive: true, force: true });
});

test("a pasted tune with LF line ends converts as its CR LF text, and downloads tonekit's bytes", async () => {
  const page = await freshPage();
  await typeText(page, "T120 O2 L8\nCDEFG AB>C\n");
  const expected = await native("mml2snd", "tune.mml", "T120 O2 L8\r\nCDEFG AB>C\r\n");
  assert.equal(expected.status, 0);
  assert.deepEqual((await shown(page)).lines, expected.lines);
  for (const [button, name] of [["#download-snd", "tune.snd"], ["#download-mid", "tune.mid"]]) {
    const file = await downloaded(page, button);
    assert.equal(file.name, name);
    assert.ok(file.bytes.equals(expected.outputs[name]), name + ": tonekit's bytes");
  }
  assert.equal(await page.$eval("#records", (e) => e.textContent), "9 (8 notes, 0 rests, 1 tempo change)");
});

test("an error and a warning show tonekit's lines, marked at their places", async () => {
  const page = await freshPage();
  const cases = [
    { text: "T120 O2\nCDE$FG\n", severity: "error", before: "T120 O2\nCDE", mark: "$", line: 2 },
    // Typed text is CP932: the full-width letter is two bytes, 0x82 0x83.
    { text: "T120 O2 C\nC D ｃ\n", bytes: [..."T120 O2 C\r\nC D "].map((c) => c.charCodeAt(0)).concat([0x82, 0x83, 13, 10]), severity: "error", before: "T120 O2 C\nC D ", mark: "ｃ", line: 2 },
    { text: "O5 C\nO6 C\n", severity: "error", before: "O5 C\nO6", mark: " ", line: 2 },
    { text: "T100 O2 L8\nCDE\n", severity: "warning", before: "", mark: "T", line: 1 },
  ];
  for (const c of cases) {
    await typeText(page, c.text);
    const expected = await native("mml2snd", "tune.mml", c.bytes ? new Uint8Array(c.bytes) : c.text.replace(/\n/g, "\r\n"));
    const seen = await shown(page);
    assert.deepEqual(seen.lines, expected.lines, c.text);
    assert.ok(expected.lines.some((l) => l.includes(`: ${c.severity}`)), c.text + ": tonekit reports a " + c.severity);
    const mark = seen.marks.find((m) => m.cls.startsWith(c.severity));
    assert.ok(mark, c.text + ": a mark");
    assert.equal(mark.before, c.before, c.text);
    assert.equal(mark.text, c.mark, c.text);
    assert.equal(seen.gutter[c.line - 1], c.severity, c.text + ": the line's number");
    assert.match(seen.summary, new RegExp(c.severity), c.text + ": said aloud");
  }
});

test("opening an SND file shows toneback's text and downloads tonekit's MML and MIDI files", async () => {
  const page = await freshPage();
  const path = join(root, "examples", "scale.snd");
  const expected = await native("snd2mml", "scale.snd", await readFile(path));
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
  await chooser.accept([path]);
  await page.waitForFunction(() => document.getElementById("name").value === "scale.snd");
  const text = await page.$eval("#text", (e) => e.value);
  assert.equal(text, expected.outputs["scale.mml"].subarray(0, -1).toString("latin1").replace(/\r\n/g, "\n"));
  for (const [button, name] of [["#download-mml", "scale.mml"], ["#download-mid", "scale.mid"]]) {
    const file = await downloaded(page, button);
    assert.equal(file.name, name);
    assert.ok(file.bytes.equals(expected.outputs[name]), name);
  }
  assert.equal(await page.$eval("#download-snd", (e) => e.hidden), true);
});

test("opening a MIDI file shows the text and the line of tonekit import", async () => {
  const page = await freshPage();
  // tonewright's MIDI file of the scale, under another name.
  const made = await native("mml2snd", "scale.mml", await readFile(join(root, "examples", "scale.mml")));
  const path = join(work, "song.mid");
  await writeFile(path, made.outputs["scale.mid"]);
  const folder = await mkdtemp(join(work, "import-"));
  await writeFile(join(folder, "song.mid"), made.outputs["scale.mid"]);
  const run = spawnSync(tonekit, ["import", "song.mid"], { cwd: folder });
  const expected = await readFile(join(folder, "song.mml"));
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
  await chooser.accept([path]);
  await page.waitForFunction(() => document.getElementById("name").value === "song.mml");
  const text = await page.$eval("#text", (e) => e.value);
  assert.equal(text, expected.subarray(0, -1).toString("latin1").replace(/\r\n/g, "\n"));
  assert.equal(await page.$eval("#imported-text", (e) => e.textContent), run.stdout.toString().trimEnd());
  assert.equal(await page.$eval("#imported", (e) => e.hidden), false);
  const mml = await downloaded(page, "#download-mml");
  assert.equal(mml.name, "song.mml");
  assert.ok(mml.bytes.equals(expected.subarray(0, -1)), `the text as tonekit import wrote it, without its closing byte (${mml.bytes.length}, ${expected.length})`);
  // The text converts to the scale's own SND file.
  const snd = await downloaded(page, "#download-snd");
  assert.equal(snd.name, "song.snd");
  assert.ok(snd.bytes.equals(made.outputs["scale.snd"]));
});

test("a text saved with LF line ends is converted as saved, and offered tonekit normalize's fixes", async () => {
  const page = await freshPage();
  const path = join(work, "linux.mml");
  const bytes = Buffer.from("T120 O2 L8\nCDEFG\n");
  await writeFile(path, bytes);
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
  await chooser.accept([path]);
  await page.waitForFunction(() => !document.getElementById("fix").hidden);
  const expected = await native("mml2snd", "linux.mml", bytes);
  assert.deepEqual((await shown(page)).lines, expected.lines);
  assert.match(await page.$eval("#fix-text", (e) => e.textContent), /LF alone/);
  await page.click("#fix-apply");
  const fixed = await native("mml2snd", "linux.mml", "T120 O2 L8\r\nCDEFG\r\n");
  assert.deepEqual((await shown(page)).lines, fixed.lines);
  assert.ok((await downloaded(page, "#download-snd")).bytes.equals(fixed.outputs["linux.snd"]));
});

test("a pasted tab is offered the same fix, and the fixed text converts", async () => {
  const page = await freshPage();
  await typeText(page, "T120 O2\nC\tD\n");
  const expected = await native("mml2snd", "tune.mml", "T120 O2\r\nC\tD\r\n");
  assert.deepEqual((await shown(page)).lines, expected.lines);
  await page.waitForFunction(() => /tabs/.test(document.getElementById("fix-text").textContent));
  await page.click("#fix-apply");
  assert.equal(await page.$eval("#text", (e) => e.value), "T120 O2\nC       D\n");
  assert.equal(await page.$eval("#summary", (e) => e.textContent), "Converted, no warnings");
});

test("the text and its name survive a reload", async () => {
  const page = await freshPage();
  await typeText(page, "T120 O2\nCD$E\n");
  await page.$eval("#name", (e) => {
    e.value = "kept.mml";
    e.dispatchEvent(new Event("change"));
  });
  const before = await shown(page);
  await page.reload();
  await page.waitForFunction(() => document.body.classList.contains("ready"));
  assert.equal(await page.$eval("#text", (e) => e.value), "T120 O2\nCD$E\n");
  assert.equal(await page.$eval("#name", (e) => e.value), "kept.mml");
  const after = await shown(page);
  assert.deepEqual(after.lines, before.lines.map((l) => l.replace("tune.mml", "kept.mml")));
  assert.match(after.lines[0], /^kept\.mml:2:3: /);
});

// Each tab of the page keeps its own text in a slot of localStorage under
// an identity in sessionStorage.
const tabSlots = (page) =>
  page.evaluate(() => {
    const slots = {};
    for (const key of Object.keys(localStorage)) if (key.startsWith("tonewright.tab.")) slots[key.slice(15)] = JSON.parse(localStorage.getItem(key));
    return { identity: sessionStorage.getItem("tonewright.tab"), slots };
  });

const kept = (page) => page.evaluate(() => ({ text: document.getElementById("text").value, name: document.getElementById("name").value }));

// A person switches to a tab before typing in it or reloading it (and a
// tab behind another draws no frames, which clicks and waits wait for).
async function typeNamed(page, text, name) {
  await page.bringToFront();
  await typeText(page, text);
  await page.$eval("#name", (e, name) => {
    e.value = name;
    e.dispatchEvent(new Event("change"));
  }, name);
}

async function reloaded(page) {
  await page.bringToFront();
  await page.reload();
  await page.waitForFunction(() => document.body.classList.contains("ready"));
  return kept(page);
}

test("two tabs each keep their own text and name over a reload, and a new tab starts from the latest", async () => {
  const first = await freshPage();
  const second = await browser.open("site");
  const firstText = { text: "T120 O2\nCDE\n", name: "first.mml" };
  const secondText = { text: "T150 O3\nGAB\n", name: "second.mml" };
  // The second tab's text first, so that the latest is the older tab's.
  await typeNamed(second, secondText.text, secondText.name);
  await typeNamed(first, firstText.text, firstText.name);
  assert.deepEqual(await reloaded(second), secondText);
  assert.deepEqual(await reloaded(first), firstText);
  // A reload is not a save: the latest text is still the first tab's.
  assert.deepEqual(await reloaded(second), secondText);
  const third = await browser.open("site");
  assert.deepEqual(await kept(third), firstText);
  await typeNamed(third, "T90 O4\nC\n", "third.mml");
  assert.deepEqual(await reloaded(first), firstText, "the new tab wrote a slot of its own");
  assert.deepEqual(await reloaded(third), { text: "T90 O4\nC\n", name: "third.mml" });
  const identities = await Promise.all([first, second, third].map(async (page) => (await tabSlots(page)).identity));
  assert.equal(new Set(identities).size, 3);
  assert.deepEqual(Object.keys((await tabSlots(first)).slots).sort(), [...identities].sort());
  for (const page of [first, second, third]) await page.close();
});

test("a tab opened from the page, with a copy of its identity, takes one of its own", async () => {
  const first = await freshPage();
  await typeNamed(first, "T120 O2\nCDE\n", "first.mml");
  const other = await browser.open("site");
  await typeNamed(other, "T150 O3\nGAB\n", "other.mml");
  const { identity } = await tabSlots(first);
  // The browser copies sessionStorage into a window the page opens, as it
  // does into a duplicated tab.
  const opened = browser.browser.waitForTarget((t) => t.opener() === first.target());
  await first.evaluate(() => void window.open(location.href));
  const copy = await (await opened).page();
  copy.setDefaultTimeout(180000);
  copy.on("dialog", (dialog) => dialog.accept());
  await copy.waitForFunction(() => document.body?.classList.contains("ready"));
  // It started from the first tab's slot, not from the latest text.
  assert.deepEqual(await kept(copy), { text: "T120 O2\nCDE\n", name: "first.mml" });
  await copy.waitForFunction((identity) => sessionStorage.getItem("tonewright.tab") !== identity, {}, identity);
  assert.equal((await tabSlots(first)).identity, identity);
  await typeNamed(copy, "T90 O4\nC\n", "copy.mml");
  assert.deepEqual(await reloaded(first), { text: "T120 O2\nCDE\n", name: "first.mml" });
  assert.deepEqual(await reloaded(copy), { text: "T90 O4\nC\n", name: "copy.mml" });
  for (const page of [first, other, copy]) await page.close();
});

test("eight slots are kept, the latest, and never an open tab's", async () => {
  const idle = await freshPage();
  await typeNamed(idle, "T120 O2\nCDE\n", "idle.mml");
  // Ten tabs closed long ago, and the open tab idle for longer still.
  await idle.evaluate(() => {
    for (let i = 1; i <= 10; i++)
      localStorage.setItem("tonewright.tab.closed" + i, JSON.stringify({ kind: "mml", name: `closed${i}.mml`, text: "C\n", saved: 1000 + i }));
    const own = "tonewright.tab." + sessionStorage.getItem("tonewright.tab");
    localStorage.setItem(own, JSON.stringify({ ...JSON.parse(localStorage.getItem(own)), saved: 1 }));
  });
  const busy = await browser.open("site");
  assert.equal((await kept(busy)).name, "closed10.mml");
  await typeNamed(busy, "T150 O3\nGAB\n", "busy.mml");
  await typeNamed(busy, "T150 O3\nGABA\n", "busy.mml");
  const idleIdentity = (await tabSlots(idle)).identity;
  const busyIdentity = (await tabSlots(busy)).identity;
  const expected = [idleIdentity, busyIdentity, ...[5, 6, 7, 8, 9, 10].map((i) => "closed" + i)].sort();
  await busy.bringToFront();
  await busy.waitForFunction(
    (expected) => JSON.stringify(Object.keys(localStorage).filter((k) => k.startsWith("tonewright.tab.")).map((k) => k.slice(15)).sort()) === expected,
    {},
    JSON.stringify(expected),
  );
  assert.deepEqual(await reloaded(idle), { text: "T120 O2\nCDE\n", name: "idle.mml" });
  for (const page of [idle, busy]) await page.close();
});

test("the single slot of earlier versions is read when no tab has one, and written no more", async () => {
  const page = await freshPage();
  const legacy = JSON.stringify({ kind: "mml", name: "old.mml", text: "T120 O2\nCDE\n", bytes: null });
  await page.evaluate((legacy) => {
    localStorage.clear();
    localStorage.setItem("tonewright.source", legacy);
  }, legacy);
  assert.deepEqual(await reloaded(page), { text: "T120 O2\nCDE\n", name: "old.mml" });
  await typeNamed(page, "T150 O3\nGAB\n", "new.mml");
  assert.equal(await page.evaluate(() => localStorage.getItem("tonewright.source")), legacy);
  assert.deepEqual(await reloaded(page), { text: "T150 O3\nGAB\n", name: "new.mml" });
});

test("storage that refuses the text is said so, and the text still converts", async () => {
  const page = await freshPage();
  await page.evaluate(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  });
  await typeText(page, "T120 O2\nCDE\n");
  assert.equal(await page.$eval("#sound-status", (e) => e.textContent), "The browser does not keep the text: The quota has been exceeded.");
  assert.equal(await page.$eval("#summary", (e) => e.textContent), "Converted, no warnings");
  await page.close();
});

test("New and Open replace the text only when the user says yes", async () => {
  const page = await freshPage();
  await typeText(page, "T120 O2\nCDE\n");
  page.declineDialogs = true;
  await page.click("#new");
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
  await chooser.accept([join(root, "examples", "scale.snd")]);
  // Open asks once the file is read: both questions asked and declined.
  while (page.dialogs < 2) await new Promise((r) => setTimeout(r, 20));
  assert.equal(await page.$eval("#text", (e) => e.value), "T120 O2\nCDE\n");
  assert.equal(await page.$eval("#name", (e) => e.value), "tune.mml");
  page.declineDialogs = false;
  await page.click("#new");
  assert.equal(await page.$eval("#text", (e) => e.value), "");
});

test("every action is reached by keyboard", async () => {
  const page = await freshPage();
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.textContent);
  // Tab from the top reaches New first; Enter empties the text.
  await page.keyboard.press("Tab");
  assert.equal(await focused(), "new");
  await page.keyboard.press("Enter");
  assert.equal(await focused(), "text");
  await page.keyboard.type("T120 O2\rCDE$\rFG\r");
  // F8 goes from diagnostic to diagnostic.
  await page.keyboard.press("F8");
  const at = () => page.$eval("#text", (e) => [e.selectionStart, e.value.slice(e.selectionStart, e.selectionStart + 1)]);
  assert.deepEqual(await at(), [11, "$"]);
  // The rest of the text is not converted after an error: one diagnostic.
  await page.keyboard.press("F8");
  assert.deepEqual(await at(), [11, "$"]);
  const tabOrder = async () => {
    const order = [];
    for (let i = 0; i < 16; i++) {
      await page.keyboard.press("Tab");
      order.push(await focused());
    }
    return order;
  };
  // The diagnostics take the focus in turn; Enter on one jumps to its place.
  let order = await tabOrder();
  assert.ok(order.some((t) => /tune\.mml:2:4: error/.test(t)), "a diagnostic in " + order.join(", "));
  await page.evaluate(() => document.querySelector("#diagnostics button").focus());
  await page.keyboard.press("Enter");
  assert.equal(await focused(), "text");
  assert.deepEqual(await at(), [11, "$"]);
  // Once the text converts, every control does.
  await page.keyboard.press("Delete");
  assert.equal(await page.$eval("#summary", (e) => e.textContent), "Converted, no warnings");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  order = await tabOrder();
  for (const control of ["new", "open", "name", "download-snd", "download-mid", "timing", "play", "play-cursor", "soundfont", "text"])
    assert.ok(order.includes(control), control + " in " + order.join(", "));
});

test("the page fits a phone's width and 200 % zoom", async () => {
  for (const viewport of [
    { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    { width: 640, height: 450 },
  ]) {
    const page = await freshPage(viewport);
    const sizes = await page.evaluate(() => ({ scroll: document.documentElement.scrollWidth, text: document.getElementById("text").clientWidth }));
    assert.ok(sizes.scroll <= viewport.width, `${viewport.width} px: the page scrolls sideways (${sizes.scroll})`);
    assert.ok(sizes.text >= viewport.width * 0.6, `${viewport.width} px: the text area is wide enough (${sizes.text})`);
    await page.close();
  }
});
