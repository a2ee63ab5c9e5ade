// The browser build on a phone, measured: serves build/web/site on
// 127.0.0.1 as a static host would (compressed where it helps, the files
// named by content hash kept for ever), opens it in headless Chromium as a
// mid phone on a mobile network (Lighthouse's mobile preset: a processor 4x
// slower, 150 ms round trip and 1.6 Mbit/s, applied by DevTools with the
// latency and throughput Lighthouse uses for that) held sideways at
// 844 x 390 with 3 device pixels per pixel and touch, and prints each figure
// beside its goal. Run by hand, not by the tests:
//
//   node bench/web/web-bench.mjs [SITE_DIR] [--runs N] [--no-lighthouse]
//
// Exit status 0 when every goal is met, 1 otherwise.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import lighthouse from "lighthouse";
import * as constants from "lighthouse/core/config/constants.js";
import puppeteer from "puppeteer-core";

const here = path.dirname(new URL(import.meta.url).pathname);
const options = process.argv.slice(2);
const optionValue = (name, fallback) => {
  const at = options.indexOf(name);
  return at >= 0 ? options[at + 1] : fallback;
};
const siteDir = path.resolve(options.find((word, i) => !word.startsWith("--") && options[i - 1] !== "--runs") ||
                             path.join(here, "../../build/web/site"));
const runs = Number(optionValue("--runs", "3"));
const withLighthouse = !options.includes("--no-lighthouse");
if (!fs.existsSync(path.join(siteDir, "index.html"))) {
  console.error(`no browser build in ${siteDir}: cmake --preset web && cmake --build --preset web`);
  process.exit(2);
}

const CHROMIUM = "/usr/bin/chromium";
const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const THROTTLE = constants.throttling.mobileSlow4G;
// DevTools takes bytes per second.
const NETWORK = { offline: false, latency: THROTTLE.requestLatencyMs,
                  downloadThroughput: THROTTLE.downloadThroughputKbps * 1024 / 8,
                  uploadThroughput: THROTTLE.uploadThroughputKbps * 1024 / 8 };

// --- A static host --------------------------------------------------------
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json", ".png": "image/png", ".pack": "application/octet-stream" };
const COMPRESSED = new Set([".html", ".js", ".wasm", ".webmanifest"]);
const hashed = (name) => /-[0-9a-f]{12}\.[a-z]+$/.test(name);
const bodies = new Map();  // file -> { raw, br }

function body(file) {
  if (!bodies.has(file)) {
    const raw = fs.readFileSync(file);
    const br = COMPRESSED.has(path.extname(file)) ? zlib.brotliCompressSync(raw) : null;
    bodies.set(file, { raw, br });
  }
  return bodies.get(file);
}

function serve(root) {
  const served = [];  // { name, bytes, at }
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.join(root, name === "/" ? "index.html" : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const { raw, br } = body(file);
    const useBrotli = br && /\bbr\b/.test(request.headers["accept-encoding"] || "");
    const sent = useBrotli ? br : raw;
    response.writeHead(200, {
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Cache-Control": hashed(name) ? "public, max-age=31536000, immutable" : "no-cache",
      ...(useBrotli ? { "Content-Encoding": "br" } : {}),
      "Content-Length": sent.length,
    });
    response.end(sent);
    served.push({ name, bytes: sent.length });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({ server, served })));
}

// --- Measures -------------------------------------------------------------
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

async function phonePage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const session = await page.createCDPSession();
  await page.setViewport(PHONE);
  await page.setUserAgent(constants.userAgents.mobile);
  await session.send("Network.enable");
  await session.send("Network.setCacheDisabled", { cacheDisabled: true });
  await session.send("Network.emulateNetworkConditions", NETWORK);
  await session.send("Emulation.setCPUThrottlingRate", { rate: THROTTLE.cpuSlowdownMultiplier });
  let bytes = 0;
  session.on("Network.loadingFinished", (event) => { bytes += event.encodedDataLength; });
  return { context, page, session, bytesSoFar: () => bytes };
}

