// Puts the page together from web/src, the optimized module and the
// synthesizer's scripts from node_modules:
//   node web/tools/assemble.mjs MODULE.wasm IMPORT_MODULE.wasm OUT_DIR [SOUNDFONT.sf2]
// OUT_DIR/site/          the folder build, for a static host
// OUT_DIR/tonewright.html the single-file build: every script, the style and
//                        the module inline, so that it runs opened from the
//                        disk (a page from file:// may not fetch files).
import { copyFile, mkdir, readFile, rm, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const [wasmPath, importPath, out, soundFont] = process.argv.slice(2);
const source = join(web, "src");
const synthesizer = join(web, "node_modules", "js-synthesizer");
const vendor = {
  "libfluidsynth.js": join(synthesizer, "externals", "libfluidsynth-2.4.6.js"),
  "js-synthesizer.js": join(synthesizer, "dist", "js-synthesizer.min.js"),
};
const licences = {
  "LICENSE.fluidsynth.txt": join(synthesizer, "externals", "LICENSE.fluidsynth.txt"),
  "LICENSE.js-synthesizer.txt": join(synthesizer, "LICENSE"),
};

const site = join(out, "site");
await rm(site, { recursive: true, force: true });
await mkdir(join(site, "vendor"), { recursive: true });
const page = await readFile(join(source, "index.html"), "utf8");
const scripts = [...page.matchAll(/<script src="([^"]+)"><\/script>/g)].map((m) => m[1]);
for (const name of ["index.html", "style.css", ...scripts]) await copyFile(join(source, name), join(site, name));
await copyFile(wasmPath, join(site, "tonewright.wasm"));
await copyFile(importPath, join(site, "tonewright-import.wasm"));
for (const [name, path] of Object.entries(vendor)) await copyFile(path, join(site, "vendor", name));
for (const [name, path] of Object.entries(licences)) await copyFile(path, join(site, "vendor", name));
// The SoundFont is GPL-2: it travels with its copyright and the licence.
const soundFontNotes = {
  "COPYRIGHT.txt": "/usr/share/doc/timgm6mb-soundfont/copyright",
  "GPL-2.txt": "/usr/share/common-licenses/GPL-2",
};
if (soundFont) {
  await mkdir(join(site, "soundfont"), { recursive: true });
  await copyFile(soundFont, join(site, "soundfont", "TimGM6mb.sf2"));
  for (const [name, path] of Object.entries(soundFontNotes)) await copyFile(path, join(site, "soundfont", name)).catch(() => {});
}

// A script's text inside <script>: nothing in it may close the element.
const inlineText = (text) => text.replace(/<\/(script)/gi, "<\\/$1");
const style = await readFile(join(source, "style.css"), "utf8");
let single = page.replace('<link rel="stylesheet" href="style.css">', () => `<style>\n${style}</style>`);
// The modules before the scripts: tonewright.js looks for them as it runs.
let modules = "";
for (const [id, path] of [["tonewright-wasm", wasmPath], ["tonewright-import-wasm", importPath]])
  modules += `<script type="application/octet-stream" id="${id}">${(await readFile(path)).toString("base64")}</script>\n`;
single = single.replace('<script src="tonewright.js">', () => modules + '<script src="tonewright.js">');
for (const name of scripts) {
  const text = inlineText(await readFile(join(source, name), "utf8"));
  single = single.replace(`<script src="${name}"></script>`, () => `<script>\n${text}</script>`);
}
// The synthesizer is kept as text and run only when something is played,
// so that it costs the first paint nothing.
let synthesizerScripts = "";
for (const [name, path] of Object.entries(vendor))
  synthesizerScripts += `<script type="text/plain" id="inline-${name.replace(/\W/g, "-")}">${inlineText(await readFile(path, "utf8"))}</script>\n`;
// The synthesizer's licences travel with it, in the file.
for (const [name, path] of Object.entries(licences))
  synthesizerScripts += `<script type="text/plain" id="licence-${name.replace(/\W/g, "-")}">${inlineText(await readFile(path, "utf8"))}</script>\n`;
single = single.replace("</body>", () => synthesizerScripts + "</body>");
await writeFile(join(out, "tonewright.html"), single);
