// The README's picture of the page (docs/web.png): the single-file build in
// headless Chromium, with a tune whose fourth line holds a full-width letter.
//   node web/tools/screenshot.mjs [OUT.png]   (after scripts/build-web.sh)
import { launch } from "../../tests/web/browser.mjs";

const out = process.argv[2] || new URL("../../docs/web.png", import.meta.url).pathname;
const browser = await launch();
try {
  const page = await browser.open("file", { width: 1100, height: 640, deviceScaleFactor: 1 });
  await page.evaluate(() => {
    const area = document.getElementById("text");
    area.value =
      "; Ode to Joy, the first lines\nT100 O2 L4\nEEFG GFED CCDE E.D8D2\nEEFG GFED CCDE D.Ｃ8C2\nDDEC DE8F8EC DE8F8ED CD<G2>\n";
    area.dispatchEvent(new Event("input"));
    const name = document.getElementById("name");
    name.value = "ode.mml";
    name.dispatchEvent(new Event("change"));
    area.focus();
    area.setSelectionRange(40, 40);
  });
  await page.screenshot({ path: out });
} finally {
  await browser.close();
}
