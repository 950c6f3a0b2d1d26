// Debian's Chromium, headless, driven by puppeteer-core (web/node_modules),
// and the page in it: the single-file build from the disk, or the folder
// build from a server on the loopback address that stops with the browser.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { extname, join, normalize } from "node:path";
import { pathToFileURL } from "node:url";

export const root = new URL("../..", import.meta.url).pathname;
export const dist = join(root, "web", "dist");
const require = createRequire(join(root, "web", "package.json"));
const puppeteer = require("puppeteer-core");

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };

function serve(folder) {
  const server = createServer(async (request, response) => {
    let path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    if (path.endsWith("/")) path += "index.html";
    try {
      const body = await readFile(join(folder, path));
      response.writeHead(200, { "content-type": types[extname(path)] || "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

export async function launch() {
  const browser = await puppeteer.launch({
    executablePath: process.env.TONE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // On a machine that other test runs load, Chromium may take long to
    // start and a call long to answer: every wait below is on a condition,
    // and its bound is there only to end a run that hangs.
    timeout: 180000,
    protocolTimeout: 600000,
    args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required", "--mute-audio"],
  });
  let server = null;
  return {
    browser,
    // kind: "file" (web/dist/tonewright.html) or "site" (web/dist/site/).
    async open(kind = "file", viewport = { width: 1200, height: 900 }) {
      const page = await browser.newPage();
      page.setDefaultTimeout(180000);
      page.setDefaultNavigationTimeout(180000);
      await page.setViewport(viewport);
      const errors = [];
      page.on("pageerror", (error) => errors.push(error));
      page.errors = errors;
      // The page asks before it replaces the text: yes, unless a test
      // sets page.declineDialogs.
      // page.dialogs counts the questions asked.
      page.dialogs = 0;
      page.on("dialog", (dialog) => {
        page.dialogs++;
        return page.declineDialogs ? dialog.dismiss() : dialog.accept();
      });
      let url;
      if (kind === "file") {
        url = pathToFileURL(join(dist, "tonewright.html")).href;
      } else {
        server ||= await serve(join(dist, "site"));
        url = `http://127.0.0.1:${server.address().port}/`;
      }
      await page.goto(url);
      await page.waitForFunction(() => window.tonewright && document.body.classList.contains("ready"));
      return page;
    },
    async close() {
      await browser.close();
      if (server) server.close();
    },
  };
}
