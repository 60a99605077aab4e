// Drives the web player in Debian's chromium through playwright-core: a page per browser
// profile, its console read as the game's trace (one JSON event a line).
"use strict";
const http = require("node:http");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require(process.env.DEEPVEIN_PLAYWRIGHT || "playwright-core");

const CHROMIUM = process.env.DEEPVEIN_CHROMIUM || "/usr/bin/chromium";
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

// A server of the page folder on 127.0.0.1 and a free port, as scripts/serve-web serves it.
function serve(inFolder) {
  if (!inFolder || !fs.existsSync(path.join(inFolder, "deepvein.wasm")))
    throw new Error(`no web player in '${inFolder}' (DEEPVEIN_PAGE): build it with scripts/web`);
  const root = path.resolve(inFolder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname).replace(/^\/$/, "/index.html");
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () =>
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() })));
}

class Player {
  // A new browser profile (no storage of another) with the page at inQuery.
  static async open(inUrl, inQuery, inOptions = {}) {
    const browser = await chromium.launch({ executablePath: CHROMIUM, args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required"] });
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    if (inOptions.cookie) {
      const [name, value] = inOptions.cookie.split("=");
      await context.addCookies([{ name, value, url: inUrl }]);
    }
    const player = new Player(browser, context, inUrl);
    await player.reload(inQuery);
    return player;
  }

  constructor(inBrowser, inContext, inUrl) {
    this.browser = inBrowser;
    this.context = inContext;
    this.url = inUrl;
    this.events = [];
    this.lines = [];
    this.waiters = [];
  }

  // The page at inQuery in this profile: a fresh page, the trace read from its start.
  async reload(inQuery) {
    if (this.page) await this.page.close();
    this.events = [];
    this.lines = [];
    this.page = await this.context.newPage();
    this.page.on("console", (message) => this.take(message));
    this.page.on("pageerror", (error) => this.lines.push({ type: "pageerror", text: error.message }));
    await this.page.goto(`${this.url}?${inQuery}`);
  }

  take(inMessage) {
    const text = inMessage.text();
    this.lines.push({ type: inMessage.type(), text });
    if (!text.startsWith("{")) return;
    let event;
    try {
      event = JSON.parse(text);
    } catch (e) {
      return;
    }
    this.events.push(event);
    this.waiters = this.waiters.filter((waiter) => !waiter(event, this.events.length - 1));
  }

  // Where the events seen so far end: waitFor after a mark looks only at newer ones.
  mark() {
    return this.events.length;
  }

  find(inMatch, inFrom = 0) {
    return this.events.slice(inFrom).find(inMatch);
  }

  // The first event (from inFrom on) that matches, or null after inTimeout milliseconds.
  waitFor(inMatch, inTimeout = 10000, inFrom = 0) {
    const seen = this.find(inMatch, inFrom);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve) => {
      const timer = setTimeout(() => resolve(null), inTimeout);
      this.waiters.push((event, index) => {
        if (index < inFrom || !inMatch(event)) return false;
        clearTimeout(timer);
        resolve(event);
        return true;
      });
    });
  }

  // Console errors and page errors (the game's error log lines among them).
  errors() {
    return this.lines.filter((line) => line.type === "error" || line.type === "pageerror")
      .map((line) => line.text)
      .filter((text) => !/WebGL|GL Driver|ScriptProcessorNode/.test(text));
  }

  // The page's local storage, as the game left it.
  storage() {
    return this.page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
  }

  invoke(inName, inArgument) {
    return this.page.evaluate(([name, argument]) => window.deepvein.invoke(name, argument), [inName, inArgument]);
  }

  // Milliseconds from navigation to the end of the first frame drawn in the mine.
  firstMineFrame() {
    return this.page.waitForFunction(() => window.deepvein.firstMineFrame()).then((handle) => handle.jsonValue());
  }

  // The run's report now (the runner's --report), from the page's operation.
  async report() {
    return JSON.parse(await this.invoke("Runner.Report", ""));
  }

  // The level of a facility, from the report.
  async facilityLevel(inKey) {
    const facility = (await this.report()).facilities.find((f) => f.key === inKey);
    return facility ? facility.level : null;
  }

  // Hides or shows the page as a switch of tabs does; the browser runs no frames while hidden.
  setHidden(inHidden) {
    return this.page.evaluate((hidden) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, inHidden);
  }

  async close() {
    await this.browser.close();
  }
}

module.exports = { Player, serve };
