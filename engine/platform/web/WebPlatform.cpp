#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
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

}  // namespace
}  // namespace dv

// The page's side, in WebPage.js.
extern "C" {
char* deepvein_page_text(const char* inWhat);
char* deepvein_storage_get(const char* inKey);
int deepvein_storage_set(const char* inKey, const char* inValue);
void deepvein_storage_remove(const char* inKey);
char* deepvein_storage_keys(const char* inPrefix);
void deepvein_page_call(const char* inWhat, const char* inArgument, int inFlags);
void deepvein_frame_began();
void deepvein_frame_ended();
}

namespace dv {
namespace {

char* PageText(const char* inWhat) {
    return deepvein_page_text(inWhat);
}
char* StorageGet(const char* inKey) {
    return deepvein_storage_get(inKey);
}
int StorageSet(const char* inKey, const char* inValue) {
    return deepvein_storage_set(inKey, inValue);
}
void StorageRemove(const char* inKey) {
    deepvein_storage_remove(inKey);
}
char* StorageKeys(const char* inPrefix) {
    return deepvein_storage_keys(inPrefix);
}
void PageCall(const char* inWhat, const char* inArgument, int inFlags) {
    deepvein_page_call(inWhat, inArgument, inFlags);
}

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
    deepvein_frame_began();
    const bool running = (*frame)();
    deepvein_frame_ended();
    if (!running) emscripten_cancel_main_loop();
}

}  // namespace

ApplicationInfo MakeWebApplicationInfo(const std::string& inPersistentDir, const std::string& inShippedDir) {
    ApplicationInfo info;
    info.Platform = EPlatform::Web;
    info.PersistentDataPath = inPersistentDir;
    info.ShippedDataPath = inShippedDir;
    // The page's file system forgets everything on reload: the device keeps its id in local storage.
    const std::string idKey = std::string(LocalStoragePreferences::PREFIX) + "device-id";
    info.DeviceUniqueIdentifier = TakeText(StorageGet(idKey.c_str()));
    if (info.DeviceUniqueIdentifier.empty()) {
        std::random_device random;
        char id[33];
        for (int i = 0; i < 4; ++i) std::snprintf(id + i * 8, 9, "%08x", random());
        info.DeviceUniqueIdentifier = id;
        StorageSet(idKey.c_str(), id);
    }
    info.DeviceName = "browser";
    info.DeviceModel = "Web";
    info.OperatingSystem = TakeText(PageText("agent"));
    return info;
}

WebPlatform::WebPlatform(DesktopPlatformConfig inConfig)
    : _canvas([&inConfig] {
          inConfig.NativeWebRequests = false;  // the page's fetch serves them
          return std::move(inConfig);
      }()) {}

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

// The page calls the game's operations by name: the result is a text the page frees with _free,
// or null when there is no such operation or it failed (the log says which).
extern "C" EMSCRIPTEN_KEEPALIVE char* deepvein_invoke(const char* inName, const char* inArgument) {
    const std::optional<std::string> result =
        dv::Page::Invoke(inName ? inName : "", inArgument ? inArgument : "");
    if (!result) return nullptr;
    char* text = static_cast<char*>(std::malloc(result->size() + 1));
    std::memcpy(text, result->c_str(), result->size() + 1);
    return text;
}
