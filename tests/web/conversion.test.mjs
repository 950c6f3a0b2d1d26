// The page's module against the native tonekit, file by file: the same
// exit status, standard error and output, and the same bytes of every file
// left beside the source, for the fuzz corpus, the examples and 1,000
// generated tunes in each direction (SND files made from the generated MML,
// and copies of them with one byte changed). Everything through one page
// load of the single-file build, opened from the disk.
//   node --test conversion.test.mjs   (TONEKIT names the native tonekit)
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtemp, mkdir, readdir, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { after, before, test } from "node:test";
import { launch, root } from "./browser.mjs";
import { mmlTune, random } from "./tunes.mjs";

const tonekit = process.env.TONEKIT || join(root, "build", "apps", "tonekit");
const GENERATED = Number(process.env.TONE_WEB_TUNES || 1000);
let work;
let folders = 0;
let browser;
let page;

function run(args, cwd) {
  return new Promise((resolve, reject) => {
    const child = spawn(tonekit, args, { cwd });
    const out = [];
    const err = [];
    child.stdout.on("data", (d) => out.push(d));
    child.stderr.on("data", (d) => err.push(d));
    child.on("error", reject);
    child.on("close", (status) => resolve({ status, stdout: Buffer.concat(out).toString(), stderr: Buffer.concat(err).toString() }));
  });
}

async function inPool(items, size, work) {
  const results = new Array(items.length);
  let next = 0;
  await Promise.all(
    Array.from({ length: size }, async () => {
      while (next < items.length) {
        const i = next++;
        results[i] = await work(items[i]);
      }
    }),
  );
  return results;
}

// Each source in a folder of its own, so that tonekit finds no other file
// beside it; what it leaves there is what the page must give.
async function native(command, sources) {
  return inPool(sources, 8, async ({ name, bytes }) => {
    const folder = join(work, `${command}-${++folders}`);
    await mkdir(folder);
    await writeFile(join(folder, name), bytes);
    const result = await run([command, name], folder);
    const outputs = {};
    for (const file of await readdir(folder)) if (file !== name) outputs[file] = new Uint8Array(await readFile(join(folder, file)));
    await rm(folder, { recursive: true });
    return { ...result, outputs };
  });
}

async function inPage(command, sources) {
  const encoded = sources.map(({ name, bytes }) => ({ name, bytes: Buffer.from(bytes).toString("base64") }));
  const results = await page.evaluate(
    (command, list) => {
      const toBytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const toBase64 = (bytes) => {
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(text);
      };
      // (import gives a promise: its module loads the first time.)
      return Promise.all(list.map(async ({ name, bytes }) => {
        const r = await window.tonewright[command](toBytes(bytes), name);
        const outputs = {};
        for (const [file, data] of Object.entries(r.outputs)) outputs[file] = toBase64(data);
        return { status: r.status, stdout: r.stdout, stderr: r.stderr, outputs };
      }));
    },
    command,
    encoded,
  );
  return results.map((r) => ({ ...r, outputs: Object.fromEntries(Object.entries(r.outputs).map(([f, b]) => [f, new Uint8Array(Buffer.from(b, "base64"))])) }));
}

async function compare(command, sources) {
  const [expected, actual] = await Promise.all([native(command, sources), inPage(command, sources)]);
  let failures = 0;
  sources.forEach(({ name, from }, i) => {
    try {
      assert.equal(actual[i].status, expected[i].status, "exit status");
      assert.equal(actual[i].stderr, expected[i].stderr, "standard error");
      assert.equal(actual[i].stdout, expected[i].stdout, "standard output");
      assert.deepEqual(Object.keys(actual[i].outputs).sort(), Object.keys(expected[i].outputs).sort(), "the files made");
      for (const file of Object.keys(expected[i].outputs))
        assert.ok(Buffer.from(actual[i].outputs[file]).equals(Buffer.from(expected[i].outputs[file])), file + ": the same bytes");
    } catch (error) {
      if (++failures <= 5) error.message = `${from || name}: ${error.message}`;
      if (failures <= 5) throw error;
    }
  });
  return expected;
}

