// What the browser build costs a player: headless chromium on the page that web/serve.py serves.
// Prints the bytes of a first visit (as served, and each file gzip- and brotli-compressed), the
// time from navigation to the first drawn frame (and the desktop build's launch to first frame,
// headless, in the same run), the page's main-thread CPU while level 1 stands still, and the
// main thread's time per drawn frame while level 60's stones fly (Shuffle, three times).
//
//   bench/web-cost.sh            (builds what it needs, then runs this)
"use strict";

const {spawn, spawnSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const arg = (name, fallback) => {
  const i = process.argv.indexOf("--" + name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const webDir = path.resolve(arg("web", "build/web"));
const desktop = arg("desktop", "");
const prepare = arg("prepare", "");
const runs = Number(arg("runs", "3"));
const serve = path.resolve(__dirname, "..", "web", "serve.py");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [serve, webDir, "--port", "0"], {env: {...process.env, TRIO_SERVE_QUIET: "1"}});
    let text = "";
    server.stdout.on("data", (d) => {
      text += d;
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({server, url: m[0]});
    });
    server.on("exit", (code) => reject(new Error("the server stopped: " + code)));
  });
}

const probe = (page) => page.evaluate(() =>
  (typeof Module !== "undefined" && Module.calledRun) ? JSON.parse(UTF8ToString(Module._trio_probe())) : {texts: [], sprites: []});
async function waitForText(page, wanted, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const t = (await probe(page)).texts.find((x) => x.text === wanted && x.alpha > 0.5);
    if (t) return t;
    await sleep(100);
  }
  throw new Error(`"${wanted}" never came on screen`);
}
async function click(page, wanted) {
  await waitForText(page, wanted);
  await sleep(600);
  const t = await waitForText(page, wanted);
  await page.mouse.click(t.x, t.y);
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "trio-web-cost-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: "new", userDataDir: profile,
    args: ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
  });
  return {browser, profile};
}

// A first visit on a fresh profile: bytes over the wire, and navigation to the first frame.
async function firstVisit(url) {
  const {browser, profile} = await launch();
  const page = await browser.newPage();
  await page.setViewport({width: 540, height: 960});
  const cdp = await page.target().createCDPSession();
  await cdp.send("Network.enable");
  let bytes = 0;
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  // When the page's streaming compile of the game's code ends: what comes before the game runs.
  await page.evaluateOnNewDocument(() => {
    const compile = WebAssembly.compileStreaming;
    if (compile)
      WebAssembly.compileStreaming = (...args) =>
        compile.apply(WebAssembly, args).then((m) => { self.trioCompiledAt = performance.now(); return m; });
  });
  await page.goto(url, {waitUntil: "load"});
  await page.waitForFunction(() => Module.trioFrames && Module.trioFrames.firstFrameAt > 0, {timeout: 60000});
  const {first, compiled, frame} = await page.evaluate(() => ({
    first: Module.trioFrames.firstFrameAt, compiled: self.trioCompiledAt || 0, frame: Module.trioFrames.drawnMs[0] || 0,
  }));
  await sleep(1000);
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
  return {bytes, first, compiled, frame};
}

// The desktop build's launch to its first frame: headless, or in a window on `display`.
function desktopFirstFrame(display) {
  return new Promise((resolve, reject) => {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), "trio-web-cost-desktop-"));
    const start = Date.now() / 1000;
    const env = {...process.env, TRIOTILES_REPORT_FIRST_FRAME: "1"};
    if (display) env.DISPLAY = display;
    const game = spawn(desktop, [...(display ? [] : ["--headless"]), "--size", "540x960", "--data-dir", data, "--frames", "5"],
                       {env});
    let err = "";
    game.stderr.on("data", (d) => { err += d; });
    game.on("exit", () => {
      fs.rmSync(data, {recursive: true, force: true});
      const m = err.match(/first frame drawn at ([0-9.]+)/);
      m ? resolve((Number(m[1]) - start) * 1000) : reject(new Error("no first frame from the desktop build"));
    });
  });
}

async function mainThreadSeconds(cdp) {
  const {metrics} = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}

// Level 1 standing still: the tutorial closed, nothing touched for ten seconds.
async function idle(url) {
  const {browser, profile} = await launch();
  const page = await browser.newPage();
  await page.setViewport({width: 540, height: 960});
  const cdp = await page.target().createCDPSession();
  await cdp.send("Performance.enable");
  await page.goto(url, {waitUntil: "load"});
  await click(page, "Accept");
  await click(page, "Got it");
  await sleep(3000);
  const a = await mainThreadSeconds(cdp);
  const framesBefore = await page.evaluate(() => Module.trioFrames.drawnMs.length);
  await sleep(10000);
  const b = await mainThreadSeconds(cdp);
  const framesAfter = await page.evaluate(() => Module.trioFrames.drawnMs.length);
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
  return {cpu: (100 * (b - a)) / 10, drawn: framesAfter - framesBefore};
}

