// The web player in headless Chromium: the page served by scripts/serve-web's server, the game's
// trace read off the page's console (trace=console). Run by CTest (label web):
//   DEEPVEIN_PAGE=build/web/page node --test tests/web/
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { Player, serve } = require("./player.js");

const SCREENSHOTS = path.join(__dirname, "..", "..", "docs", "screenshots");
const SHAFT_1 = { x: 420, y: 460 };  // the shaft's rock, clear of its buttons, at 540 x 960

// A new player is greeted by how to play; the back key (Escape on a keyboard) closes it, as on a phone.
async function closeGreeting(player) {
  const greeting = await player.waitFor((e) => e.event === "popup" && e.kind === "HowToPlayPopup" && !e.closed);
  assert.ok(greeting, "how to play greets a new player");
  await player.page.waitForTimeout(500);  // its opening animation
  await player.page.keyboard.press("Escape");
  const closed = await player.waitFor((e) => e.event === "popup" && e.kind === "HowToPlayPopup" && e.closed, 5000);
  assert.ok(closed, "the back key closed how to play");
}

let server;
test.before(async () => {
  server = await serve(process.env.DEEPVEIN_PAGE);
});
test.after(() => server.close());

test("the page loads, reaches the mine and a click on shaft 1 sends its miner", async () => {
  const player = await Player.open(server.url, "trace=console&scene=InGameScene&seed=7");
  try {
    const mine = await player.waitFor((e) => e.event === "scene" && e.name === "InGameScene");
    assert.ok(mine, "the mine opened");
    const firstFrame = await player.firstMineFrame();
    console.log(`navigation to the first drawn mine frame: ${firstFrame.toFixed(0)} ms`);
    await closeGreeting(player);
    await player.page.waitForTimeout(1000);
    assert.equal(player.find((e) => e.event === "miner_state" && e.key === "1_1_1"), undefined,
      "the miner waits for a tap");
    await player.page.mouse.click(SHAFT_1.x, SHAFT_1.y);
    const moving = await player.waitFor((e) => e.event === "miner_state" && e.key === "1_1_1" &&
      e.state === "Moving", 5000);
    assert.ok(moving, "the shaft's miner set off");
    fs.mkdirSync(SCREENSHOTS, { recursive: true });
    await player.page.screenshot({ path: path.join(SCREENSHOTS, "web_mine.png") });
    assert.deepEqual(player.errors(), []);
  } finally {
    await player.close();
  }
});

test("autoplay raises the gold, a reload keeps it and another profile does not see it", async () => {
  const player = await Player.open(server.url, "trace=console&scene=InGameScene&seed=7&autoplay=1");
  try {
    await closeGreeting(player);
    const upgraded = await player.waitFor((e) => e.event === "upgrade", 20000);
    assert.ok(upgraded, "autoplay bought an upgrade with the gold it earned");
    assert.ok(player.find((e) => e.event === "gold" && Number(e.gold) > 0), "the gold rose");
    await player.page.screenshot({ path: path.join(SCREENSHOTS, "web_autoplay.png") });
    const saved = await player.storage();
    assert.ok(Object.keys(saved).length > 1, "the game saved into the page's local storage");

    // The same profile: the saved mine comes back with its upgrade.
    await player.reload("trace=console&scene=InGameScene&seed=7");
    await player.waitFor((e) => e.event === "scene" && e.name === "InGameScene");
    await player.page.waitForTimeout(1500);
    const after = await player.storage();
    for (const [key, value] of Object.entries(saved))
      if (!key.endsWith("device-id")) assert.ok(key in after, `${key} is kept`);
    assert.ok(await player.facilityLevel("1_1_1") >= upgraded.level, "the upgrade is kept");

    // A second profile starts a new mine.
    const other = await Player.open(server.url, "trace=console&scene=InGameScene&seed=7");
    try {
      await other.waitFor((e) => e.event === "scene" && e.name === "InGameScene");
      await other.page.waitForTimeout(1500);
      assert.equal(await other.facilityLevel("1_1_1"), 1, "the other profile's shaft is new");
      assert.notDeepEqual(Object.keys(await other.storage()).sort(), []);
    } finally {
      await other.close();
    }
  } finally {
    await player.close();
  }
});

test("the page hidden and shown pauses and resumes the game", async () => {
  const player = await Player.open(server.url, "trace=console&scene=InGameScene&seed=7");
  try {
    await player.waitFor((e) => e.event === "scene" && e.name === "InGameScene");
    await player.page.waitForTimeout(1000);
    const beforeHiding = player.mark();
    await player.setHidden(true);
    const away = await player.waitFor((e) => e.event === "focus" && e.focused === false, 3000, beforeHiding);
    assert.ok(away, "focus went");
    assert.ok(player.find((e) => e.event === "save" && e.immediate, beforeHiding), "the game saved on leaving");
    const beforeShowing = player.mark();
    await player.setHidden(false);
    assert.ok(await player.waitFor((e) => e.event === "focus" && e.focused === true, 3000, beforeShowing),
      "focus came back");
    const framesBack = (await player.page.evaluate(() => window.deepvein.frameTimes().length));
    await player.page.waitForTimeout(500);
    assert.ok((await player.page.evaluate(() => window.deepvein.frameTimes().length)) > framesBack, "frames run again");
    assert.deepEqual(player.errors(), []);
  } finally {
    await player.close();
  }
});

test("address parameters and cookies reach the bridge's event", async () => {
  const player = await Player.open(server.url, "trace=console&token=abc%20d&deploy=2", { cookie: "user=ann" });
  try {
    await player.waitFor((e) => e.event === "log" && e.text === "[WebGLNavigationBridge.Initialize]");
    assert.equal(await player.invoke("WebGLNavigationBridge.ParseUrl", ""), "true");
    const url = await player.waitFor((e) => e.event === "web_parameters" && e.source === "url", 2000);
    assert.deepEqual(url.parameters, { token: "abc d", deploy: "2", trace: "console" });
    await player.invoke("WebGLNavigationBridge.ProcessCookies", "");
    const cookies = await player.waitFor((e) => e.event === "web_parameters" && e.source === "cookie", 2000);
    assert.deepEqual(cookies.parameters, { user: "ann" });
    // An operation the game does not have gives nothing, and the page goes on.
    assert.equal(await player.invoke("NoSuch.Operation", ""), null);
    assert.equal(await player.invoke("WebGLBridge.GetDeviceId", "").then((id) => id.length > 0), true);
  } finally {
    await player.close();
  }
});
