#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Page.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/web/FetchWebRequestService.h"

namespace dv {
namespace {

// A text handed back by the page's script; the script allocates it with malloc.
std::string TakeText(char* inText) {
    if (!inText) return {};
    std::string text(inText);
    free(inText);
    return text;
}

EM_JS(char*, PageText, (const char* inWhat), {
    const what = UTF8ToString(inWhat);
    let text = "";
    if (what == = "agent")
        text = navigator.userAgent;
    else if (what == = "query") text = location.search.replace(/^\?/, "");
    else if (what == = "cookies")
        text = document.cookie;
    else if (what == = "referrer")
        text = document.referrer;
    return stringToNewUTF8(text);
});

EM_JS(char*, StorageGet, (const char* inKey), {
    const value = localStorage.getItem(UTF8ToString(inKey));
    return value == = null ? 0 : stringToNewUTF8(value);
});

EM_JS(int, StorageSet, (const char* inKey, const char* inValue), {
    try {
        localStorage.setItem(UTF8ToString(inKey), UTF8ToString(inValue));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, StorageRemove, (const char* inKey), { localStorage.removeItem(UTF8ToString(inKey)); });

EM_JS(char*, StorageKeys, (const char* inPrefix), {
    const prefix = UTF8ToString(inPrefix);
    const keys = [];
    for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key.startsWith(prefix)) keys.push(key.substring(prefix.length));
    }
    return stringToNewUTF8(keys.join("\n"));
});

EM_JS(void, PageCall, (const char* inWhat, const char* inArgument, int inFlags), {
    const what = UTF8ToString(inWhat);
    const argument = UTF8ToString(inArgument);
    if (what == = "vibrate") {
        if (navigator.vibrate) navigator.vibrate(argument ? argument.split(",").map(Number) : 0);
    } else if (what == = "alert") {
        alert(argument);
    } else if (what == = "open") {
        if (inFlags & 1)
            window.open(argument, "_blank", "noopener");
        else if (inFlags & 2)
            location.assign(argument);
        else
            location.replace(argument);
    } else if (what == = "back") {
        if (window.deepveinPage) window.deepveinPage.keepBackButton(inFlags != = 0);
    } else if (what == = "databases") {
        if (indexedDB.databases)
            indexedDB.databases().then((all) = > all.forEach((db) = > indexedDB.deleteDatabase(db.name)));
    }
});

// The preference store over the page's local storage. Entries carry a prefix so the page's own
// entries never mix with the game's; each change is written at once, so Save has nothing left.
class LocalStoragePreferences final : public IPreferences {
public:
    static constexpr const char* PREFIX = "deepvein/";

    bool HasKey(const std::string& inKey) const override { return GetString(inKey).has_value(); }
    std::optional<std::string> GetString(const std::string& inKey) const override {
        char* value = StorageGet((PREFIX + inKey).c_str());
        if (!value) return std::nullopt;
        return TakeText(value);
    }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        const std::string all = TakeText(StorageKeys(PREFIX));
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            keys.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return keys;
    }
    void SetString(const std::string& inKey, const std::string& inValue) override {
        if (!StorageSet((PREFIX + inKey).c_str(), inValue.c_str())) _failed = inKey;
    }
    void DeleteKey(const std::string& inKey) override { StorageRemove((PREFIX + inKey).c_str()); }
    void DeleteAll() override {
        for (const std::string& key : Keys()) DeleteKey(key);
    }
    void Save() override {
        // A full storage refuses a write: the save is said to fail and the earlier entry stays.
        if (_failed) {
            const std::string key = *_failed;
            _failed.reset();
            throw PreferencesError("the page's local storage refused the entry " + key);
        }
    }

private:
    std::optional<std::string> _failed;
};

class BrowserPage final : public IPage {
public:
    void OpenUrl(const std::string& inUrl, bool inNewTab, bool inKeepHistory) override {
        PageCall("open", inUrl.c_str(), (inNewTab ? 1 : 0) | (inKeepHistory ? 2 : 0));
    }
    bool IsWebPage() const override { return true; }
    std::string UserAgent() const override { return TakeText(PageText("agent")); }
    std::string Query() const override { return TakeText(PageText("query")); }
    std::string Cookies() const override { return TakeText(PageText("cookies")); }
    std::string Referrer() const override { return TakeText(PageText("referrer")); }
    void Vibrate(const std::vector<int>& inPattern) override {
        std::string text;
        for (int pulse : inPattern) text += (text.empty() ? "" : ",") + std::to_string(pulse);
        PageCall("vibrate", text.c_str(), 0);
    }
    void Alert(const std::string& inMessage) override { PageCall("alert", inMessage.c_str(), 0); }
    void KeepBackButton(bool inKeep) override { PageCall("back", "", inKeep ? 1 : 0); }
    std::optional<std::string> GetItem(const std::string& inKey) const override {
        char* value = StorageGet(inKey.c_str());
        if (!value) return std::nullopt;
        return TakeText(value);
    }
    void SetItem(const std::string& inKey, const std::string& inValue) override {
        if (!StorageSet(inKey.c_str(), inValue.c_str()))
            Log::Error("[BrowserPage] The page's storage is full");
    }
    void DeleteDatabases() override { PageCall("databases", "", 0); }
};

// A hidden page runs no frames: focus goes with it, so the game saves at once; the frames that
// resume later see the gap as time away.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* inEvent, void*) {
    Application::SetFocus(!inEvent->hidden);
    return EM_FALSE;
}

void RunFrame(void* inPlatform) {
    auto* frame = static_cast<std::function<bool()>*>(inPlatform);
    if (!(*frame)()) emscripten_cancel_main_loop();
}

}  // namespace

WebPlatform::WebPlatform(DesktopPlatformConfig inConfig) : _canvas(std::move(inConfig)) {}

WebPlatform::~WebPlatform() = default;

std::unique_ptr<IClockSource> WebPlatform::MakeClock() {
    return std::make_unique<RealClock>();
}

void WebPlatform::Attach(Engine& inEngine) {
    _canvas.Attach(inEngine);
    Preferences::Set(std::make_shared<LocalStoragePreferences>());
    Page::Set(std::make_shared<BrowserPage>());
    _webRequests = std::make_unique<FetchWebRequestService>();
    inEngine.SystemAs<WebRequestSystem>(ESystem::WebRequests).SetService(_webRequests.get());
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

void WebPlatform::Detach(Engine& inEngine) {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    inEngine.SystemAs<WebRequestSystem>(ESystem::WebRequests).SetService(nullptr);
    _webRequests.reset();
    Page::Set(nullptr);
    _canvas.Detach(inEngine);
}

void WebPlatform::RunLoop(const std::function<bool()>& inFrame) {
    _frame = inFrame;
    // 0: the browser's own frame rate; no endless loop, so the caller's stack stays.
    emscripten_set_main_loop_arg(RunFrame, &_frame, 0, EM_FALSE);
}

}  // namespace dv
