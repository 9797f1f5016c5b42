// The browser build in a real browser: Debian's chromium, headless, driven with puppeteer-core.
// Plays the consent form, the tutorial and level 1 with real clicks to the win popup, reloads
// and finds "Level 2" on the home screen, resizes to a tablet and a tall phone, and compares a
// seeded level's picture with the desktop build's. Any console error or uncaught exception
// fails it.
//
//   node web-test.js --web build/web --desktop build/release/app/triotiles --out build/web-test
"use strict";

const {spawn, execFileSync} = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const {PNG} = require("pngjs");

const arg = (name, fallback) => {
  const i = process.argv.indexOf("--" + name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const webDir = path.resolve(arg("web", "build/web"));
const desktop = arg("desktop", "");
const outDir = path.resolve(arg("out", "build/web-test"));
const serve = path.resolve(__dirname, "..", "serve.py");
fs.mkdirSync(outDir, {recursive: true});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
let passes = 0;
const check = (ok, what) => {
  if (ok) passes++;
  else failures++;
  console.log((ok ? "ok    " : "FAIL  ") + what);
  return ok;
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
    server.stderr.on("data", (d) => process.stderr.write(d));
    server.on("exit", (code) => reject(new Error("the server stopped: " + code)));
  });
}

// The game's own view of the screen: texts and sprites with their page positions.
const probe = (page) => page.evaluate(() =>
  (typeof Module !== "undefined" && Module.calledRun) ? JSON.parse(UTF8ToString(Module._trio_probe())) : {texts: [], sprites: []});

async function waitForText(page, wanted, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const found = (await probe(page)).texts.find((t) => (wanted instanceof RegExp ? wanted.test(t.text) : t.text === wanted) && t.alpha > 0.5);
    if (found) return found;
    await sleep(150);
  }
  return null;
}

async function clickText(page, wanted, timeoutMs) {
  const t = await waitForText(page, wanted, timeoutMs);
  if (!check(!!t, `"${wanted}" is on screen`)) return false;
  // The popups ease in: let the button settle before pressing it, as a player would.
  await sleep(500);
  const settled = (await probe(page)).texts.find((x) => x.text === t.text) || t;
  await page.mouse.click(settled.x, settled.y);
  return true;
}

// Level 1 by eye: the stones standing where the board dealt them are on the board (a tapped one
// flies to the tray), the untinted ones there are free. Tap the kind with the most stones in the
// tray and free on the board. Careful play loses a few deals in a hundred: a lost one is played
// again by its "Try again" (the same layout, dealt anew), a few times at most.
async function playLevel(page) {
  const stonesOf = (seen) => {
    const stones = [];
    for (let i = 0; i < seen.sprites.length; i++) {
      const s = seen.sprites[i];
      if (s.object !== "Stone") continue;
      const icon = seen.sprites.slice(i + 1, i + 4).find((x) => x.object === "Icon" && x.parent === "Stone");
      stones.push({...s, icon: icon ? icon.sprite : "", free: s.r > 0.99 && s.g > 0.99 && s.b > 0.99});
    }
    return stones;
  };
  const dealt = stonesOf(await probe(page)).map((s) => [s.x, s.y]);
  if (!check(dealt.length > 0, `level 1 deals ${dealt.length} stones`)) return false;
  const atDealt = (s) => dealt.some(([x, y]) => Math.abs(s.x - x) < 1 && Math.abs(s.y - y) < 1);
  let retries = 0;
  for (let taps = 0; taps < 160; taps++) {
    const seen = await probe(page);
    if (seen.texts.some((t) => /^Level \d+ Completed$/.test(t.text))) return true;
    const again = seen.texts.find((t) => t.text === "Try again");
    if (again) {
      if (++retries > 3) return check(false, "level 1 won within four tries");
      console.log("      level 1 lost: played again");
      await clickText(page, "Try again");
      // Level 1 opens its tutorial at every start: put it away again.
      await clickText(page, "Got it");
      await sleep(1500);
      continue;
    }
    const stones = stonesOf(seen);
    const free = stones.filter((s) => atDealt(s) && s.free);
    if (free.length === 0) {
      await sleep(300);
      continue;
    }
    const inTray = (icon) => stones.filter((s) => !atDealt(s) && s.icon === icon).length;
    const score = (s) => inTray(s.icon) * 10 + free.filter((f) => f.icon === s.icon).length;
    free.sort((a, b) => score(b) - score(a));
    // Fingers and the mouse in turn: both must play.
    if (taps % 2) await page.touchscreen.tap(free[0].x, free[0].y);
    else await page.mouse.click(free[0].x, free[0].y);
    await sleep(450);
  }
  return !!(await waitForText(page, /^Level \d+ Completed$/, 5000));
}

