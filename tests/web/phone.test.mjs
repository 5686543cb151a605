// The web build played in headless Chromium the way a phone plays it: a portrait phone context with
// touch, the page served from build-web/ by a small static server started here.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { existsSync } from "node:fs";
import { extname, join, normalize, resolve } from "node:path";
import { execFileSync } from "node:child_process";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";

const root = resolve(process.env.FARHOLM_WEB_BUILD || new URL("../../build-web", import.meta.url).pathname);
const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".webmanifest": "application/manifest+json",
};

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no Chromium on PATH (install the chromium package, or set CHROMIUM)");
}

let server, baseUrl, browser;

before(async () => {
  assert.ok(existsSync(join(root, "index.html")), `no web build in ${root}: run bash scripts/web build`);
  server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    const file = join(root, path.endsWith("/") ? path + "index.html" : path);
    try {
      const body = await readFile(file);
      res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic"],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function phone() {
  const context = await browser.newContext({
    viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(String(e)));
  return { context, page, problems };
}

// The game's own state dump, as the headless runner writes it.
async function dump(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall("farholm_dump", "string", [], [])));
}

async function waitForScene(page, name) {
  await page.waitForFunction(
    (n) => window.Module && Module.calledRun && JSON.parse(Module.ccall("farholm_dump", "string", [], [])).scene === n,
    name, { timeout: 60000 });
}

function find(state, path) {
  return state.objects.find((o) => o.path === path);
}

// A widget's centre in CSS pixels of the page (the dump is in canvas pixels, origin bottom left).
async function centreOf(page, state, path) {
  const o = find(state, path);
  assert.ok(o, `no ${path} on screen`);
  const { w, h, cssW, cssH } = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight };
  });
  const [x, y, width, height] = o.rect;
  return { x: ((x + width / 2) * cssW) / w, y: ((h - (y + height / 2)) * cssH) / h };
}

async function savedStation(page) {
  return page.evaluate(() => {
    try {
      return Array.from(FS.readFile("/saves/station.kmv")).join(",");
    } catch {
      return null;
    }
  });
}

// Distinct colours in a PNG (8-bit RGB or RGBA, not interlaced), read with zlib alone.
function distinctColours(png) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos);
    const kind = png.toString("ascii", pos + 4, pos + 8);
    const data = png.subarray(pos + 8, pos + 8 + len);
    if (kind === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = data[9] === 6 ? 4 : 3;
    } else if (kind === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const prev = Buffer.alloc(stride), cur = Buffer.alloc(stride);
  const seen = new Set();
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? cur[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      cur[i] = v & 255;
    }
    for (let x = 0; x < width; x += 7) seen.add(cur.readUIntBE(x * channels, 3));
    cur.copy(prev);
  }
  return seen.size;
}

test("a phone plays from the welcome scene into the station and keeps it across a reload", async () => {
  const { context, page, problems } = await phone();
  await page.goto(baseUrl);
  await waitForScene(page, "Welcome");

  let state = await dump(page);
  const cont = await centreOf(page, state, "Canvas/ContinueButton");
  await page.touchscreen.tap(cont.x, cont.y);
  await waitForScene(page, "MainView");

  // The new game's stocks in the resource bar, once the bar has had its first frame.
  await page.waitForFunction(() => {
    const s = JSON.parse(Module.ccall("farholm_dump", "string", [], []));
    const money = s.objects.find((o) => o.path === "Canvas/MainOverlay/ResourceBar/Money/Text");
    return money && money.text !== "";
  });
  state = await dump(page);
  const bar = (name) => find(state, `Canvas/MainOverlay/ResourceBar/${name}/Text`).text;
  assert.equal(bar("Money"), "100");
  assert.equal(bar("Crystal"), "10");
  const shot = await page.screenshot({ path: process.env.FARHOLM_WEB_SHOTS ? `${process.env.FARHOLM_WEB_SHOTS}/main-portrait.png` : undefined });
  assert.ok(distinctColours(shot) > 20, "the main view is drawn, not blank");

  // A finger dragged across the screen turns the camera round the station.
  const cameraAt = (s) => find(s, "World/Main Camera").position.join(",");
  const before = cameraAt(state);
  const cdp = await context.newCDPSession(page);
  const touch = (type, x) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x, y: 600, id: 1 }],
  });
  await touch("touchStart", 100);
  for (let x = 120; x <= 300; x += 20) {
    await touch("touchMove", x);
    await page.waitForTimeout(20);
  }
  await touch("touchEnd", 300);
  await page.waitForTimeout(100);
  assert.notEqual(cameraAt(await dump(page)), before, "the drag moved the camera");

  // The continue button saved the station; after a reload it is read back from IndexedDB.
  await page.waitForFunction(() => { try { return FS.readFile("/saves/station.kmv").length > 0; } catch { return false; } });
  const saved = await savedStation(page);
  await page.reload();
  await waitForScene(page, "Welcome");
  assert.equal(await savedStation(page), saved, "the station file came back from the browser's storage");

  assert.deepEqual(problems, [], "no errors in the console");
  await context.close();
});

test("the service worker starts the game with the network cut", async () => {
  const { context, page, problems } = await phone();
  await page.goto(baseUrl);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();  // now under the worker's control
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  await page.reload();
  await waitForScene(page, "Welcome");
  assert.deepEqual(problems, []);
  await context.close();
});

test("a browser without WebGL 2 is told so instead of showing a blank page", async () => {
  const { context, page } = await phone();
  await page.addInitScript(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : real.call(this, kind, ...rest);
    };
  });
  await page.goto(baseUrl);
  const fatal = page.locator("#fatal");
  await fatal.waitFor({ state: "visible" });
  assert.match(await fatal.textContent(), /WebGL 2/);
  await context.close();
});

test("refused storage lets the game run with a warning that progress will not be kept", async () => {
  const { context, page } = await phone();
  await page.addInitScript(() => {
    Object.defineProperty(window, "indexedDB", { get() { throw new Error("storage is off in this window"); } });
  });
  await page.goto(baseUrl);
  await waitForScene(page, "Welcome");
  await page.locator("#storage-warning").waitFor({ state: "visible" });
  await context.close();
});

test("an unreadable saved station is kept aside and a new one started", async () => {
  const { context, page } = await phone();
  await page.goto(baseUrl);
  await waitForScene(page, "Welcome");
  await page.evaluate(() => new Promise((done) => {
    FS.writeFile("/saves/station.kmv", new Uint8Array([1, 2, 3, 4, 5]));
    FS.syncfs(false, done);
  }));
  await page.reload();
  await waitForScene(page, "Welcome");
  const files = await page.evaluate(() => FS.readdir("/saves"));
  assert.ok(files.some((f) => f.startsWith("station.kmv.unreadable-")), `kept aside: ${files.join(", ")}`);
  assert.ok((await savedStation(page)).length > 20, "a new station was written");
  await context.close();
});
