/*
 * Answers calls that the page makes by name and passes them to the game or back to the page. Awake
 * registers the named operations and OnDestroy removes them, so they are answered only between the
 * two. Start stores the browser's user agent in GameCommon. Alerts, vibration and database removal
 * first ask WebPage for a page and, when there is none, log or do nothing. The device id and name
 * are read on first request and kept, while the iPhone guess is worked out afresh on each call.
 */
#include "game/shell/WebGLBridge.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Page.h"
#include "engine/render/Screen.h"
#include "game/common/CommonExtensions.h"
#include "game/common/GameCommon.h"
#include "game/data/GameDataManager.h"
#include "game/shell/AppManager.h"

namespace deepvein {
namespace {

constexpr const char* WEB_ONLY = "This script only works in WebGL builds";

// Null both when the platform has no page and when its page is not a web page, so callers need a
// single test.
dv::IPage* WebPage() {
    dv::IPage* page = dv::Page::Get();
    return page && page->IsWebPage() ? page : nullptr;
}

// The tolerance is one millionth of the larger value: for 460 that is 0.00046, so 460.0001 matches
// and 460.5 does not. The second bound keeps the tolerance above zero when both values are close
// to zero.
bool DpiMatches(float inValue, float inDpi) {
    const float scale = std::max(std::abs(inDpi), inValue);
    return std::abs(inValue - inDpi) < std::max(scale * 0.000001f, std::numeric_limits<float>::min() * 8);
}

// The names the page calls; the bridge answers them while it lives.
constexpr const char* OPERATIONS[] = {"WebGLBridge.Pause", "WebGLBridge.Resume", "WebGLBridge.ShowAlert",
                                      "WebGLBridge.GetDeviceId", "WebGLBridge.GetIPhoneModel"};

}  // namespace

void WebGLBridge::Awake() {
    SingletonMono::Awake();
    // The handlers capture this without owning it, so each name registered here must also stand in
    // OPERATIONS, or it would remain callable after the bridge is destroyed.
    dv::Page::Register("WebGLBridge.Pause", [this](const std::string&) {
        Pause();
        return std::string();
    });
    dv::Page::Register("WebGLBridge.Resume", [this](const std::string&) {
        Resume();
        return std::string();
    });
    dv::Page::Register("WebGLBridge.ShowAlert", [this](const std::string& inMessage) {
        ShowAlert(inMessage);
        return std::string();
    });
    dv::Page::Register("WebGLBridge.GetDeviceId", [this](const std::string&) { return GetDeviceId(); });
    dv::Page::Register("WebGLBridge.GetIPhoneModel", [this](const std::string&) { return GetIPhoneModel(); });
}

void WebGLBridge::Start() {
    Owner()->SetName(std::string(dv::TypeName<WebGLBridge>()));
    if (dv::IPage* page = WebPage()) {
        GameCommon::SetUserAgent(page->UserAgent());
    } else {
        dv::Log::Info(WEB_ONLY);
    }
    dv::Log::Info("UserAgent: " + GameCommon::UserAgent());
}

void WebGLBridge::OnDestroy() {
    for (const char* name : OPERATIONS) dv::Page::Unregister(name);
    SingletonMono::OnDestroy();
}

void WebGLBridge::Initialize() {
    dv::Log::Info("[WebGLBridge.Initialize]");
}

void WebGLBridge::Pause() {
    if (AppManager* app = AppManager::Instance()) app->Pause();
}

void WebGLBridge::Resume() {
    if (AppManager* app = AppManager::Instance()) app->Resume();
}

void WebGLBridge::ShowAlert(const std::string& inMessage) {
    if (dv::IPage* page = WebPage())
        page->Alert(inMessage);
    else
        dv::Log::Info(inMessage);
}

std::string WebGLBridge::GetDeviceId() {
    // An empty id counts as not fetched yet, so a platform that answers with an empty string is
    // asked again on the next call.
    if (CommonExtensions::IsNullOrEmpty(_deviceId)) _deviceId = GameCommon::DeviceUniqueIdentifier();
    return _deviceId;
}

std::string WebGLBridge::GetSystemDeviceName() {
    if (CommonExtensions::IsNullOrEmpty(_deviceName)) _deviceName = GameCommon::DeviceName();
    return _deviceName;
}

void WebGLBridge::TriggerHaptic(float /*inIntensity*/, float /*inDuration*/) {}

std::vector<int> WebGLBridge::LowIntensityPattern(int inDuration) {
    // Integer division drops the remainder: 23 gives 4 pulses and 5 gives one. The early return
    // also stops a negative duration from being cast to a huge unsigned size.
    if (inDuration <= 4) return {};
    return std::vector<int>(static_cast<std::size_t>(inDuration / 5), LOW_INTENSITY_PULSE);
}

void WebGLBridge::TriggerHapticLowIntensity(int inDuration) {
    GameDataManager* data = GameDataManager::Instance();
    // The tests run left to right, so GetUserData is read only once the manager and its
    // UserManager are known to exist.
    if (!data || !data->UserManager() || !data->GetUserData().IsVibration) return;
    TriggerHapticPattern(LowIntensityPattern(inDuration));
}

void WebGLBridge::TriggerHapticPattern(const std::vector<int>& inPattern) {
    if (dv::IPage* page = WebPage()) page->Vibrate(inPattern);
}

void WebGLBridge::DeleteAllDatabases() {
    if (dv::IPage* page = WebPage())
        page->DeleteDatabases();
    else
        dv::Log::Info("DeleteAllIndexedDBs is only available in WebGL builds");
}

std::string WebGLBridge::GetIPhoneModel() const {
    // The screen's dots per inch are not known to the engine: the phones' own density stands in.
    return IPhoneModelOf(dv::Application::DeviceModel(), dv::Application::Info().OperatingSystem,
                         dv::Screen::Width(), dv::Screen::Height(), 0);
}

std::string WebGLBridge::IPhoneModelOf(const std::string& inDeviceModel, const std::string& inOperatingSystem,
                                       int inWidth, int inHeight, float inDpi) {
    // The result is empty only if both texts fail, so a system text containing "iOS" is enough to
    // reach the table whatever the model says.
    if (inDeviceModel.find("iPhone") == std::string::npos &&
        inOperatingSystem.find("iOS") == std::string::npos)
        return "";
    struct Row {
        int Width;
        int Height;
        float Dpi;
        const char* Model;
    };
    // 414 x 896 tries 326 before 458.
    static constexpr Row ROWS[] = {
        {390, 844, 460, "iPhone 12 Pro / 13 Pro / 14 / 15 Pro"},
        {428, 926, 458, "iPhone 12 Pro Max / 13 Pro Max / 14 Plus / 15 Pro Max"},
        {375, 812, 458, "iPhone X / XS / 11 Pro"},
        {414, 896, 326, "iPhone XR / 11"},
        {414, 896, 458, "iPhone XS Max / 11 Pro Max"},
        {375, 667, 326, "iPhone 6 / 6S / 7 / 8 / SE (2nd generation)"},
        {414, 736, 401, "iPhone 6 Plus / 6S Plus / 7 Plus / 8 Plus"},
        {320, 568, 326, "iPhone 5 / 5S / 5C / SE (1st generation)"},
        {360, 780, 476, "iPhone 12 Mini / 13 Mini"},
    };
    // The first matching row wins. Width and height must be equal exactly and only the density has
    // a tolerance: 414 x 896 at 458 passes over the 326 row and takes the one after it.
    for (const Row& row : ROWS)
        if (row.Width == inWidth && row.Height == inHeight && DpiMatches(row.Dpi, inDpi)) return row.Model;
    return "Unknown iPhone Model";
}

}  // namespace deepvein