async function canvasMatchesViewport(page, label) {
  await sleep(800);
  const m = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return {w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight, iw: innerWidth, ih: innerHeight,
            dpr: devicePixelRatio, scrollX, scrollY};
  });
  check(m.cw === m.iw && m.ch === m.ih, `${label}: the canvas fills the ${m.iw} x ${m.ih} viewport (${m.cw} x ${m.ch})`);
  check(Math.abs(m.w - m.iw * m.dpr) <= 1 && Math.abs(m.h - m.ih * m.dpr) <= 1,
        `${label}: drawn at the device's density (${m.w} x ${m.h} pixels at ${m.dpr}x)`);
  check(m.scrollX === 0 && m.scrollY === 0, `${label}: the page has not scrolled`);
  return m;
}

function readPng(file) {
  return PNG.sync.read(fs.readFileSync(file));
}

// The share of pixels within `tolerance` (0..255 on every channel) of the other picture's.
function samePicture(a, b, tolerance) {
  if (a.width !== b.width || a.height !== b.height) return {share: 0, mean: 255};
  let close = 0, total = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      total += d;
      worst = Math.max(worst, d);
    }
    if (worst <= tolerance) close++;
  }
  const pixels = a.width * a.height;
  return {share: close / pixels, mean: total / (pixels * 3)};
}

const launch = (profile) => puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: "new",
  userDataDir: profile,
  args: ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
});

// The files of the save folder as the page holds them: {name: [bytes]}.
const saveFiles = (page) => page.evaluate(() => {
  const folder = "/save/QorFramework";
  const files = {};
  if (!FS.analyzePath(folder).exists) return files;
  for (const name of FS.readdir(folder))
    if (FS.isFile(FS.stat(folder + "/" + name).mode)) files[name] = Array.from(FS.readFile(folder + "/" + name));
  return files;
});

// Waits in the page for the next change of a save file, then for the page to report that change
// saved (its IndexedDB transaction complete); resolves at once with the files as they were then.
const nextSaveReported = (page) => page.evaluate(() => new Promise((resolve) => {
  const folder = "/save/QorFramework";
  const stamps = () => {
    const all = {};
    for (const name of FS.readdir(folder)) all[name] = FS.stat(folder + "/" + name).mtime.getTime();
    return all;
  };
  const before = stamps();
  let mark = 0;
  const timer = setInterval(() => {
    const s = Module.trioStorage;
    if (!mark) {
      const now = stamps();
      if (Object.keys(now).some((n) => now[n] !== before[n])) mark = s.changes;
      return;
    }
    if (s.saved < mark) return;
    clearInterval(timer);
    const files = {};
    for (const name of FS.readdir(folder))
      if (FS.isFile(FS.stat(folder + "/" + name).mode)) files[name] = Array.from(FS.readFile(folder + "/" + name));
    resolve({files, changed: Object.keys(stamps()).filter((n) => stamps()[n] !== before[n])});
  }, 1);
}));