async function filesIn(folder) {
  const names = (await readdir(folder, { withFileTypes: true })).filter((e) => e.isFile()).map((e) => e.name);
  return Promise.all(names.sort().map(async (n) => ({ path: join(folder, n), bytes: new Uint8Array(await readFile(join(folder, n))) })));
}

before(async () => {
  work = await mkdtemp(join(tmpdir(), "tone-web-"));
  browser = await launch();
  page = await browser.open("file");
});

after(async () => {
  await browser?.close();
  if (work) await rm(work, { recursive: true, force: true });
});

test("the corpus and the examples convert as with tonekit", async () => {
  const mml = [
    ...(await filesIn(join(root, "fuzz/corpus/mml"))),
    ...(await filesIn(join(root, "fuzz/corpus/round_trip"))),
    ...(await filesIn(join(root, "examples"))).filter((f) => f.path.endsWith(".mml")),
  ];
  const snd = [...(await filesIn(join(root, "fuzz/corpus/snd"))), ...(await filesIn(join(root, "examples"))).filter((f) => f.path.endsWith(".snd"))];
  const named = (files, extension) => files.map((f, i) => ({ name: `c${i}-${basename(f.path).replace(/\.\w+$/, "")}.${extension}`, bytes: f.bytes, from: f.path }));
  await compare("mml2snd", named(mml, "mml"));
  await compare("snd2mml", named(snd, "snd"));
  await compare("import", named(await filesIn(join(root, "fuzz/corpus/import")), "mid"));
});

test(`${GENERATED} generated tunes convert as with tonekit, both ways`, async () => {
  const tunes = Array.from({ length: GENERATED }, (_, i) => ({ name: `tune${i}.mml`, bytes: mmlTune(i) }));
  const made = await compare("mml2snd", tunes);
  const accepted = made.filter((r) => r.status === 0).length;
  assert.ok(accepted > GENERATED / 2 && accepted < GENERATED, `most generated tunes convert, some fail (${accepted})`);
  // SND files: each accepted tune's, and for some a copy with one byte
  // changed, until there are as many as MML tunes.
  const snd = [];
  const rand = random(7);
  for (let i = 0; snd.length < GENERATED; i = (i + 1) % made.length) {
    const file = made[i].outputs[`tune${i}.snd`];
    if (!file) continue;
    const bytes = file.slice();
    if (rand() < 0.4) bytes[rand.int(bytes.length)] = rand.int(256);
    snd.push({ name: `sound${snd.length}.snd`, bytes });
  }
  const back = await compare("snd2mml", snd);
  assert.ok(back.some((r) => r.status === 1) && back.some((r) => r.status === 0), "some SND files fail, most convert");
  // The MIDI files of the accepted tunes, imported.
  const midi = made.flatMap((r, i) => (r.outputs[`tune${i}.mid`] ? [{ name: `midi${i}.mid`, bytes: r.outputs[`tune${i}.mid`] }] : []));
  await compare("import", midi);
});

test("names and empty files are refused as tonekit refuses them", async () => {
  const cases = [
    { name: "song.txt", bytes: mmlTune(1) },
    { name: ".mml", bytes: mmlTune(1) },
    { name: "SONG.MML", bytes: mmlTune(2) },
    { name: "empty.mml", bytes: new Uint8Array() },
  ];
  await compare("mml2snd", cases);
  await compare("snd2mml", [{ name: "empty.snd", bytes: new Uint8Array() }, { name: "song.mml", bytes: new Uint8Array([1, 2]) }]);
  await compare("import", [{ name: "empty.mid", bytes: new Uint8Array() }, { name: "song.midi", bytes: new Uint8Array([1, 2]) }]);
});
