/*
 * Exercises the two bridges between the game and the web page around it. WebGLNavigationBridge
 * turns the query and the cookies into parameter events, opens addresses and keeps enciphered
 * values in page storage; WebGLBridge handles alerts, vibration, iPhone models and the frame rate
 * of a hidden page. The fixture tests install a FakePage that records calls and a log sink that
 * keeps lines, and several compare the same call with and without a page. dv::Page::Invoke plays
 * the page's side, calling an operation of the game by its name.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Page.h"
#include "game/assets/MD5Extention.h"
#include "game/common/GameCommon.h"
#include "game/shell/WebGLBridge.h"
#include "game/shell/WebGLNavigationBridge.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

// A page that remembers what the game asked of it.
class FakePage final : public dv::IPage {
public:
    // The flag is what IsWebPage reports, so the same fake can also be a platform that opens
    // addresses without being a web page.
    explicit FakePage(bool inIsWeb) : _isWeb(inIsWeb) {}
    void OpenUrl(const std::string& inUrl, bool inNewTab, bool inKeepHistory) override {
        Opened.push_back(inUrl + (inNewTab ? " new" : " same") + (inKeepHistory ? " keep" : " replace"));
    }
    bool IsWebPage() const override { return _isWeb; }
    std::string UserAgent() const override { return "Mozilla/5.0 (iPhone) Mobile"; }
    std::string Query() const override { return QueryText; }
    std::string Cookies() const override { return CookieText; }
    void Vibrate(const std::vector<int>& inPattern) override { Vibrations.push_back(inPattern); }
    void Alert(const std::string& inMessage) override { Alerts.push_back(inMessage); }
    // A missing name gives nullopt, which keeps it apart from a stored empty text.
    std::optional<std::string> GetItem(const std::string& inKey) const override {
        const auto found = Items.find(inKey);
        return found == Items.end() ? std::nullopt : std::optional(found->second);
    }
    void SetItem(const std::string& inKey, const std::string& inValue) override { Items[inKey] = inValue; }

    // The two texts are input that a test fills in; the members after them collect what the game
    // sent to the page.
    std::string QueryText;
    std::string CookieText;
    std::vector<std::string> Opened;
    std::vector<std::vector<int>> Vibrations;
    std::vector<std::string> Alerts;
    std::map<std::string, std::string> Items;

private:
    bool _isWeb;
};

class LogCapture final : public dv::ILogSink {
public:
    // Only errors get the "E " mark. Every other level, warnings included, is kept as "I ".
    void Write(dv::ELogLevel inLevel, std::string_view inText) override {
        Lines.push_back(std::string(inLevel == dv::ELogLevel::Error ? "E " : "I ") + std::string(inText));
    }
    // Finds a part of a line, so a test may include the level mark or leave it out.
    bool Has(const std::string& inPart) const {
        for (const auto& line : Lines)
            if (line.find(inPart) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> Lines;
};

class WebBridgesTest : public dv::test::EngineTest {
protected:
    // Log is built by its member initializer before this body runs, so the sink already exists
    // here.
    WebBridgesTest() { dv::Log::AddSink(Log); }
    // The list of sinks and the user agent in GameCommon outlive the fixture, so both are put
    // back.
    ~WebBridgesTest() override {
        dv::Log::RemoveSink(Log);
        GameCommon::SetUserAgent(std::nullopt);
    }
    // dv::Page shares ownership of the page, so the returned reference stays good after the local
    // pointer is gone, for as long as this page is installed.
    FakePage& InstallPage(bool inIsWeb) {
        auto page = std::make_shared<FakePage>(inIsWeb);
        dv::Page::Set(page);
        return *page;
    }
    std::shared_ptr<LogCapture> Log = std::make_shared<LogCapture>();
};

TEST(WebNavigationQueryTest, KeepsOnlyKeyValuePiecesAndDecodesValues) {
    struct Case {
        const char* Query;
        std::map<std::string, std::string> Expected;
    };
    // A piece counts only if it splits at "=" into exactly two parts: "c" and "a=1=2" are dropped,
    // while "e=" and "=v" keep an empty value or name. Of two equal names the last wins. %E2%82%AC
    // becomes the three UTF-8 bytes of the euro sign, a cut-off "%2" stays as it is, and "+"
    // becomes a blank.
    const Case cases[] = {
        {"a=1&b=x%20y&c", {{"a", "1"}, {"b", "x y"}}},
        {"a=1=2&b=2", {{"b", "2"}}},
        {"k=1&k=2", {{"k", "2"}}},
        {"", {}},
        {"&&=v&e=", {{"", "v"}, {"e", ""}}},
        {"t=%E2%82%AC%2&u=a+b", {{"t", "\xE2\x82\xAC%2"}, {"u", "a b"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebGLNavigationBridge::ParseQueryString(c.Query), c.Expected) << c.Query;
}

TEST(WebBridgeHapticTest, OnePulseOfFivePerWholeFive) {
    // 12 holds two whole fives, so two pulses of 5 and the remaining 2 is dropped. Below 5,
    // negative numbers included, the pattern is empty.
    EXPECT_EQ(WebGLBridge::LowIntensityPattern(12), (std::vector<int>{5, 5}));
    EXPECT_EQ(WebGLBridge::LowIntensityPattern(5), (std::vector<int>{5}));
    EXPECT_TRUE(WebGLBridge::LowIntensityPattern(4).empty());
    EXPECT_TRUE(WebGLBridge::LowIntensityPattern(-10).empty());
}

TEST(WebBridgeIPhoneTest, ModelFromScreenSizeAndDensity) {
    struct Case {
        const char* Model;
        const char* System;
        int Width;
        int Height;
        float Dpi;
        const char* Expected;
    };
    // Either the model or the system text can mark an iPhone; the Pixel has neither and gives an
    // empty string, not the unknown text. The size alone does not decide: 414x896 is an XR at 326
    // dpi and an XS Max at 458, and 390x844 at 458 instead of 460 is unknown, whatever the model
    // text says.
    const Case cases[] = {
        {"iPhone13,3", "", 390, 844, 460, "iPhone 12 Pro / 13 Pro / 14 / 15 Pro"},
        {"iPhone13,3", "", 390, 844, 458, "Unknown iPhone Model"},
        {"", "iOS 17.1", 414, 896, 326, "iPhone XR / 11"},
        {"", "iOS 17.1", 414, 896, 458, "iPhone XS Max / 11 Pro Max"},
        {"iPhone", "", 360, 780, 476, "iPhone 12 Mini / 13 Mini"},
        {"iPhone", "", 1080, 1920, 460, "Unknown iPhone Model"},
        {"Pixel 7", "Android 14", 390, 844, 460, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebGLBridge::IPhoneModelOf(c.Model, c.System, c.Width, c.Height, c.Dpi), c.Expected)
            << c.Model << c.System << " " << c.Width << "x" << c.Height << " " << c.Dpi;
}

TEST_F(WebBridgesTest, ParametersReachEveryHandlerAsACopyAndAHandlerErrorIsLogged) {
    std::vector<std::string> seen;
    auto& event = WebGLNavigationBridge::OnWebParametersReceived();
    event.Add([&](const WebParametersEventArgs& inArgs) {
        seen.push_back(inArgs.GetValue("seed", "none") +
                       (inArgs.Source == ParameterSource::URL ? " url" : " cookie"));
    });
    // This exception must end in the log and not reach the caller of InvokeWebParametersEvent.
    event.Add([](const WebParametersEventArgs&) { throw std::runtime_error("bad handler"); });

    std::map<std::string, std::string> parameters{{"seed", "7"}};
    WebGLNavigationBridge::InvokeWebParametersEvent(&parameters, ParameterSource::URL);
    // Neither an empty map nor a null pointer raises the event, so seen keeps its single entry
    // from the first call.
    parameters.clear();
    WebGLNavigationBridge::InvokeWebParametersEvent(&parameters, ParameterSource::URL);
    WebGLNavigationBridge::InvokeWebParametersEvent(nullptr, ParameterSource::Cookie);

    EXPECT_EQ(seen, std::vector<std::string>{"7 url"});
    EXPECT_TRUE(Log->Has("E Error in web parameters event handler: bad handler"));
    // The event is static and its first handler refers to the local seen, so it has to be emptied
    // before this test returns.
    event.Clear();
}

TEST_F(WebBridgesTest, PageParametersAndCookiesReachTheEventOnlyInAPage) {
    std::vector<WebParametersEventArgs> seen;
    WebGLNavigationBridge* bridge = WebGLNavigationBridge::Instance();
    WebGLNavigationBridge::OnWebParametersReceived().Add(
        [&](const WebParametersEventArgs& inArgs) { seen.push_back(inArgs); });
    Frames(1);

    // No page is installed yet: both reads come back without a result and no event goes out.
    EXPECT_FALSE(bridge->ParseUrl());
    EXPECT_TRUE(bridge->ReadAllCookies().empty());
    EXPECT_TRUE(seen.empty());

    FakePage& page = InstallPage(true);
    page.QueryText = "autoplay=1&scene=InGameScene";
    page.CookieText = "token=abc; theme=dark%20blue";
    // Operations answer the page in text, so success is the string "true".
    EXPECT_EQ(dv::Page::Invoke("WebGLNavigationBridge.ParseUrl", ""), "true");
    dv::Page::Invoke("WebGLNavigationBridge.ProcessCookies", "");

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Source, ParameterSource::URL);
    EXPECT_EQ(seen[0].GetValue("scene"), "InGameScene");
    EXPECT_TRUE(seen[0].HasKey("autoplay"));
    EXPECT_EQ(seen[1].Source, ParameterSource::Cookie);
    // The value is decoded, and the blank after the semicolon does not become part of the name
    // "theme".
    EXPECT_EQ(seen[1].GetValue("theme"), "dark blue");
    EXPECT_EQ(bridge->GetURLParameterValue("autoplay"), "1");
    // The cookie text has token first, but the log lists the names in sorted order.
    EXPECT_TRUE(Log->Has("[WebGLNavigationBridge.ProcessCookies]: {theme: dark blue, token: abc}"));

    // A bridge that goes takes its listeners and its page operations with it.
    dv::SceneObject::Destroy(bridge->Owner());
    Frames(1);
    EXPECT_EQ(WebGLNavigationBridge::OnWebParametersReceived().Count(), 0u);
    // nullopt means that no operation of this name is registered any more, as opposed to one that
    // answered.
    EXPECT_EQ(dv::Page::Invoke("WebGLNavigationBridge.ParseUrl", ""), std::nullopt);
}

TEST_F(WebBridgesTest, NavigationOpensOnlyHttpAndHttpsAddresses) {
    FakePage& page = InstallPage(false);
    WebGLNavigationBridge* bridge = WebGLNavigationBridge::Instance();
    for (const char* url :
         {"https://example.org/a?b=1", "HTTP://example.org", "javascript:alert(1)", "file:///etc/passwd",
          "http:/example.org", "xhttps://example.org", "", "; rm -rf ~"})
        bridge->NavigateTo(url, true, false);

    EXPECT_EQ(page.Opened, (std::vector<std::string>{"https://example.org/a?b=1 new replace",
                                                     "HTTP://example.org new replace"}));
    EXPECT_TRUE(Log->Has("Navigate called: URL=https://example.org/a?b=1, NewTab=True, KeepHistory=False"));
    EXPECT_TRUE(
        Log->Has("E [WebGLNavigationBridge] Refused to open an address that is not http or https: "
                 "javascript:alert(1)"));
}

TEST_F(WebBridgesTest, PageStorageKeepsNamesAndValuesEnciphered) {
    WebGLNavigationBridge* bridge = WebGLNavigationBridge::Instance();
    bridge->SaveData("best", "42");
    // Without a page there is no storage: the save above kept nothing, and both calls return
    // normally, with a log line that names localStorage.
    EXPECT_EQ(bridge->LoadData("best"), std::nullopt);
    EXPECT_TRUE(Log->Has("localStorage"));

    FakePage& page = InstallPage(true);
    bridge->SaveData("best", "42");
    ASSERT_EQ(page.Items.size(), 1u);
    const auto& [name, value] = *page.Items.begin();
    // The same name must always encipher to the same text, or LoadData could not find the entry
    // again.
    EXPECT_EQ(name, MD5Extention::Encryption("best", WebGLNavigationBridge::STORAGE_KEY));
    EXPECT_EQ(value.find("42"), std::string::npos);
    // The round trip starts from the plain name, so it covers the enciphering of the name as well
    // as the value.
    EXPECT_EQ(bridge->LoadData("best"), "42");
    EXPECT_EQ(bridge->LoadData("missing"), std::nullopt);

    // A value the cipher cannot read (another key, a hand edit) is an error, not a crash.
    page.Items[name] = "not base64 !!";
    EXPECT_EQ(bridge->LoadData("best"), std::nullopt);
    EXPECT_TRUE(Log->Has("E [WebGLNavigationBridge] Error in LoadData"));
}

TEST_F(WebBridgesTest, DeviceSideGoesToThePageOnlyInAPage) {
    WebGLBridge* bridge = WebGLBridge::Instance();
    Frames(1);
    EXPECT_TRUE(Log->Has("I This script only works in WebGL builds"));
    // Without a page the alert text goes to the log instead, and the vibration has nowhere to go.
    bridge->ShowAlert("hello");
    bridge->TriggerHapticPattern({5, 5});
    EXPECT_TRUE(Log->Has("I hello"));

    FakePage& page = InstallPage(true);
    bridge->ShowAlert("hello");
    bridge->TriggerHapticPattern({5, 5});
    // One entry in each list shows that the calls made before the page was installed were not
    // saved up for it.
    EXPECT_EQ(page.Alerts, std::vector<std::string>{"hello"});
    EXPECT_EQ(page.Vibrations, (std::vector<std::vector<int>>{{5, 5}}));
}

TEST_F(WebBridgesTest, PageHiddenAndShownSlowsAndRestoresTheFrameRate) {
    InstallPage(true);
    // Made only so that its page operations get registered; the pointer itself is not needed.
    WebGLBridge::Instance();
    // Set explicitly, so that the slower rate after Pause is a real change and Resume has a known
    // rate to return to.
    dv::Application::SetTargetFrameRate(GameCommon::DEFAULT_FRAME_RATE);
    dv::Page::Invoke("WebGLBridge.Pause", "");
    EXPECT_EQ(dv::Application::TargetFrameRate(), GameCommon::PAUSE_FRAME_RATE);
    dv::Page::Invoke("WebGLBridge.Resume", "");
    EXPECT_EQ(dv::Application::TargetFrameRate(), GameCommon::DEFAULT_FRAME_RATE);
    EXPECT_EQ(dv::Page::Invoke("WebGLBridge.NoSuchThing", ""), std::nullopt);
}

}  // namespace
}  // namespace deepvein
