// Runs a WASI program under Node (node:wasi) and exits with its status:
//   node scripts/run-wasi.mjs PROGRAM.wasm
// (Node 20 can crash at exit once a WASI program's memory has grown past
// 16 MB; the probe stays far below.)
import { readFile } from "node:fs/promises";
import { WASI } from "node:wasi";

const wasi = new WASI({ version: "preview1", args: process.argv.slice(2), returnOnExit: true });
const module = await WebAssembly.compile(await readFile(process.argv[2]));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);
