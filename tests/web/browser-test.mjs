// The browser build in a real browser: serves build/web/site on a loopback
// port, opens it in headless Chromium, runs automation scripts in the page
// (the script language of the desktop program's --script, passed as the
// page parameter `script`, with the ads blocked as in the end-to-end runs),
// plays it without a script through real clicks, and checks the game's
// state, the screenshots and the local storage, which only the game played
// without a script may use. Prints the build's size and its load time to the title
// page.
//
//   node tests/web/browser-test.mjs SITE_DIR OUT_DIR
//
// Exit status 0 when every check passes, 1 otherwise.
import { spawnSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: node browser-test.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const CHROMIUM = "/usr/bin/chromium";
const VIEWPORT = { width: 1280, height: 720 };
const SCRIPT_TIMEOUT_MS = 90_000;

// --- A static server on the loopback interface only -------------------------
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json", ".png": "image/png" };

// The served folder, and whether the network is off (every request cut).
const host = { root: path.resolve(siteDir), offline: false };

function serve() {
  // Long enough for a link of hostile page parameters.
  const server = http.createServer({ maxHeaderSize: 1 << 17 }, (request, response) => {
    if (host.offline) {
      request.socket.destroy();
      return;
    }
    const root = host.root;
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.join(root, name === "/" ? "index.html" : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end("not found");
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                              "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// --- Checks ----------------------------------------------------------------
const failures = [];
let passed = 0;
function check(condition, what) {
  if (condition) {
    passed++;
    console.log("ok   " + what);
  } else {
    failures.push(what);
    console.log("FAIL " + what);
  }
}

// Loads the page with `parameters` and waits for its script to end; answers
// what the page reported, with the console lines.
async function runScript(page, base, parameters) {
  const lines = [];
  const listener = (message) => lines.push(message.text());
  page.on("console", listener);
  const query = new URLSearchParams(parameters).toString();
  await page.goto(base + "/?" + query, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && window.Module.zandrelScript, { timeout: SCRIPT_TIMEOUT_MS,
                                                                                     polling: 100 })
    .catch(() => {});
  const report = await page.evaluate(() => ({
    script: (window.Module && Module.zandrelScript) || null,
    pages: (window.Module && Module.zandrelPages) || [],
    times: (window.Module && Module.zandrelTimes) || {},
    text: document.body.innerText.trim(),
  }));
  if (!report.script) {
    console.log("the page's script did not end; the page says: " + JSON.stringify(report.text));
    console.log(lines.slice(-20).join("\n"));
  }
  page.off("console", listener);
  report.lines = lines;
  return report;
}

// The page's file `file` (written by the script's dump or screenshot).
async function readPageFile(page, file, encoding) {
  return page.evaluate((name, asText) => {
    const bytes = Module.FS.readFile(name);
    return asText ? new TextDecoder().decode(bytes) : Array.from(bytes);
  }, file, encoding === "utf8");
}

// Colours of a screenshot counted in the page, with its size.
// The size of the picture at `address`, its colours (of every seventh
// pixel) and the share of those pixels that are not near black.
async function imageFacts(page, address) {
  return page.evaluate(async (address) => {
    const image = new Image();
    image.src = address;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 48 ? 1 : 0;
    }
    return { width: image.width, height: image.height, colours: colours.size, lit: lit / (pixels.length / 28) };
  }, address);
}

async function pictureFacts(page, file) {
  return imageFacts(page, await page.evaluate((name) => Module.zandrelScreenshots[name], file));
}

async function saveScreenshot(page, file, name) {
  const bytes = await readPageFile(page, file);
  const target = path.join(outDir, name);
  fs.writeFileSync(target, Buffer.from(bytes));
  return target;
}

function reportScript(report, name) {
  check(report.script && report.script.status === 0,
        "the page script " + name + " passes" + (report.script && report.script.failure ? ": " + report.script.failure : ""));
}

// Checks the screenshot /tmp/NAME.png the script took and saves it in OUT_DIR.
async function checkScreenshot(page, name) {
  const file = "/tmp/" + name + ".png";
  const exists = await page.evaluate((shot) => Boolean((Module.zandrelScreenshots || {})[shot]), file);
  if (!exists) {
    check(false, "the script took the screenshot " + file);
    return;
  }
  const facts = await pictureFacts(page, file);
  const saved = await saveScreenshot(page, file, name + ".png");
  check(facts.width === VIEWPORT.width && facts.height === VIEWPORT.height && facts.colours > 20,
        `${name}: a picture of the whole window, ${VIEWPORT.width} x ${VIEWPORT.height} (${facts.width} x ${facts.height}, ${facts.colours} colours), saved as ${saved}`);
}

// Another version of the site in a folder of its own: the program's script
// changed, so renamed, and the page and the service worker naming it and
// the new version. Answers the folder and the two versions.
function makeNextVersion(folder) {
  const next = fs.mkdtempSync(path.join(os.tmpdir(), "zandrel-next-"));
  fs.cpSync(folder, next, { recursive: true });
  const page = fs.readFileSync(path.join(next, "index.html"), "utf8");
  const site = JSON.parse(/const SITE = (\{.*\});/.exec(page)[1]);
  const script = fs.readFileSync(path.join(next, site.js), "utf8") + "\n// the next version\n";
  const renamed = "zandrel-" + crypto.createHash("sha256").update(script).digest("hex").slice(0, 12) + ".js";
  fs.rmSync(path.join(next, site.js));
  fs.writeFileSync(path.join(next, renamed), script);
  const version = renamed.slice(8, 20);
  for (const file of ["index.html", "sw.js"]) {
    const text = fs.readFileSync(path.join(next, file), "utf8");
    fs.writeFileSync(path.join(next, file), text.replaceAll(site.js, renamed).replaceAll(site.version, version));
  }
  return { folder: next, oldVersion: site.version, version, files: site.files.map((name) => name === site.js ? renamed : name) };
}

// The game's state on the play page as activity steps of the level run so far.
const levelSteps = (page) => page.evaluate(() => {
  const state = Module.zandrelState();
  return (60 - state.thoigianchoi) * 32 + state.chaytg;
});

// Waits until the game's page is `name` with no fade running; answers whether it came.
async function waitForPage(page, name, timeout = 15_000) {
  return waitForState(page, (state, wanted) =>
    state.tranghientai === wanted && state.trangtruocdo === wanted && !(state.huquaman && state.huquaman.chay > 0),
    timeout, name);
}

// Waits until `condition(state, argument)` holds for the game's state (the
// game may not have started yet); answers whether it came.
async function waitForState(page, condition, timeout = 15_000, argument = null) {
  return page.waitForFunction((source, value) => {
    try {
      return window.Module && Module._ZandrelStateDump && new Function("return " + source)()(Module.zandrelState(), value);
    } catch {
      return false;
    }
  }, { timeout, polling: 50 }, condition.toString(), argument).then(() => true, () => false);
}

// Loads the page with `parameters` and no script, as a visitor plays the
// game, and waits for the intro; answers the console lines, which keep coming
// until stop() is called.
async function openGame(page, base, parameters) {
  const lines = [];
  const listener = (message) => lines.push(message.text());
  page.on("console", listener);
  await page.goto(base + "/?" + new URLSearchParams(parameters).toString(), { waitUntil: "load" });
  const started = await waitForPage(page, "tranggioithieu", SCRIPT_TIMEOUT_MS);
  return { started, lines, stop: () => page.off("console", listener) };
}

// The page point of design point (x, y): the field is the largest 4:3 area
// of the canvas, centred, the scenery beside it.
function pagePoint(box, x, y) {
  const width = Math.min(box.width, box.height * 4 / 3);
  const height = width * 3 / 4;
  return [box.x + (box.width - width) / 2 + x * width / 640, box.y + (box.height - height) / 2 + y * height / 480];
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const rect = document.getElementById("canvas").getBoundingClientRect();
    return { x: rect.left, y: rect.top, width: rect.width, height: rect.height };
  });
}

// A click at design point (x, y) of the game's field.
async function clickAt(page, x, y) {
  await page.mouse.click(...pagePoint(await canvasBox(page), x, y));
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// --- The run ---------------------------------------------------------------
const scriptsDir = path.join(path.dirname(new URL(import.meta.url).pathname), "scripts");
const readScript = (name) => fs.readFileSync(path.join(scriptsDir, name), "utf8");

const server = await serve();
const base = "http://127.0.0.1:" + server.address().port;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zandrel-chromium-"));
const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
              "--autoplay-policy=no-user-gesture-required",
              // No name resolves: nothing the page opens can leave the machine.
              "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
              "--user-data-dir=" + profile];
if (process.getuid && process.getuid() === 0) {
  args.push("--no-sandbox");
}
const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args,
                                          defaultViewport: VIEWPORT });