// Level 60 from prepared saves (triotiles-prepare-data), three Shuffles 0.6 s apart.
async function shuffle(url) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "trio-web-cost-saves-"));
  await new Promise((resolve, reject) => {
    const p = spawn(prepare, [folder, "60"], {stdio: "inherit"});
    p.on("exit", (code) => (code === 0 ? resolve() : reject(new Error("prepare-data failed"))));
  });
  const files = {};
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, {withFileTypes: true})) {
      const full = path.join(dir, e.name);
      if (e.isDirectory()) walk(full);
      else files[path.relative(folder, full)] = [...fs.readFileSync(full)];
    }
  };
  walk(folder);
  fs.rmSync(folder, {recursive: true, force: true});
  const {browser, profile} = await launch();
  const page = await browser.newPage();
  await page.setViewport({width: 540, height: 960});
  await page.evaluateOnNewDocument((saves) => { window.trioPreparedSaves = saves; }, files);
  await page.goto(url, {waitUntil: "load"});
  await click(page, "Play");
  await sleep(3500);
  const before = await page.evaluate(() => Module.trioFrames.drawnMs.length);
  for (let i = 0; i < 3; i++) {
    await page.keyboard.press("s");
    await sleep(600);
  }
  const times = await page.evaluate((n) => Module.trioFrames.drawnMs.slice(n), before);
  await page.screenshot({path: path.join(os.tmpdir(), "trio-web-cost-level60.png")});
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
  return times;
}

async function main() {
  console.log("first visit, file by file (bytes: as served, gzip -9, brotli):");
  let raw = 0, gz = 0, br = 0;
  for (const name of fs.readdirSync(webDir).sort()) {
    if (name === "version.txt" || name.endsWith(".gz")) continue;
    const data = fs.readFileSync(path.join(webDir, name));
    const g = zlib.gzipSync(data, {level: 9}).length;
    const b = zlib.brotliCompressSync(data, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
    raw += data.length; gz += g; br += b;
    console.log(`  ${name.padEnd(22)} ${String(data.length).padStart(9)} ${String(g).padStart(9)} ${String(b).padStart(9)}`);
  }
  console.log(`  ${"total".padEnd(22)} ${String(raw).padStart(9)} ${String(gz).padStart(9)} ${String(br).padStart(9)}`);

  const {server, url} = await startServer();
  try {
    const visits = [];
    for (let i = 0; i < runs; i++) visits.push(await firstVisit(url));
    console.log(`first visit over the wire (web/serve.py, gzip twins): ${visits[0].bytes} bytes`);
    const webFirst = median(visits.map((v) => v.first));
    let line = `navigation to first frame: ${webFirst.toFixed(0)} ms (median of ${runs}; the code compiled by ` +
      `${median(visits.map((v) => v.compiled)).toFixed(0)} ms, the first frame's own step ` +
      `${median(visits.map((v) => v.frame)).toFixed(0)} ms)`;
    if (desktop) {
      const d = [];
      for (let i = 0; i < runs; i++) d.push(await desktopFirstFrame());
      const dm = median(d);
      line += `; desktop launch to first frame (headless): ${dm.toFixed(0)} ms; ratio ${(webFirst / dm).toFixed(2)}`;
      // And in a window, on a virtual X display when the machine has one.
      const xvfb = spawnSync("sh", ["-c", "command -v Xvfb"]).status === 0;
      if (xvfb) {
        const display = ":" + (90 + Math.floor(Math.random() * 100));
        const x = spawn("Xvfb", [display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], {stdio: "ignore"});
        try {
          await sleep(1000);
          const w = [];
          for (let i = 0; i < runs; i++) w.push(await desktopFirstFrame(display));
          const wm = median(w);
          line += `; in a window (Xvfb): ${wm.toFixed(0)} ms; ratio ${(webFirst / wm).toFixed(2)}`;
        } finally {
          x.kill();
        }
      }
    }
    console.log(line);
    const still = await idle(url);
    console.log(`level 1 standing still: main thread ${still.cpu.toFixed(2)} % of a core over 10 s, ${still.drawn} frames drawn`);
    if (prepare) {
      const times = await shuffle(url);
      const sorted = [...times].sort((a, b) => a - b);
      const p95 = sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.95))] || 0;
      console.log(`level 60 Shuffle: ${times.length} frames drawn, main thread per frame: median ${median(times).toFixed(2)} ms, ` +
                  `mean ${(times.reduce((a, b) => a + b, 0) / Math.max(1, times.length)).toFixed(2)} ms, 95th ${p95.toFixed(2)} ms, ` +
                  `slowest ${sorted.slice(-5).reverse().map((t) => t.toFixed(1)).join(" ")} ms`);
    }
  } finally {
    server.kill();
  }
}

main().catch((e) => {
  console.error("web-cost: " + (e.stack || e));
  process.exit(1);
});