// One new player's visit: the bytes and time to the first frame, then taps
// on the intro as soon as it shows until the title page, then the bytes of
// the whole visit once every group has arrived.
async function visit(browser, base) {
  const { context, page, bytesSoFar } = await phonePage(browser);
  const start = Date.now();
  await page.goto(base + "/?set=ads.blockAds%3Dtrue", { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => window.Module && Module.zandrelTimes.firstFrame, { timeout: 120_000, polling: 20 });
  const firstFrame = await page.evaluate(() => Module.zandrelTimes.firstFrame);
  const bytesFirstFrame = bytesSoFar();
  await page.waitForFunction(() => Module.zandrelPages.some((entry) => entry.page === "tranggioithieu"),
                             { timeout: 120_000, polling: 20 });
  let title = null;
  while (title === null && Date.now() - start < 180_000) {
    await page.touchscreen.tap(PHONE.width / 2, PHONE.height / 2);
    title = await page.evaluate(() => {
      const entry = Module.zandrelPages.find((reached) => reached.page === "trangdau");
      return entry ? entry.at : null;
    });
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  await page.waitForFunction(() => Module.zandrelAssets.arrived.length === Module.zandrelSite.groups.length,
                             { timeout: 180_000, polling: 100 });
  const result = { firstFrame, title, bytesFirstFrame, bytesAll: bytesSoFar() };
  await context.close();
  return result;
}

// After one visit: the service worker holds the game, the browser finds it
// installable, and with the host gone the game starts again.
async function offline(browser, base, host) {
  // A browser does not install from an incognito context: the default one.
  const page = await browser.defaultBrowserContext().newPage();
  await page.setViewport(PHONE);
  await page.goto(base + "/?set=ads.blockAds%3Dtrue", { waitUntil: "load" });
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const session = await page.createCDPSession();
  const { installabilityErrors: errors } = await session.send("Page.getInstallabilityErrors");
  const manifest = await session.send("Page.getAppManifest");
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions", { ...NETWORK, offline: true });
  host.close();
  host.closeAllConnections();
  await page.reload({ waitUntil: "load" });
  const started = await page.waitForFunction(() => window.Module && Module.zandrelTimes.firstFrame,
                                             { timeout: 60_000, polling: 50 }).then(() => true, () => false);
  await page.close();
  return { installErrors: errors.map((error) => error.errorId), manifestErrors: manifest.errors.length, started };
}

async function lighthouseRun(port, url) {
  const result = await lighthouse(url, { port, output: "json", logLevel: "error",
                                         onlyCategories: ["performance", "accessibility", "seo"] },
                                  { extends: "lighthouse:default",
                                    settings: { formFactor: "mobile", throttling: THROTTLE, throttlingMethod: "simulate",
                                                screenEmulation: { mobile: true, width: PHONE.width, height: PHONE.height,
                                                                   deviceScaleFactor: PHONE.deviceScaleFactor,
                                                                   disabled: false },
                                                emulatedUserAgent: constants.userAgents.mobile } });
  const lhr = result.lhr;
  if (lhr.runtimeError || lhr.categories.performance.score === null) {
    console.log("Lighthouse could not measure the page: " + JSON.stringify(lhr.runtimeError || lhr.runWarnings));
  }
  return { performance: lhr.categories.performance.score, accessibility: lhr.categories.accessibility.score,
           seo: lhr.categories.seo.score, tbt: lhr.audits["total-blocking-time"].numericValue,
           longestTask: Math.max(0, ...(lhr.audits["long-tasks"]?.details?.items || []).map((item) => item.duration)),
           metrics: ["first-contentful-paint", "largest-contentful-paint", "speed-index", "interactive"]
             .map((id) => `${id} ${lhr.audits[id].displayValue}`).join(", "),
           tasks: (lhr.audits["long-tasks"]?.details?.items || [])
             .map((item) => `${Math.round(item.startTime)}+${Math.round(item.duration)} ms ${item.url}`).join("; "),
           failed: Object.values(lhr.audits).filter((audit) => audit.score === 0 && audit.scoreDisplayMode === "binary")
                                            .map((audit) => audit.id) };
}

// --- The run --------------------------------------------------------------
const siteBytes = fs.readdirSync(siteDir, { recursive: true })
  .map((name) => path.join(siteDir, name)).filter((file) => fs.statSync(file).isFile())
  .reduce((sum, file) => { const { raw, br } = body(file); return sum + (br || raw).length; }, 0);

const { server } = await serve(siteDir);
const base = "http://127.0.0.1:" + server.address().port;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zandrel-bench-"));
const port = 9200 + Math.floor(Math.random() * 700);
const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
              "--disable-sync", "--enable-unsafe-swiftshader", "--user-data-dir=" + profile,
              "--remote-debugging-port=" + port];
if (process.getuid && process.getuid() === 0) {
  args.push("--no-sandbox");
}
const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, defaultViewport: null });
const visits = [];
const audits = [];
let offlineResult;
try {
  for (let run = 0; run < runs; ++run) {
    visits.push(await visit(browser, base));
  }
  if (withLighthouse) {
    for (let run = 0; run < runs; ++run) {
      audits.push(await lighthouseRun(port, base + "/?set=ads.blockAds%3Dtrue"));
    }
  }
  offlineResult = await offline(browser, base, server);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

// --- The table ------------------------------------------------------------
const rows = [];
const row = (figure, value, goal, met) => rows.push({ figure, value, goal, met });
const mb = (bytes) => (bytes / 1048576).toFixed(2) + " MB";
const seconds = (ms) => (ms / 1000).toFixed(2) + " s";
const range = (values, show) => values.length === 0 ? "not run"
  : `${show(median(values))} (${show(Math.min(...values))} to ${show(Math.max(...values))})`;
const pick = (list, key) => list.map((entry) => entry[key]);
row("bytes downloaded before the first game frame", range(pick(visits, "bytesFirstFrame"), mb), "<= 1.5 MB",
    median(pick(visits, "bytesFirstFrame")) <= 1.5 * 1048576);
row("first game frame (consent screen or intro drawn)", range(pick(visits, "firstFrame"), seconds), "<= 3 s",
    median(pick(visits, "firstFrame")) <= 3000);
row("title page, tapping through the intro as soon as it shows", range(pick(visits, "title"), seconds), "<= 5 s",
    median(pick(visits, "title")) <= 5000);
row("whole site", `${mb(siteBytes)} as served (a visit: ${range(pick(visits, "bytesAll"), mb)})`, "<= 4 MB",
    siteBytes <= 4 * 1048576);
// A Lighthouse run that could not measure the page (no largest paint seen)
// is left out of the figures, and counted.
const failedAudits = audits.filter((audit) => audit.performance === null || Number.isNaN(audit.tbt)).length;
audits.splice(0, audits.length, ...audits.filter((audit) => audit.performance !== null && !Number.isNaN(audit.tbt)));
if (failedAudits > 0) {
  console.log(`${failedAudits} of ${failedAudits + audits.length} Lighthouse runs could not measure the page and are left out.`);
}
if (audits.length > 0) {
  const score = (value) => value === null ? "none" : value.toFixed(2);
  row("Lighthouse mobile performance", range(pick(audits, "performance"), score), ">= 0.95",
      median(pick(audits, "performance")) >= 0.95);
  row("Lighthouse total blocking time",
      `${range(pick(audits, "tbt"), (ms) => Math.round(ms) + " ms")}, longest task ${Math.round(Math.max(...pick(audits, "longestTask")))} ms`,
      "<= 200 ms", median(pick(audits, "tbt")) <= 200);
  row("Lighthouse accessibility", range(pick(audits, "accessibility"), score), "1.0",
      Math.min(...pick(audits, "accessibility")) === 1);
  row("Lighthouse SEO", range(pick(audits, "seo"), score), "1.0", Math.min(...pick(audits, "seo")) === 1);
}
const installable = offlineResult.installErrors.length === 0 && offlineResult.manifestErrors === 0;
row("installable, plays offline",
    `${installable ? "installable" : "not installable (" + offlineResult.installErrors.join(", ") + ")"}, ` +
    `${offlineResult.started ? "plays offline" : "does not start offline"}`, "both", installable && offlineResult.started);

console.log(`\nThe browser build of ${siteDir} on a mid phone (${PHONE.width} x ${PHONE.height} at ${PHONE.deviceScaleFactor}x, ` +
            `touch, CPU ${THROTTLE.cpuSlowdownMultiplier}x slower, ${THROTTLE.rttMs} ms round trip, ` +
            `${(THROTTLE.throughputKbps / 1024).toFixed(1)} Mbit/s), medians of ${runs} runs (least to most):\n`);
const width = Math.max(...rows.map((entry) => entry.figure.length));
for (const entry of rows) {
  console.log(`${entry.met ? "met " : "MISS"}  ${entry.figure.padEnd(width)}  ${entry.value}  (goal ${entry.goal})`);
}
for (const audit of audits) {
  console.log(`\nLighthouse: ${audit.metrics}; long tasks: ${audit.tasks || "none"}`);
}
const lighthouseFailures = [...new Set(audits.flatMap((audit) => audit.failed))];
if (lighthouseFailures.length > 0) {
  console.log("\nLighthouse audits failed: " + lighthouseFailures.join(", "));
}
process.exit(rows.every((entry) => entry.met) ? 0 : 1);
