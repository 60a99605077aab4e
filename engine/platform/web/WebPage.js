// The page's side of the web player's platform (engine/platform/web/WebPlatform.cpp): each
// function answers one call of the game into the browser. Texts go back allocated with
// malloc; the caller frees them.
mergeInto(LibraryManager.library, {
  deepvein_page_text: function (inWhat) {
    const what = UTF8ToString(inWhat);
    let text = "";
    if (what === "agent") text = navigator.userAgent;
    else if (what === "query") text = location.search.replace(/^\?/, "");
    else if (what === "cookies") text = document.cookie;
    else if (what === "referrer") text = document.referrer;
    return allocateUTF8(text);
  },

  deepvein_storage_get: function (inKey) {
    let value = null;
    try {
      value = localStorage.getItem(UTF8ToString(inKey));
    } catch (e) {
      // A page without storage (a sandboxed frame) reads as empty.
    }
    return value === null ? 0 : allocateUTF8(value);
  },

  deepvein_storage_set: function (inKey, inValue) {
    try {
      localStorage.setItem(UTF8ToString(inKey), UTF8ToString(inValue));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  deepvein_storage_remove: function (inKey) {
    try {
      localStorage.removeItem(UTF8ToString(inKey));
    } catch (e) {}
  },

  deepvein_storage_keys: function (inPrefix) {
    const prefix = UTF8ToString(inPrefix);
    const keys = [];
    try {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key.startsWith(prefix)) keys.push(key.substring(prefix.length));
      }
    } catch (e) {}
    return allocateUTF8(keys.join("\n"));
  },

  deepvein_page_call: function (inWhat, inArgument, inFlags) {
    const what = UTF8ToString(inWhat);
    const argument = UTF8ToString(inArgument);
    if (what === "vibrate") {
      if (navigator.vibrate) navigator.vibrate(argument ? argument.split(",").map(Number) : 0);
    } else if (what === "alert") {
      alert(argument);
    } else if (what === "open") {
      if (inFlags & 1) window.open(argument, "_blank", "noopener");
      else if (inFlags & 2) location.assign(argument);
      else location.replace(argument);
    } else if (what === "back") {
      if (Module.keepBackButton) Module.keepBackButton(inFlags !== 0);
    } else if (what === "databases") {
      if (indexedDB.databases)
        indexedDB.databases().then((all) => all.forEach((db) => indexedDB.deleteDatabase(db.name)));
    }
  },

  // The page's own clock around each frame, for the page's frame-time figures. SDL's browser
  // audio calls the two helpers from its own script, which names no dependencies: they come in
  // with the frame, which every run has.
  deepvein_frame_began__deps: ["$autoResumeAudioContext", "$dynCall"],
  deepvein_frame_began: function () {
    Module.frameBegan = performance.now();
  },
  deepvein_frame_ended: function () {
    if (Module.onFrame) Module.onFrame(performance.now() - Module.frameBegan);
  },
});
