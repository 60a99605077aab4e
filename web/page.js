// The page around the web player: the module's settings, the loading bar, the browser's back
// button, and window.deepvein, through which the page (and its tests) call the game.
(function () {
  "use strict";
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const status = document.getElementById("status");
  const fill = document.getElementById("fill");

  // Frame times of the page's own clock around each step, the last ones kept.
  const FRAMES_KEPT = 3600;
  const frames = [];
  let mineOpened = null;
  let mineFrameAt = null;

  function fail(text) {
    loading.style.display = "";
    loading.className = "failed";
    status.textContent = text;
    fill.parentNode.style.display = "none";
  }

  window.Module = {
    canvas: canvas,
    print: (text) => {
      if (mineOpened === null && text.includes('"event":"scene","name":"InGameScene"')) mineOpened = frames.length;
      console.log(text);
    },
    // The game's log lines carry their level: only errors go to the console as errors.
    printErr: (text) => {
      if (text.startsWith("[info]")) console.info(text);
      else if (text.startsWith("[warning]")) console.warn(text);
      else console.error(text);
    },
    // The toolchain reports the download as "Downloading data... (got/total)".
    setStatus: (text) => {
      const got = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (got) fill.style.width = (100 * Number(got[1])) / Number(got[2]) + "%";
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, "").replace(/\.\.\.$/, "…");
    },
    onRuntimeInitialized: () => {
      loading.style.display = "none";
    },
    onAbort: (what) => fail("The game stopped: " + what),
    onGameExit: (code) => {
      if (code !== 0) fail("The game stopped (code " + code + "); the console says why.");
    },
    onFrame: (milliseconds) => {
      if (frames.length === FRAMES_KEPT) frames.shift();
      frames.push(milliseconds);
      // The frame in which the mine opened draws it.
      if (mineOpened !== null && mineFrameAt === null) mineFrameAt = performance.now();
    },
    // The game keeps a history entry so the browser's back button comes to it.
    keepBackButton: (keep) => {
      backKept = keep;
      if (keep && !(history.state && history.state.deepvein)) history.pushState({ deepvein: true }, "");
    },
  };

  // A hidden page runs no frames: the game is paused while it is away and resumes on return
  // (the platform tells the game of the focus itself, so it saves at once).
  document.addEventListener("visibilitychange", () => {
    window.deepvein.invoke(document.hidden ? "WebGLBridge.Pause" : "WebGLBridge.Resume", "");
  });

  let backKept = false;
  window.addEventListener("popstate", () => {
    if (!backKept) return;
    window.deepvein.invoke("WebGLNavigationBridge.OnBackButtonPressed", "back");
    history.pushState({ deepvein: true }, "");
  });

  window.deepvein = {
    // Calls a game operation by name ("WebGLBridge.Pause"); its text result, or null when the
    // game has no such operation or it failed (the console says which).
    invoke: (name, argument) => {
      const M = window.Module;
      if (!M.calledRun) return null;
      const result = M.ccall("deepvein_invoke", "number", ["string", "string"], [name, argument || ""]);
      if (!result) return null;
      const text = M.UTF8ToString(result);
      M._free(result);
      return text;
    },
    frameTimes: () => frames.slice(),
    // Milliseconds from navigation to the end of the first frame drawn in the mine (needs
    // trace=console, which tells the page the mine opened), or null until then.
    firstMineFrame: () => mineFrameAt,
  };
})();