// Music held while the tab is hidden: a hidden tab as the browser makes it, with document.hidden
// set and no animation frames until it shows again.
async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    if (hidden) {
      window.trioHeldFrames = [];
      window.trioRealRaf = window.trioRealRaf || window.requestAnimationFrame;
      window.requestAnimationFrame = (f) => window.trioHeldFrames.push(f);
    }
    Object.defineProperty(document, "hidden", {configurable: true, get: () => hidden});
    Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (hidden ? "hidden" : "visible")});
    if (!hidden) {
      window.requestAnimationFrame = window.trioRealRaf;
      for (const f of window.trioHeldFrames.splice(0)) window.requestAnimationFrame(f);
    }
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// The operator's side on 127.0.0.1, another origin than the page's: the remote configuration,
// the tuning sheet (too big the first time), the ad inventory and the analytics collector, with
// the CORS headers the README asks of them. Records what the browser sent.
function startOperator() {
  const seen = [];
  let sheets = 0;
  const server = http.createServer((req, res) => {
    // A refused answer ends with the browser hanging up: nothing to report.
    req.on("error", () => {});
    res.on("error", () => {});
    let body = "";
    req.on("data", (d) => { body += d; });
    req.on("end", () => {
      seen.push({method: req.method, path: req.url, headers: req.headers, body, at: Date.now()});
      res.setHeader("Access-Control-Allow-Origin", "*");
      res.setHeader("Access-Control-Allow-Headers", "Content-Type, If-None-Match");
      res.setHeader("Access-Control-Allow-Methods", "GET, POST");
      res.setHeader("Access-Control-Expose-Headers", "ETag");
      const port = server.address().port;
      if (req.method === "OPTIONS") return res.writeHead(204).end();
      if (req.url === "/config.json") {
        res.setHeader("ETag", '"cfg-1"');
        return res.writeHead(200, {"Content-Type": "application/json"})
          .end(JSON.stringify({levelConfigVersion: "9", levelConfigURL: `http://127.0.0.1:${port}/sheet`}));
      }
      if (req.url.startsWith("/sheet/export")) {
        res.writeHead(200, {"Content-Type": "text/csv"});
        // Past the desktop's limit for a sheet (1 MiB), sent in pieces with no declared length.
        if (sheets++ === 0) {
          const piece = "1,2,3\n".repeat(16384);
          for (let sent = 0; sent <= (1 << 20); sent += piece.length) res.write(piece);
        }
        return res.end("variant,difficult\n");
      }
      if (req.url === "/inventory.json")
        return res.writeHead(200, {"Content-Type": "application/json"})
          .end(fs.readFileSync(path.join(__dirname, "..", "..", "assets", "ads", "inventory.json")));
      if (req.url.startsWith("/mp/collect")) return res.writeHead(204).end();
      res.writeHead(404).end();
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({server, seen, port: server.address().port})));
}

async function main() {
  const {server, url} = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "trio-web-test-"));
  let browser = await launch(profile);
  const errors = [];
  const watch = (page) => {
    page.on("console", (m) => { if (m.type() === "error") errors.push("console: " + m.text()); });
    page.on("pageerror", (e) => errors.push("exception: " + e.message));
  };
  try {
    let page = await browser.newPage();
    watch(page);
    // A 9:16 phone first.
    await page.setViewport({width: 450, height: 800, deviceScaleFactor: 2, hasTouch: true});
    const started = Date.now();
    await page.goto(url, {waitUntil: "load"});
    check(await page.evaluate(() => self.crossOriginIsolated), "the page is cross-origin isolated (threads)");
    if (await clickText(page, "Accept", 30000)) console.log(`      consent form after ${Date.now() - started} ms`);
    await page.screenshot({path: path.join(outDir, "1-tutorial.png")});
    await clickText(page, "Got it");
    await sleep(700);
    await page.screenshot({path: path.join(outDir, "2-level-1.png")});
    check(await playLevel(page), "level 1 played to the win popup");
    check(!!(await waitForText(page, "Level 1 Completed")), "the win popup says \"Level 1 Completed\"");
    // Its panels, the wisdom count and the reward bar come in one after another.
    await sleep(5000);
    await page.screenshot({path: path.join(outDir, "3-win.png")});
    await canvasMatchesViewport(page, "phone 9:16");
    // The popup's button names the next level.
    await clickText(page, "Level 2");
    await sleep(2500);

    // The level's music holds while the tab is hidden and goes on when it shows.
    const music = async () => (await probe(page)).loops;
    // Held in a tune's last seconds, it would wrap to its start while shown again and seem to
    // have gone back: the hold comes once the tune has started over.
    for (let tries = 0; tries < 8; tries++) {
      const loops = await music();
      if (!loops.length || loops.every((l) => !(l.length > 0) || l.length - l.time > 4)) break;
      await sleep(1000);
    }
    const playing = await music();
    check(playing.length > 0 && playing.every((l) => !l.paused), `level 2's music plays (${JSON.stringify(playing)})`);
    await setHidden(page, true);
    await sleep(1500);
    const held = await music();
    await sleep(1000);
    const stillHeld = await music();
    check(held.length > 0 && held.every((l) => l.paused) && stillHeld.every((l, i) => l.time === held[i].time),
          `hidden, the tab holds the music (${JSON.stringify(held)})`);
    await setHidden(page, false);
    await sleep(1500);
    const back = await music();
    check(back.length > 0 && back.every((l) => !l.paused) && back[0].time > held[0].time,
          `shown again, the music goes on (${JSON.stringify(back)})`);

    // Level 2 is where Undo opens: its introduction comes first, and OK puts it away.
    await clickText(page, "OK");
    await sleep(1000);

    // A save counts as saved once it is in IndexedDB: a browser killed right after the page says
    // so finds it. The move played here is saved with the board in progress.
    const reported = nextSaveReported(page);
    const level2 = (await probe(page)).sprites.filter((x) => x.object === "Stone" && x.r > 0.99 && x.g > 0.99 && x.b > 0.99);
    if (check(level2.length > 0, "level 2 has a free stone to play")) await page.mouse.click(level2[0].x, level2[0].y);
    const saved = await Promise.race([reported, sleep(15000).then(() => null)]);
    if (check(!!saved, `the page reported the move saved (${saved ? saved.changed.join(", ") : "nothing"})`)) {
      process.kill(-browser.process().pid, "SIGKILL");
      await new Promise((r) => (browser.process().exitCode !== null ? r() : browser.process().once("exit", r)));
      await sleep(500);
      browser = await launch(profile);
      page = await browser.newPage();
      watch(page);
      await page.setViewport({width: 450, height: 800, deviceScaleFactor: 2, hasTouch: true});
      await page.goto(url, {waitUntil: "load"});
      await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun, {timeout: 30000});
      const found = await saveFiles(page);
      const lost = saved.changed.filter((n) => JSON.stringify(found[n]) !== JSON.stringify(saved.files[n]));
      check(saved.changed.length > 0 && lost.length === 0,
            `after a hard kill the browser finds the saves as reported (${lost.length ? "lost: " + lost.join(", ") : saved.changed.join(", ")})`);
    }

    await page.reload({waitUntil: "load"});
    const home = await waitForText(page, "Level 2", 30000);
    check(!!home, "after a reload the home screen offers \"Level 2\"");
    await sleep(500);
    await page.screenshot({path: path.join(outDir, "4-home-after-reload.png")});

    // The service worker keeps the game: with no network at all it starts again.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000}).catch(() => {});
    check(await page.evaluate(() => navigator.serviceWorker.controller !== null), "the service worker controls the page");
    await page.waitForFunction(async () => (await caches.keys()).some((k) => k.startsWith("triotiles-")), {timeout: 30000})
      .catch(() => {});
    await page.setOfflineMode(true);
    await page.reload({waitUntil: "load"});
    check(!!(await waitForText(page, "Level 2", 30000)) && await page.evaluate(() => self.crossOriginIsolated),
          "offline, the page starts again from the service worker's copy, isolated");
    await page.setOfflineMode(false);

    // A second tab on the same site is told and starts nothing.
    const second = await browser.newPage();
    watch(second);
    await second.setViewport({width: 450, height: 800});
    await second.goto(url, {waitUntil: "load"});
    await second.waitForFunction(() => /open in another tab/.test(document.getElementById("status").textContent),
                                 {timeout: 20000}).catch(() => {});
    await sleep(1000);  // nor does it start later
    const told = await second.evaluate(() => document.getElementById("status").textContent);
    check(/open in another tab/.test(told) && !(await second.evaluate(() => Module.calledRun)),
          `a second tab is told the game is open elsewhere, and does not start ("${told}")`);
    await second.screenshot({path: path.join(outDir, "5-second-tab.png")});
    await second.close();

    for (const [label, w, h, dpr] of [["tablet 3:4", 768, 1024, 2], ["tall phone 9:19.5", 360, 780, 3]]) {
      await page.setViewport({width: w, height: h, deviceScaleFactor: dpr});
      await canvasMatchesViewport(page, label);
      const t = await waitForText(page, "Level 2", 5000);
      check(!!t && t.x > 0 && t.x < w && t.y > 0 && t.y < h, `${label}: "Level 2" stays on screen`);
      await page.screenshot({path: path.join(outDir, `6-home-${w}x${h}.png`)});
    }
    await page.close();

    // A seeded level, in the page and on the desktop, at the same size.
    if (desktop) {
      const context = await browser.createBrowserContext();
      const level = await context.newPage();
      watch(level);
      await level.setViewport({width: 540, height: 960, deviceScaleFactor: 1});
      await level.goto(url + "?seed=7", {waitUntil: "load"});
      await waitForText(level, "Accept", 30000);
      await sleep(2500);  // the popups stand still by now
      const webShot = path.join(outDir, "7-seeded-web.png");
      await level.screenshot({path: webShot});
      await context.close();

      const data = fs.mkdtempSync(path.join(os.tmpdir(), "trio-web-desktop-"));
      const deskShot = path.join(outDir, "7-seeded-desktop.png");
      execFileSync(desktop, ["--headless", "--size", "540x960", "--seed", "7", "--fixed-dt", "0.016666",
                             "--data-dir", data, "--frames", "300", "--screenshot-at", "300:" + deskShot],
                   {stdio: "inherit"});
      fs.rmSync(data, {recursive: true, force: true});
      const same = samePicture(readPng(webShot), readPng(deskShot), 40);
      check(same.share > 0.98 && same.mean < 3,
            `the seeded level looks the same in the page and on the desktop (${(same.share * 100).toFixed(2)} % of pixels within 40, mean difference ${same.mean.toFixed(2)})`);
    }

    // The services go through the page's own fetch, with the desktop's limits and retries.
    const operator = await startOperator();
    try {
      const context = await browser.createBrowserContext();
      const game = await context.newPage();
      watch(game);
      const fetched = [];
      game.on("request", (r) => { if (r.url().includes(`:${operator.port}/`)) fetched.push(r.method() + " " + r.resourceType()); });
      const at = (p) => `http://127.0.0.1:${operator.port}${p}`;
      await game.evaluateOnNewDocument((config) => {
        window.trioPreparedAssets = {"ScriptableObjectSingletons/Game.ServicesConfig.json": config};
      }, JSON.stringify({_remoteConfigUrl: at("/config.json"), _analyticsUrl: at("/mp/collect"),
                         _analyticsMeasurementId: "G-WEB", _analyticsApiSecret: "web-secret",
                         _adsInventoryUrl: at("/inventory.json"), _allowInsecureHttp: false}));
      await game.setViewport({width: 450, height: 800});
      await game.goto(url, {waitUntil: "load"});
      await clickText(game, "Accept", 30000);
      await clickText(game, "Got it");
      const end = Date.now() + 20000;
      const got = (method, p) => operator.seen.filter((r) => r.method === method && r.path.startsWith(p));
      while (Date.now() < end && (got("GET", "/sheet/").length < 2 || got("POST", "/mp/collect").length < 1 ||
                                  got("GET", "/inventory.json").length < 1))
        await sleep(250);
      const origin = new URL(url).origin;
      const byPage = (r) => r.headers.origin === origin && r.headers["sec-fetch-mode"] === "cors";
      const config = got("GET", "/config.json");
      check(config.length > 0 && config.every(byPage), `the page fetched the remote configuration (${config.length}x, from ${config.map((r) => r.headers.origin)})`);
      const sheets = got("GET", "/sheet/export");
      check(sheets.length >= 2 && sheets.every(byPage) && sheets[1].at - sheets[0].at >= 2500,
            `the oversize tuning sheet was refused and fetched again after the retry interval (${sheets.length}x, ${sheets.length > 1 ? sheets[1].at - sheets[0].at : 0} ms apart)`);
      const inventory = got("GET", "/inventory.json");
      check(inventory.length > 0 && inventory.every(byPage), `the page fetched the ad inventory (${inventory.length}x)`);
      const posts = got("POST", "/mp/collect");
      check(posts.length > 0 && posts.every(byPage) && posts.some((r) => /"login"/.test(r.body)) &&
            posts.every((r) => r.path.includes("api_secret=web-secret")),
            `the analytics events went to the collector (${posts.map((r) => r.body.slice(0, 80)).join(" | ")})`);
      check(fetched.length > 0 && fetched.every((t) => / (fetch|preflight)$/.test(t) || /^OPTIONS /.test(t)),
            `every service request was the browser's fetch (${[...new Set(fetched)].join(", ")})`);
      await context.close();
    } finally {
      operator.server.close();
    }
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  check(errors.length === 0, "no console error or uncaught exception" + (errors.length ? ":\n  " + errors.join("\n  ") : ""));
  console.log(`web-test: ${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error("web-test: " + (e.stack || e));
  process.exit(1);
});