try {
  const page = await browser.newPage();
  page.on("pageerror", (error) => console.log("page error: " + error.message));

  // 1. From a fresh store: the intro, the title page, a tap that opens the
  // settings page, and the exit dialog that saves both records and quits.
  const first = await runScript(page, base, { seed: "1", set: "ads.blockAds=true", script: readScript("pages.txt") });
  reportScript(first, "pages.txt");
  const pageNames = first.pages.map((entry) => entry.page);
  check(pageNames[0] === "tranggioithieu", "the game opens on the intro (pages: " + pageNames.join(", ") + ")");
  const title = first.pages.find((entry) => entry.page === "trangdau");
  check(title !== undefined, "the title page is reached");
  check(pageNames.includes("trangcaidat"), "the tap opens the settings page");
  for (const shot of ["intro", "title", "settings"]) {
    await checkScreenshot(page, shot);
  }
  // The audio context (the sound device) is made at the player's first
  // gesture, and the sounds are decoded then.
  const audioBefore = await page.evaluate(() => Module.zandrelAudio.context);
  await page.mouse.click(1, 1);
  await page.waitForFunction(() => Module.zandrelAudio.buffers.every((buffer) => buffer !== null),
                             { timeout: 10_000, polling: 50 }).catch(() => {});
  const audio = await page.evaluate(() => ({
    state: Module.zandrelAudio.context && Module.zandrelAudio.context.state,
    clips: Module.zandrelAudio.buffers.length,
    decoded: Module.zandrelAudio.buffers.filter((buffer) => buffer !== null).length,
  }));
  check(audioBefore === null, "no audio context before the player's first gesture");
  check(audio.state === "running" && audio.clips > 0 && audio.decoded === audio.clips,
        `after the first gesture Web Audio runs and decoded every sound (${audio.decoded} of ${audio.clips}, ${audio.state})`);
  const volumeDump = JSON.parse(await readPageFile(page, "/tmp/volume.json", "utf8"));
  const sounds = volumeDump.events.sounds;
  check(sounds.length > 0 && Math.abs(sounds[sounds.length - 1].volume - 0.3) < 1e-6,
        "the sound after the volume change plays at the new volume (" + JSON.stringify(sounds) + ")");
  const titleDump = JSON.parse(await readPageFile(page, "/tmp/title.json", "utf8"));
  check(titleDump.tranghientai === "trangdau", "the dump taken on the title page names it");
  const closing = await page.evaluate(() => !document.getElementById("closed").classList.contains("hidden"));
  check(closing, "after the exit dialog the page shows its closing screen");
  check(await page.evaluate(() => localStorage.getItem("zandrel.store")) === null,
        "the page script saved into a store of its own: the browser's local storage holds no store");

  // 1b. The game as a visitor plays it, without a script: the settings page
  // sets the volume to 0.3 and the language to Vietnamese, and the exit
  // dialog saves both records into local storage and quits.
  const visit = await openGame(page, base, { seed: "1", set: "ads.blockAds=true" });
  visit.stop();
  check(visit.started && await waitForPage(page, "trangdau", SCRIPT_TIMEOUT_MS),
        "without a script the game plays into the title page");
  await clickAt(page, 532, 207);
  check(await waitForPage(page, "trangcaidat"), "a click opens the settings page");
  await clickAt(page, 325, 130);
  await waitForState(page, (state) => Math.abs(state.kichthuocam - 0.3) < 1e-6);
  await clickAt(page, 353, 291);
  check(await waitForState(page, (state) => state.ngonngu === "tiengviet" && Math.abs(state.kichthuocam - 0.3) < 1e-6),
        "clicks set the volume to 0.3 and the language to Vietnamese");
  await clickAt(page, 45, 435);
  await waitForPage(page, "trangdau");
  await page.keyboard.press("Escape");
  check(await waitForState(page, (state) => state.bangthongbao && state.bangthongbao.ma === "btbthoat"),
        "Escape on the title page asks whether to quit");
  await pause(1500);  // the dialog slides in
  await clickAt(page, 330, 277);
  await page.waitForFunction(() => !document.getElementById("closed").classList.contains("hidden"),
                             { timeout: 15_000, polling: 100 }).catch(() => {});
  const stored = await page.evaluate(() => localStorage.getItem("zandrel.store"));
  const records = stored ? JSON.parse(stored) : {};
  check("luucaidat.bmt" in records && "luutrochoi.bmt" in records,
        "the confirmed exit dialog saved both records in local storage (" + Object.keys(records).join(", ") + ")");

  // 2. The build's size and its load time.
  const mb = (bytes) => (bytes / 1048576).toFixed(2) + " MB";
  const files = fs.readdirSync(siteDir, { recursive: true }).filter((name) => fs.statSync(path.join(siteDir, name)).isFile());
  console.log("build size: " + files.map((name) => `${name} ${mb(fs.statSync(path.join(siteDir, name)).size)}`).join(", "));
  if (title) {
    const seconds = (ms) => (ms / 1000).toFixed(2) + " s";
    console.log(`load time after navigation: assets downloaded and decoded ${seconds(first.times.ready)}, ` +
                `game started ${seconds(first.times.started)}, first frame of the intro ` +
                `${seconds(first.pages[0].at)}, title page ${seconds(title.at)} (the intro plays before it)`);
  }

  // 3. A reload reads the records back; the policy button opens a tab.
  // The new tab hides the game's page, which pauses until it is in front again.
  const opened = [];
  let hiddenBehindTab = false;
  const onTarget = async (target) => {
    opened.push(target.url());
    await new Promise((resolve) => setTimeout(resolve, 300));
    hiddenBehindTab = await page.evaluate(() => document.visibilityState === "hidden");
    await page.bringToFront();
  };
  browser.on("targetcreated", onTarget);
  const again = await openGame(page, base, { seed: "1", set: "ads.blockAds=true" });
  again.stop();
  const reread = await page.evaluate(() => Module.zandrelState());
  check(again.started && reread.ngonngu === "tiengviet" && Math.abs(reread.kichthuocam - 0.3) < 1e-6 &&
        reread.solansudung === 2 && reread.manchoi === 1,
        `a reload reads the records back (${reread.ngonngu}, volume ${reread.kichthuocam}, launch ` +
        `${reread.solansudung}, level ${reread.manchoi})`);
  await waitForPage(page, "trangdau", SCRIPT_TIMEOUT_MS);
  await clickAt(page, 560, 20);
  for (let waited = 0; waited < 5000 && !opened.length; waited += 100) {
    await pause(100);
  }
  await pause(500);
  browser.off("targetcreated", onTarget);
  check(opened.includes("https://zandrel.example/privacy-policy.html"),
        "the policy address opens in a new tab (" + opened.join(", ") + ")");
  check(hiddenBehindTab, "the game's page is hidden behind the new tab, and plays on when in front again");
  for (const other of await browser.pages()) {
    if (other !== page) {
      await other.close();
    }
  }

  // 3b. A page script plays on a store of its own, from its store line, with
  // its settings line: the saved game in local storage stays as it was, and
  // settings nested thousands of levels deep are refused in one line.
  const saved = await page.evaluate(() => localStorage.getItem("zandrel.store"));
  const own = await runScript(page, base, { seed: "1", script: readScript("own_store.txt") });
  reportScript(own, "own_store.txt");
  check(saved !== null && await page.evaluate(() => localStorage.getItem("zandrel.store")) === saved,
        "the page script's shop saved into its own store: local storage holds the visitor's saved game unchanged");
  const deep = "[".repeat(5000) + "]".repeat(5000);
  const nested = await runScript(page, base, [["seed", "1"], ["set", "ads.blockAds=true"],
                                               ["set", "game.mang=" + deep],
                                               ["script", "until tranggioithieu 200\n"]]);
  reportScript(nested, "a settings value nested 5000 levels deep");
  check(nested.lines.filter((line) => line.includes("nests deeper than")).length === 1,
        "one line refuses the nested settings value");

  // 4. A level: the shop, the play page and a cast of the hook.
  const level = await runScript(page, base, { seed: "1", set: "ads.blockAds=true", script: readScript("play.txt") });
  reportScript(level, "play.txt");
  for (const shot of ["shop", "play", "play_cast"]) {
    await checkScreenshot(page, shot);
  }

  // 5. The browser's own input: a click on the settings button, Escape, and
  // the browser's back navigation.
  const third = await runScript(page, base, { seed: "1", set: "ads.blockAds=true", script: readScript("title.txt") });
  reportScript(third, "title.txt");
  const box = await canvasBox(page);
  check(box.width === VIEWPORT.width && box.height === VIEWPORT.height && box.x === 0 && box.y === 0,
        `the canvas is the whole window (${box.width} x ${box.height} at ${box.x}, ${box.y})`);
  const atDesign = (x, y) => pagePoint(box, x, y);
  await page.mouse.click(...atDesign(532, 207));
  check(await waitForPage(page, "trangcaidat"), "a mouse click on the settings button opens the settings page");
  await page.keyboard.press("Escape");
  check(await waitForPage(page, "trangdau"), "Escape goes back to the title page");
  await page.mouse.click(...atDesign(532, 207));
  await waitForPage(page, "trangcaidat");
  await page.goBack();
  check(await waitForPage(page, "trangdau"), "the browser's back navigation goes back to the title page");
  check(page.url().startsWith(base), "the back navigation stays on the game's page");
  await page.screenshot({ path: path.join(outDir, "page.png") });

  // 6. Touch, and a phone held upright.
  const phone = await browser.newPage();
  await phone.setViewport({ ...VIEWPORT, hasTouch: true });
  reportScript(await runScript(phone, base, { seed: "1", set: "ads.blockAds=true", script: readScript("title.txt") }), "title.txt (touch)");
  await phone.touchscreen.tap(...atDesign(532, 207));
  check(await waitForPage(phone, "trangcaidat"), "a touch on the settings button opens the settings page");
  // Held upright, the page asks to turn the phone and the level waits, as
  // behind a hidden tab; turned back, it plays on.
  reportScript(await runScript(phone, base, { seed: "1", set: "ads.blockAds=true", script: readScript("play.txt") }),
               "play.txt (touch)");
  const turnShown = () => phone.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
  check(!(await turnShown()), "in landscape no message asks to turn the phone");
  const landscapeStart = await levelSteps(phone);
  await pause(1000);
  const landscapeEnd = await levelSteps(phone);
  check(landscapeEnd > landscapeStart, `in landscape the level's clock runs (${landscapeStart} to ${landscapeEnd} steps)`);
  await phone.setViewport({ width: VIEWPORT.height, height: VIEWPORT.width, hasTouch: true });
  check(await turnShown(), "held upright, the page asks to turn the phone");
  await pause(200);
  const uprightStart = await levelSteps(phone);
  await pause(1500);
  const uprightEnd = await levelSteps(phone);
  check(uprightEnd === uprightStart, `held upright, the level's clock stops (${uprightStart} to ${uprightEnd} steps)`);
  await phone.screenshot({ path: path.join(outDir, "portrait.png") });
  await phone.setViewport({ ...VIEWPORT, hasTouch: true });
  await pause(1000);
  const turnedBack = await levelSteps(phone);
  check(turnedBack > uprightEnd && turnedBack - uprightEnd < 2 * 32,
        `turned back, the level plays on from where it stopped (${uprightEnd} to ${turnedBack} steps)`);
  await phone.close();

  // 7. A page reached before its group arrived waits on the loading
  // indicator, then shows itself when the group comes (the shop's pack held
  // back until the game waits for it).
  const lateContext = await browser.createBrowserContext();
  const late = await lateContext.newPage();
  await late.setViewport(VIEWPORT);
  let releaseShop;
  const shopHeld = new Promise((resolve) => { releaseShop = resolve; });
  await late.setRequestInterception(true);
  late.on("request", (request) => {
    if (/\/assets\/shop-[0-9a-f]+\.pack$/.test(request.url())) {
      shopHeld.then(() => request.continue());
    } else {
      request.continue();
    }
  });
  const lateRun = runScript(late, base, { seed: "1", set: "ads.blockAds=true", script: readScript("shop.txt") });
  const waited = await late.waitForFunction(() => window.Module && Module.zandrelWaits && Module.zandrelWaits.length > 0 &&
                                                  Module.zandrelWaits[Module.zandrelWaits.length - 1].waiting,
                                            { timeout: 60_000, polling: 50 }).then(() => true, () => false);
  const indicatorShown = () => late.evaluate(() => getComputedStyle(document.getElementById("waiting")).display !== "none");
  check(waited && (await indicatorShown()), "the shop reached before its pictures arrived waits on the loading indicator");
  const heldSteps = await late.evaluate(() => Module.zandrelState().tranghientai);
  // Reached through the page fade, the shop waits over a picture of the
  // game (the page before the fade), not over the fade's black.
  const under = await imageFacts(late, "data:image/png;base64," +
                                       await late.screenshot({ path: path.join(outDir, "waiting.png"), encoding: "base64" }));
  check(under.lit > 0.2, `the loading indicator shows over a picture of the game, not a black screen ` +
                         `(${Math.round(100 * under.lit)}% of it lit)`);
  releaseShop();
  reportScript(await lateRun, "shop.txt (its pictures late)");
  check(!(await indicatorShown()), `once they arrived, the indicator is gone and the shop shows (${heldSteps} while waiting)`);
  await checkScreenshot(late, "shop_late");
  await lateContext.close();

  // 8. A download that fails is named in the page (in a context of its
  // own: the game's service worker would answer from its cache).
  const brokenContext = await browser.createBrowserContext();
  const broken = await brokenContext.newPage();
  await broken.setRequestInterception(true);
  broken.on("request", (request) =>
    /\/assets\/start-[0-9a-f]+\.pack$/.test(request.url()) ? request.respond({ status: 404, body: "gone" })
                                                         : request.continue());
  await broken.goto(base + "/", { waitUntil: "load" });
  const brokenText = await broken.waitForFunction(
    () => !document.getElementById("message").classList.contains("hidden") &&
          document.getElementById("message").textContent, { timeout: 30_000, polling: 100 })
    .then((handle) => handle.jsonValue(), () => "");
  check(/assets\/start-[0-9a-f]+\.pack/.test(brokenText), "a failed download names its file: " + JSON.stringify(brokenText));
  // A later pack that is not one is named in one line, and the game plays on.
  const garbled = await brokenContext.newPage();
  const garbledLines = [];
  garbled.on("console", (message) => garbledLines.push(message.text()));
  await garbled.setRequestInterception(true);
  garbled.on("request", (request) =>
    /\/assets\/boards-[0-9a-f]+\.pack$/.test(request.url()) ? request.respond({ status: 200, body: "\x07\0\0\0[[\"x\"" })
                                                          : request.continue());
  reportScript(await runScript(garbled, base, { seed: "1", set: "ads.blockAds=true", script: readScript("title.txt") }),
               "title.txt (a broken pack)");
  await garbled.waitForFunction(() => Module.zandrelAssets.arrived.length === Module.zandrelSite.groups.length,
                                { timeout: 30_000, polling: 100 }).catch(() => {});
  const namings = garbledLines.filter((line) => /boards-[0-9a-f]+\.pack is not a pack of the game/.test(line));
  check(namings.length === 1 && (await garbled.evaluate(() => Module.zandrelState().tranghientai)) === "trangdau",
        "a broken later pack is named in one line, and the game plays on (" + namings.join("; ") + ")");
  await brokenContext.close();

  // 9. Local storage tampered with: kept aside, the defaults, and the game plays on.
  await page.evaluate(() => localStorage.setItem("zandrel.store", "{not json"));
  const tampered = await openGame(page, base, { seed: "1", set: "ads.blockAds=true" });
  await pause(500);
  tampered.stop();
  const fresh = await page.evaluate(() => Module.zandrelState());
  check(tampered.started && fresh.ngonngu === "english" && fresh.solansudung === 1,
        `a tampered store gives the defaults and the game plays on (${fresh.ngonngu}, launch ${fresh.solansudung})`);
  const items = await page.evaluate(() => Object.keys(localStorage));
  check(items.some((name) => name.startsWith("zandrel.store.corrupt-")),
        "the tampered store is kept aside (items: " + items.join(", ") + ")");
  check(tampered.lines.some((line) => line.includes("cannot be read (not a JSON object)")),
        "one line names the tampered store");
  // 10. A browser without WebGL gets one line instead of a blank canvas.
  const plain = await puppeteer.launch({ executablePath: CHROMIUM, headless: true,
                                          args: [...args.filter((arg) => !arg.startsWith("--user-data-dir")),
                                                 "--disable-webgl", "--user-data-dir=" + profile + "-plain"],
                                          defaultViewport: VIEWPORT });
  try {
    const noGl = await plain.newPage();
    await noGl.goto(base + "/", { waitUntil: "load" });
    // The program finds it cannot make a context once it has arrived.
    await noGl.waitForFunction(() => document.getElementById("message").textContent !== "",
                               { timeout: 20_000, polling: 50 }).catch(() => {});
    const text = await noGl.evaluate(() => document.getElementById("message").textContent);
    check(text.includes("WebGL is not available"), "without WebGL the page says so: " + JSON.stringify(text));
  } finally {
    await plain.close();
    fs.rmSync(profile + "-plain", { recursive: true, force: true });
  }

  // 11. After one visit the game plays with the network off, and a new
  // version of the site replaces the old one whole at the next start.
  const visitorContext = await browser.createBrowserContext();
  const visitor = await visitorContext.newPage();
  await visitor.setViewport(VIEWPORT);
  reportScript(await runScript(visitor, base, { seed: "1", set: "ads.blockAds=true", script: readScript("title.txt") }),
               "title.txt (a first visit)");
  await visitor.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  host.offline = true;
  reportScript(await runScript(visitor, base, { seed: "1", set: "ads.blockAds=true", script: readScript("title.txt") }),
               "title.txt with the network off");
  host.offline = false;
  const next = makeNextVersion(siteDir);
  host.root = next.folder;
  const waiting = await visitor.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    for (let tries = 0; tries < 200 && !registration.waiting; ++tries) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return Boolean(registration.waiting) && Module.zandrelSite.version;
  });
  check(waiting === next.oldVersion, "while a page of the old version is open, the new version waits beside it");
  await visitor.close();
  const restarted = await visitorContext.newPage();
  await restarted.setViewport(VIEWPORT);
  await pause(500);
  const requested = [];
  restarted.on("request", (request) => requested.push(new URL(request.url()).pathname.slice(1)));
  reportScript(await runScript(restarted, base, { seed: "1", set: "ads.blockAds=true", script: readScript("title.txt") }),
               "title.txt at the next start");
  const after = await restarted.evaluate(async () => ({ version: Module.zandrelSite.version, caches: await caches.keys() }));
  const hashedNames = requested.filter((name) => /-[0-9a-f]{12}\./.test(name));
  const foreign = hashedNames.filter((name) => !next.files.includes(name));
  check(after.version === next.version && hashedNames.length > 0 && foreign.length === 0,
        `the next start runs the new version only (${after.version}; files of another: ${foreign.join(", ") || "none"})`);
  check(after.caches.length === 1 && after.caches[0] === "zandrel-" + next.version,
        "the old version's cache is gone (caches: " + after.caches.join(", ") + ")");
  await visitorContext.close();
  fs.rmSync(next.folder, { recursive: true, force: true });
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
