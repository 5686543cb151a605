// The web build played in headless Chromium the way a phone plays it: a portrait phone context with
// touch, the page served from build-web/ by a small static server started here.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { readFile, writeFile } from "node:fs/promises";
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
  await skipHelp(page);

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

// The whole-save file as the game writes it: "FARHOLM-SAVE", version, file count, then per file its
// name and content, and a CRC-32 of all that. The names of the files it holds, once the checksum agrees.
function bundleFiles(bytes) {
  assert.equal(bytes.toString("latin1", 0, 12), "FARHOLM-SAVE");
  let crc = 0xffffffff;
  for (let i = 0; i < bytes.length - 4; i++) {
    crc ^= bytes[i];
    for (let k = 0; k < 8; k++) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  assert.equal((crc ^ 0xffffffff) >>> 0, bytes.readUInt32LE(bytes.length - 4), "the checksum agrees");
  const files = {};
  let at = 20;
  for (let n = bytes.readUInt32LE(16); n > 0; n--) {
    const nameLength = bytes.readUInt32LE(at);
    const name = bytes.toString("latin1", at + 4, at + 4 + nameLength);
    at += 4 + nameLength;
    const size = Number(bytes.readBigUInt64LE(at));
    files[name] = bytes.subarray(at + 8, at + 8 + size);
    at += 8 + size;
  }
  return files;
}

// A new station opens with the guided introduction and then the expedition button's card over it,
// each taking every tap until the player skips it, as a player does here.
async function skipHelp(page) {
  for (const path of ["Canvas/MainOverlay/MainTutorial/Dialogue/SkipButton",
                      "Canvas/MainOverlay/ExpeditionButtonTutorial/Panel1/SkipButton"]) {
    let last = null;
    for (const until = Date.now() + 10000; Date.now() < until; await page.waitForTimeout(200)) {
      const o = find(await dump(page), path);
      const rect = o && o.button && o.button.visible ? o.rect.join(",") : null;
      if (rect && rect === last) {
        const at = await centreOf(page, await dump(page), path);
        await page.touchscreen.tap(at.x, at.y);
        break;
      }
      last = rect;
    }
  }
}

// Taps a button once it shows and has stopped moving (a new screen lays itself out in its first frames).
async function tapOn(page, path) {
  let last = null;
  for (const until = Date.now() + 30000; ; await page.waitForTimeout(200)) {
    const state = await dump(page);
    const o = find(state, path);
    const rect = o && o.button && o.button.visible ? o.rect.join(",") : null;
    if (rect && rect === last) break;
    assert.ok(Date.now() < until, `${path} never showed still in ${state.scene}`);
    last = rect;
  }
  const at = await centreOf(page, await dump(page), path);
  await page.touchscreen.tap(at.x, at.y);
}

async function news(page, title) {
  await page.waitForFunction((t) => {
    const s = JSON.parse(Module.ccall("farholm_dump", "string", [], []));
    return s.objects.some((o) => o.path === "ErrorCanvas/ErrorPanel/Box/Title" && o.text === t);
  }, title);
  return find(await dump(page), "ErrorCanvas/ErrorPanel/Box/Message").text;
}

// A late station exported by the desktop game (its export of the runtime's own "late-game" save) comes
// in through the pause menu's file picker and goes out again as a download.
test("a desktop save comes in through the file picker and goes out as a download", async () => {
  const { context, page, problems } = await phone();
  // Listening from the start: the page's picker and download are only caught once the browser has been
  // told to.
  const chooser = new Promise((picked) => page.once("filechooser", picked));
  const download = new Promise((got) => page.once("download", got));
  await page.goto(baseUrl);
  await waitForScene(page, "Welcome");
  await tapOn(page, "Canvas/ContinueButton");
  await waitForScene(page, "MainView");
  await skipHelp(page);

  await tapOn(page, "Canvas/MainOverlay/NavBar/PauseButton");
  await tapOn(page, "Canvas/PauseUI/Content/Column/ImportButton");
  await (await chooser).setFiles(new URL("fixtures/desktop-late-station.farholm", import.meta.url).pathname);
  assert.match(await news(page, "Imported"), /^Imported the chosen save/);
  const backups = await page.evaluate(() => FS.readdir("/saves/backups").filter((f) => f.endsWith(".farholm")));
  assert.ok(backups.length > 0, "the new station it replaced went to the backups first");
  await tapOn(page, "ErrorCanvas/ErrorPanel/Box/OkButton");
  await waitForScene(page, "Welcome");
  await tapOn(page, "Canvas/ContinueButton");
  await waitForScene(page, "MainView");
  // The late station was left long ago: its drones' takings while it was away come first.
  await tapOn(page, "Canvas/OfflineReport/Dialog/CloseButton");
  await skipHelp(page);
  await page.waitForFunction(() => {
    const s = JSON.parse(Module.ccall("farholm_dump", "string", [], []));
    return s.objects.some((o) => o.path === "Canvas/MainOverlay/ResourceBar/Money/Text" && o.text !== "");
  });
  const state = await dump(page);
  const bar = (name) => find(state, `Canvas/MainOverlay/ResourceBar/${name}/Text`).text;
  assert.deepEqual([bar("Money"), bar("Crystal")], ["9.9M", "1.2K"], "the desktop's station plays on");

  await tapOn(page, "Canvas/MainOverlay/NavBar/PauseButton");
  await tapOn(page, "Canvas/PauseUI/Content/Column/ExportButton");
  const file = await download;
  assert.match(file.suggestedFilename(), /^farholm-\d{8}-\d{6}\.farholm$/);
  assert.equal(await news(page, "Exported"), `Saved as ${file.suggestedFilename()} in your downloads`);
  const bytes = await readFile(await file.path());
  const files = bundleFiles(bytes);
  assert.ok(files["station.kmv"] && files["catalog.kmv"], `the station and its catalog: ${Object.keys(files)}`);
  const station = await page.evaluate(() => Array.from(FS.readFile("/saves/station.kmv")));
  assert.deepEqual(Array.from(files["station.kmv"]), station, "the download holds the station as saved");
  // The desktop's side of the trip reads this file (its interop tests keep one).
  if (process.env.FARHOLM_WEB_EXPORT) await writeFile(process.env.FARHOLM_WEB_EXPORT, bytes);

  assert.deepEqual(problems, [], "no errors in the console");
  await context.close();
});

test("a picked file that is not a save is refused before anything is replaced", async () => {
  const { context, page } = await phone();
  const chooser = new Promise((picked) => page.once("filechooser", picked));
  await page.goto(baseUrl);
  await waitForScene(page, "Welcome");
  await tapOn(page, "Canvas/ContinueButton");
  await waitForScene(page, "MainView");
  await skipHelp(page);
  await tapOn(page, "Canvas/MainOverlay/NavBar/PauseButton");
  const backups = () => page.evaluate(() => FS.readdir("/saves/backups").sort().join(","));
  const before = await backups();
  await tapOn(page, "Canvas/PauseUI/Content/Column/ImportButton");
  await (await chooser).setFiles({ name: "holiday.farholm", mimeType: "application/octet-stream", buffer: Buffer.from("PK not a save") });
  assert.equal(await news(page, "Error"), "Import failed: not a Farholm save file");
  assert.equal(await backups(), before, "refused before anything was backed up or replaced");
  assert.deepEqual(await page.evaluate(() => FS.readdir("/tmp").filter((f) => f.startsWith("picked"))), [],
                   "the page's copy of the picked file is gone");
  assert.equal((await dump(page)).scene, "MainView");
  await context.close();
});
