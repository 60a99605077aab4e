/*
 * Moves text between the web page and the game in both directions. ParseUrl and ProcessCookies
 * turn the address query or the cookie text into a map and hand it to InvokeWebParametersEvent,
 * which raises one static event for its subscribers. Awake registers the operations the page can
 * call by name; OnDestroy removes them and empties the event. SaveData and LoadData share one
 * cipher key, because entries are stored under an enciphered name. NavigateTo accepts any platform
 * page, while the other page operations need a web page and otherwise log, return an empty result
 * or do nothing.
 */
#include "game/shell/WebGLNavigationBridge.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Page.h"
#include "game/assets/MD5Extention.h"
#include "game/data/GameDataManager.h"

namespace deepvein {
namespace {

constexpr const char* WEB_ONLY = "This script only works in WebGL builds";
constexpr const char* NO_STORAGE = "WebGL 빌드가 아닌 경우 localStorage를 사용할 수 없습니다.";

// A platform page that is not a web page also gives null, so one test in each caller covers both
// cases.
dv::IPage* WebPage() {
    dv::IPage* page = dv::Page::Get();
    return page && page->IsWebPage() ? page : nullptr;
}

// Gives 0 to 15 for a hex digit in either case, and -1 for another character: 'F' is lowered to
// 'f', then 5 + 10 = 15. The cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes outside ASCII can have.
int HexValue(char inDigit) {
    if (inDigit >= '0' && inDigit <= '9') return inDigit - '0';
    const int lower = std::tolower(static_cast<unsigned char>(inDigit));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// Percent-escapes decoded and "+" read as a space, as a browser's form encoding writes them; a
// broken escape stays as it is.
std::string UnescapeComponent(const std::string& inText) {
    std::string out;
    out.reserve(inText.size());
    for (std::size_t i = 0; i < inText.size(); ++i) {
        const char c = inText[i];
        // An escape needs two more characters after the percent sign, so "50%" or a final "%4"
        // falls through and is copied as it stands.
        if (c == '%' && i + 2 < inText.size()) {
            const int high = HexValue(inText[i + 1]);
            const int low = HexValue(inText[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%2B" gives 2 * 16 + 11 = 43, a plus sign. It is appended here and skips the
                // replacement below, so an escaped plus stays a plus while a bare one becomes a
                // space.
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += c == '+' ? ' ' : c;
    }
    return out;
}

// Strips spaces only, not tabs or line ends. For " b=2" the first kept position is 1 and the last
// is 3, so 3 characters remain. Text made of spaces alone has no such position and must return
// before the substr.
std::string Trim(std::string inText) {
    const auto first = inText.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return inText.substr(first, inText.find_last_not_of(' ') - first + 1);
}

// OnDestroy unregisters exactly these names, so a name added in Awake belongs here too: its
// handler captures this and must not run once the bridge is destroyed.
constexpr const char* OPERATIONS[] = {
    "WebGLNavigationBridge.ParseUrl", "WebGLNavigationBridge.ProcessCookies",
    "WebGLNavigationBridge.OnBackButtonPressed", "WebGLNavigationBridge.NavigateTo"};

}  // namespace

// The event is a function-local static, created on the first call and shared by the whole program,
// so handlers can subscribe before a bridge exists.
dv::Event<const WebParametersEventArgs&>& WebGLNavigationBridge::OnWebParametersReceived() {
    static dv::Event<const WebParametersEventArgs&> event;
    return event;
}

void WebGLNavigationBridge::Awake() {
    SingletonMono::Awake();
    dv::Page::Register("WebGLNavigationBridge.ParseUrl",
                       [this](const std::string&) { return std::string(ParseUrl() ? "true" : "false"); });
    dv::Page::Register("WebGLNavigationBridge.ProcessCookies", [this](const std::string&) {
        ProcessCookies();
        return std::string();
    });
    dv::Page::Register("WebGLNavigationBridge.OnBackButtonPressed", [this](const std::string& inAction) {
        OnBackButtonPressed(inAction);
        return std::string();
    });
    dv::Page::Register("WebGLNavigationBridge.NavigateTo", [this](const std::string& inUrl) {
        // The page passes only the address, so a call by name asks for a new tab with the history
        // kept.
        NavigateTo(inUrl, true, true);
        return std::string();
    });
}

void WebGLNavigationBridge::Start() {
    Owner()->SetName(std::string(dv::TypeName<WebGLNavigationBridge>()));
    if (!WebPage()) dv::Log::Info(WEB_ONLY);
}

void WebGLNavigationBridge::OnDestroy() {
    // The event outlives this object; without the clearing, old handlers would still be subscribed
    // when a later bridge raises it.
    OnWebParametersReceived().Clear();
    for (const char* name : OPERATIONS) dv::Page::Unregister(name);
    SingletonMono::OnDestroy();
}

void WebGLNavigationBridge::Initialize() {
    dv::Log::Info("[WebGLNavigationBridge.Initialize]");
}

bool WebGLNavigationBridge::ParseUrl() {
    dv::IPage* page = WebPage();
    if (!page) {
        dv::Log::Info(WEB_ONLY);
        return false;
    }
    const auto parameters = ParseQueryString(page->Query());
    InvokeWebParametersEvent(&parameters, ParameterSource::URL);
    // True means that there was a web page to read, not that parameters were found: an empty query
    // raises no event and still ends here.
    return true;
}

std::string WebGLNavigationBridge::GetURLParameterValue(const std::string& inKey) const {
    dv::IPage* page = WebPage();
    if (!page) return "";
    const auto parameters = ParseQueryString(page->Query());
    const auto found = parameters.find(inKey);
    return found == parameters.end() ? "" : found->second;
}

std::string WebGLNavigationBridge::GetPrevUrl() const {
    dv::IPage* page = WebPage();
    return page ? page->Referrer() : "";
}

void WebGLNavigationBridge::UseBrowserBackButton() {
    if (dv::IPage* page = WebPage()) page->KeepBackButton(true);
}

void WebGLNavigationBridge::ResetBackNav() {
    if (dv::IPage* page = WebPage()) page->KeepBackButton(false);
}

std::map<std::string, std::string> WebGLNavigationBridge::ParseQueryString(const std::string& inQueryString) {
    std::map<std::string, std::string> parameters;
    std::size_t start = 0;
    // The <= lets an empty query, or one ending in "&", yield a last empty piece, which has no "="
    // and is skipped. After the last piece start is size + 1, which ends the loop.
    while (start <= inQueryString.size()) {
        std::size_t end = inQueryString.find('&', start);
        if (end == std::string::npos) end = inQueryString.size();
        const std::string piece = inQueryString.substr(start, end - start);
        const std::size_t equals = piece.find('=');
        // "a=1" is kept and "a=" gives an empty value, while "a" and "a=b=c" are skipped. Only the
        // value is unescaped; the key is stored as written.
        if (equals != std::string::npos && piece.find('=', equals + 1) == std::string::npos)
            parameters[piece.substr(0, equals)] = UnescapeComponent(piece.substr(equals + 1));
        start = end + 1;
    }
    return parameters;
}

void WebGLNavigationBridge::InvokeWebParametersEvent(const std::map<std::string, std::string>* inParameters,
                                                     ParameterSource inSource) {
    auto& event = OnWebParametersReceived();
    if (!inParameters || inParameters->empty()) return;
    // What the page handed over, for the page's own tests and designers, listened to or not.
    if (dv::Trace::Enabled())
        dv::Trace::Emit("web_parameters", {{"source", inSource == ParameterSource::URL ? "url" : "cookie"},
                                           {"parameters", *inParameters}});
    if (event.Count() == 0) return;
    const WebParametersEventArgs args(*inParameters, inSource);
    // A std::exception from a handler is logged here and does not reach the caller, so ParseUrl
    // can still return true.
    try {
        event.Raise(args);
    } catch (const std::exception& e) {
        dv::Log::Error(fmt::format("Error in web parameters event handler: {}", e.what()));
    }
}

std::map<std::string, std::string> WebGLNavigationBridge::ReadAllCookies() const {
    dv::IPage* page = WebPage();
    if (!page) {
        dv::Log::Info("This function only works in WebGL builds");
        return {};
    }
    // The page's cookie text is "a=1; b=2".
    std::map<std::string, std::string> cookies;
    const std::string text = page->Cookies();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = Trim(text.substr(start, end - start));
        const std::size_t equals = piece.find('=');
        // Only the first "=" splits, unlike in ParseQueryString: "t=ab==" keeps the value "ab==".
        // A piece with nothing before the "=" is skipped.
        if (equals != std::string::npos && equals > 0)
            cookies[piece.substr(0, equals)] = UnescapeComponent(piece.substr(equals + 1));
        start = end + 1;
    }
    return cookies;
}

void WebGLNavigationBridge::ProcessCookies() {
    const auto cookies = ReadAllCookies();
    std::string text = "{";
    // The text starts as "{", so a length above 1 means a pair is already in and a comma is due:
    // "{a: 1, b: 2}".
    for (const auto& [key, value] : cookies) text += (text.size() > 1 ? ", " : "") + key + ": " + value;
    dv::Log::Info(fmt::format("[WebGLNavigationBridge.ProcessCookies]: {}", text + "}"));
    InvokeWebParametersEvent(&cookies, ParameterSource::Cookie);
}

void WebGLNavigationBridge::ClearCookies() {
    if (GameDataManager* data = GameDataManager::Instance()) data->DeleteAllData();
}

void WebGLNavigationBridge::NavigateTo(const std::string& inUrl, bool inOpenInNewTab, bool inKeepHistory) {
    dv::Log::Info(fmt::format("Navigate called: URL={}, NewTab={}, KeepHistory={}", inUrl,
                              inOpenInNewTab ? "True" : "False", inKeepHistory ? "True" : "False"));
    // Without a colon, find gives npos and the whole address becomes the scheme, which the test
    // below then refuses.
    std::string scheme = inUrl.substr(0, inUrl.find(':'));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (inUrl.find("://") != scheme.size() || (scheme != "http" && scheme != "https")) {
        dv::Log::Error("[WebGLNavigationBridge] Refused to open an address that is not http or https: " +
                       inUrl);
        return;
    }
    dv::IPage* page = dv::Page::Get();
    if (!page) {
        dv::Log::Warning("[WebGLNavigationBridge] This platform cannot open addresses");
        return;
    }
    page->OpenUrl(inUrl, inOpenInNewTab, inKeepHistory);
}

void WebGLNavigationBridge::OnBackButtonPressed(const std::string& inAction) {
    if (inAction == "Cancel")
        dv::Log::Info("Cancel.");
    else if (inAction == "Confirm")
        dv::Log::Info("Confirm");
}

void WebGLNavigationBridge::SaveData(const std::string& inKey, const std::string& inValue) {
    dv::IPage* page = WebPage();
    if (!page) {
        dv::Log::Warning(NO_STORAGE);
        return;
    }
    page->SetItem(MD5Extention::Encryption(inKey, STORAGE_KEY),
                  MD5Extention::Encryption(inValue, STORAGE_KEY));
}

// No value comes back in three cases: no web page, no entry under the name, or stored text on
// which Decryption throws a std::exception. Only the missing entry leaves no log line.
std::optional<std::string> WebGLNavigationBridge::LoadData(const std::string& inKey) {
    dv::IPage* page = WebPage();
    if (!page) {
        dv::Log::Warning(NO_STORAGE);
        return std::nullopt;
    }
    // The name is enciphered again to find the entry, so this works only while the cipher gives
    // the same text for the same name and key. Entries saved under another STORAGE_KEY would not
    // be found.
    const auto stored = page->GetItem(MD5Extention::Encryption(inKey, STORAGE_KEY));
    if (!stored) return std::nullopt;
    try {
        return MD5Extention::Decryption(*stored, STORAGE_KEY);
    } catch (const std::exception& e) {
        dv::Log::Error("[WebGLNavigationBridge] Error in LoadData: " + std::string(e.what()));
        return std::nullopt;
    }
}

}  // namespace deepvein
