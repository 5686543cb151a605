// Measures the web build as a phone sees it: the download (raw and gzip), the time from navigation to
// the first drawn frame, and the frame times of the main view from the browser's animation frames, for
// a new station and, given a save exported by the game, for that station too.
//   node tools/web/measure.mjs [build-web] [--save FILE.farholm] [--shots DIR]
// (needs the page built and Chromium on PATH). --shots writes the welcome scene and the main view in a
// portrait and a landscape phone context.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { join, extname, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { createRequire } from "node:module";

const args = process.argv.slice(2);
const option = (name) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : undefined;
};
const savePath = option("--save"), shots = option("--shots");
const root = resolve(args[0] || "build-web");
const require = createRequire(resolve("tests/web/package.json"));
const { chromium } = require("playwright-core");

let raw = 0, packed = 0;
for (const name of ["farholm.wasm", "farholm.js", "farholm.data"]) {
  const body = await readFile(join(root, name));
  const z = gzipSync(body, { level: 9 }).length;
  raw += body.length;
  packed += z;
  console.log(`${name}: ${(body.length / 1024).toFixed(0)} KiB, gzip ${(z / 1024).toFixed(0)} KiB`);
}
console.log(`download: ${(raw / 1024).toFixed(0)} KiB, gzip ${(packed / 1024).toFixed(0)} KiB`);

const server = createServer(async (req, res) => {
  try {
    const path = new URL(req.url, "http://x").pathname;
    const body = await readFile(join(root, path === "/" ? "index.html" : path));
    const type = { ".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html" }[extname(path) || ".html"];
    res.writeHead(200, type ? { "Content-Type": type } : {});
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking", "--no-first-run"],
});

// The files of a save exported by the game (see the README for the layout).
function bundleFiles(bytes) {
  const files = {};
  let at = 20;
  for (let n = bytes.readUInt32LE(16); n > 0; n--) {
    const nameLength = bytes.readUInt32LE(at);
    const name = bytes.toString("latin1", at + 4, at + 4 + nameLength);
    at += 4 + nameLength;
    const size = Number(bytes.readBigUInt64LE(at));
    files[name] = Array.from(bytes.subarray(at + 8, at + 8 + size));
    at += 8 + size;
  }
  return files;
}

const dump = (page) => page.evaluate(() => JSON.parse(Module.ccall("farholm_dump", "string", [], [])));
const scene = (page, name) => page.waitForFunction(
  (n) => window.Module && Module.calledRun && JSON.parse(Module.ccall("farholm_dump", "string", [], [])).scene === n,
  name, { timeout: 60000 });

async function tap(page, path) {
  await page.waitForTimeout(500);  // a new screen lays itself out in its first frames
  const o = (await dump(page)).objects.find((x) => x.path === path);
  if (!o) return false;
  const size = await page.evaluate(() => [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]);
  const [x, y, w, h] = o.rect;
  await page.touchscreen.tap(((x + w / 2) * size[2]) / size[0], ((size[1] - (y + h / 2)) * size[3]) / size[1]);
  return true;
}

// One phone context: the page from a fresh start (with the save's files in place when given), on to the
// main view; the first frame's time, then the frame times there.
async function measure(label, { width, height, files, shotPrefix }) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(url);
  await scene(page, "Welcome");
  if (files) {
    await page.evaluate((f) => new Promise((done) => {
      for (const [name, bytes] of Object.entries(f)) FS.writeFile(`/saves/${name}`, new Uint8Array(bytes));
      FS.syncfs(false, done);
    }), files);
    await page.reload();
  }
  await page.waitForFunction(() => performance.getEntriesByName("farholm-first-frame").length > 0, null, { timeout: 60000 });
  const first = await page.evaluate(() => performance.getEntriesByName("farholm-first-frame")[0].startTime);
  await scene(page, "Welcome");
  if (shotPrefix) await page.screenshot({ path: `${shotPrefix}-welcome.png` });
  await tap(page, "Canvas/ContinueButton");
  await scene(page, "MainView");
  await tap(page, "Canvas/OfflineReport/Dialog/CloseButton");  // a station left a while ago reports first
  await page.waitForTimeout(2000);
  const money = (await dump(page)).objects.find((o) => o.path === "Canvas/MainOverlay/ResourceBar/Money/Text");
  if (shotPrefix) await page.screenshot({ path: `${shotPrefix}-main.png` });
  const frames = await page.evaluate(() => new Promise((done) => {
    const times = [];
    let last = performance.now();
    function tick(now) {
      times.push(now - last);
      last = now;
      if (times.length < 300) requestAnimationFrame(tick);
      else done(times);
    }
    requestAnimationFrame(tick);
  }));
  frames.sort((a, b) => a - b);
  const median = frames[frames.length >> 1], p95 = frames[Math.floor(frames.length * 0.95)];
  console.log(`${label} (${width}x${height}, money ${money && money.text}): first frame ${first.toFixed(0)} ms after navigation; main view median frame ` +
              `${median.toFixed(1)} ms, 95th percentile ${p95.toFixed(1)} ms`);
  await context.close();
}

const files = savePath ? bundleFiles(await readFile(savePath)) : undefined;
await measure("new station", { width: 412, height: 915, shotPrefix: shots && `${shots}/portrait` });
if (files) await measure("the given save", { width: 412, height: 915, files });
if (shots) await measure("new station, landscape", { width: 915, height: 412, shotPrefix: `${shots}/landscape` });
await browser.close();
server.close();
