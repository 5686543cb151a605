// Measures the web build as a phone sees it: the download (raw and gzip), the time from navigation to
// the first drawn frame, and the frame times of the main view from the browser's animation frames.
//   node tools/web/measure.mjs [build-web]     (needs the page built and Chromium on PATH)
import { createServer } from "node:http";
import { readFile, readdir } from "node:fs/promises";
import { join, extname, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { createRequire } from "node:module";

const root = resolve(process.argv[2] || "build-web");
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
    const type = { ".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html" }[extname(path)];
    res.writeHead(200, type ? { "Content-Type": type } : {});
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking", "--no-first-run"],
});
const context = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
const page = await context.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => performance.getEntriesByName("farholm-first-frame").length > 0, null, { timeout: 60000 });
const first = await page.evaluate(() => performance.getEntriesByName("farholm-first-frame")[0].startTime);
console.log(`first frame: ${first.toFixed(0)} ms after navigation`);

await page.evaluate(() => Module.ccall("farholm_dump", "string", [], []));
const dump = JSON.parse(await page.evaluate(() => Module.ccall("farholm_dump", "string", [], [])));
const cont = dump.objects.find((o) => o.path === "Canvas/ContinueButton");
const size = await page.evaluate(() => [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]);
const [x, y, w, h] = cont.rect;
await page.touchscreen.tap(((x + w / 2) * size[2]) / size[0], ((size[1] - (y + h / 2)) * size[3]) / size[1]);
await page.waitForFunction(() => JSON.parse(Module.ccall("farholm_dump", "string", [], [])).scene === "MainView");
await page.waitForTimeout(2000);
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
console.log(`main view of a new station: median frame ${median.toFixed(1)} ms, 95th percentile ${p95.toFixed(1)} ms`);
await browser.close();
server.close();
