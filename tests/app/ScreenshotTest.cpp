// Headless runs of the sandbox as CI looks at them: a real picture is written
// without any display, the script's clicks reach the button, and a headless run
// without a screenshot never touches the video system.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/app/ProcessRunner.h"

namespace dv::test {
namespace {

using nlohmann::json;

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() : Dir(MakeTempDir("screenshot")) {
        // As on a CI machine: no display and no driver chosen.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }
    ~ScreenshotTest() override { std::filesystem::remove_all(Dir); }

    ProcessResult Run(std::vector<std::string> inArgs) {
        inArgs.insert(inArgs.begin(), {"--data-dir", Dir + "/data"});
        return RunProcess(DEEPVEIN_EXE, inArgs);
    }
    std::string Dir;
};

/// Colours of a decoded picture, quantised to 4 bits a channel, with the count of the commonest.
struct Palette {
    int Width = 0, Height = 0;
    std::size_t Distinct = 0;
    double CommonestShare = 1;
};

Palette Inspect(const std::string& inPng) {
    Palette p;
    SDL_Surface* loaded = IMG_Load(inPng.c_str());
    if (!loaded) return p;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return p;
    p.Width = rgba->w;
    p.Height = rgba->h;
    std::map<std::uint32_t, std::size_t> counts;
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* px = bytes + y * rgba->pitch + x * 4;
            ++counts[(px[0] >> 4) << 8 | (px[1] >> 4) << 4 | (px[2] >> 4)];
        }
    SDL_FreeSurface(rgba);
    std::size_t top = 0;
    for (auto& [colour, n] : counts) top = std::max(top, n);
    p.Distinct = counts.size();
    p.CommonestShare = static_cast<double>(top) / (static_cast<double>(p.Width) * p.Height);
    return p;
}

TEST_F(ScreenshotTest, TwoScriptedClicksRaiseTheCounterAndThePictureShowsTheScene) {
    const std::string script = Dir + "/clicks.txt";
    const std::string trace = Dir + "/trace.jsonl";
    const std::string png = Dir + "/sandbox.png";
    // The button sits at the bottom centre of the 540 x 960 screen (origin bottom left).
    WriteTextFile(script, "0.5 click 270 75\n1.0 click 270 75\n");
    auto r = Run({"--headless", "--scene", "Sandbox", "--script", script, "--screenshot", png, "--at", "2",
                  "--trace", trace});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const auto counters = TraceEvents(trace, "counter");
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters.back()["value"], 2);
    const auto shots = TraceEvents(trace, "screenshot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0]["t"].get<double>(), 2.0, 1e-6);

    const Palette p = Inspect(png);
    EXPECT_EQ(p.Width, 540);
    EXPECT_EQ(p.Height, 960);
    // Rock, miners, ore in six colours, panels and text: far from one flat colour.
    EXPECT_GT(p.Distinct, 200u);
    EXPECT_LT(p.CommonestShare, 0.5);
}

TEST_F(ScreenshotTest, TheUiKitShowsItsToastAndAGreyedHireButtonQueuesAnother) {
    const std::string script = Dir + "/hire.txt";
    const std::string trace = Dir + "/trace.jsonl";
    const std::string png = Dir + "/uikit.png";
    // The greyed hire button of the second panel, top right (origin bottom left).
    WriteTextFile(script, "0.5 click 395 790\n");
    auto r = Run({"--headless", "--scene", "UiKit", "--seconds", "3.5", "--script", script, "--screenshot",
                  png, "--at", "1", "--trace", trace});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const auto toasts = TraceEvents(trace, "toast");
    ASSERT_EQ(toasts.size(), 2u) << "the scene's own toast, then the one the press queued behind it";
    EXPECT_EQ(toasts[0]["title"], toasts[1]["title"]);
    EXPECT_GT(toasts[1]["t"].get<double>(), 2.0) << "shown only once the first one ended";

    const Palette p = Inspect(png);
    EXPECT_EQ(p.Width, 540);
    EXPECT_GT(p.Distinct, 150u);
    EXPECT_LT(p.CommonestShare, 0.5);
}

TEST_F(ScreenshotTest, WithoutAScreenshotAHeadlessRunLeavesTheVideoSystemAlone) {
    // A display that does not exist: opening anything on it would fail the run.
    setenv("DISPLAY", ":9999", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const std::string report = Dir + "/report.json";
    auto r = Run({"--headless", "--scene", "Sandbox", "--seconds", "1", "--report", report});
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    std::ifstream in(report);
    const json j = json::parse(in);
    EXPECT_TRUE(j["errors"].empty()) << j["errors"].dump();
}

TEST_F(ScreenshotTest, ScreenshotRunsThatCannotDeliverSaySo) {
    struct Case {
        std::vector<std::string> Args;
        int ExitCode;
        const char* Message;
    };
    const std::string png = Dir + "/x.png";
    const std::string quitEarly = Dir + "/quit.txt";
    WriteTextFile(quitEarly, "0.5 quit\n");
    const Case cases[] = {
        {{"--headless", "--screenshot", png}, 2, "--at goes with --screenshot or --ui-dump"},
        {{"--headless", "--at", "1"}, 2, "--at goes with --screenshot or --ui-dump"},
        {{"--headless", "--seconds", "1", "--screenshot", png, "--at", "3"},
         2,
         "--at is after the end of the run"},
        {{"--headless", "--screenshot", png, "--at", "-1"}, 2, "--at expects a time of zero or more seconds"},
        {{"--headless", "--scene", "Sandbox", "--script", quitEarly, "--screenshot", png, "--at", "2"},
         1,
         "the run ended before the screenshot time"},
        {{"--headless", "--scene", "Sandbox", "--screenshot", Dir + "/no/such/folder/x.png", "--at", "0.1"},
         1,
         "cannot write"},
        {{"--headless", "--ui-dump", Dir + "/x.json"}, 2, "--at goes with --screenshot or --ui-dump"},
        {{"--headless", "--screenshot", png, "--ui-dump", png, "--at", "1"}, 2, "name the same file"},
        {{"--headless", "--scene", "Sandbox", "--ui-dump", Dir + "/no/such/folder/x.json", "--at", "0.1"},
         1,
         "cannot write the interface dump"},
        {{"--headless", "--scene", "Sandbox", "--script", quitEarly, "--ui-dump", Dir + "/x.json", "--at",
          "2"},
         1,
         "the run ended before the interface dump time"},
    };
    for (const auto& c : cases) {
        auto r = Run(c.Args);
        EXPECT_EQ(r.ExitCode, c.ExitCode) << c.Message << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(png));
    EXPECT_FALSE(std::filesystem::exists(Dir + "/x.json"));
}

TEST_F(ScreenshotTest, ScreenSizesAreReadWholeAndInRange) {
    for (const char* bad :
         {"540", "540x", "x960", "540x960x2", "63x960", "540x8193", "-540x960", "540X960", " 540x960"}) {
        auto r = Run({"--headless", "--seconds", "1", "--size", bad});
        EXPECT_EQ(r.ExitCode, 2) << bad;
        EXPECT_NE(r.Err.find("--size expects WIDTHxHEIGHT, each 64 to 8192 pixels"), std::string::npos)
            << r.Err;
    }
}

// The dump of one frame at two screen sizes: the same elements, each twice as large on the screen
// twice as large, and the picture taken with it of the same size.
TEST_F(ScreenshotTest, TheInterfaceDumpFollowsTheScreenSize) {
    auto dumpAt = [this](const std::string& inSize) {
        std::filesystem::remove_all(Dir + "/data");
        const std::string file = Dir + "/" + inSize + ".json", png = Dir + "/" + inSize + ".png";
        auto r = Run({"--headless", "--scene", "InGameScene", "--seed", "7", "--now", "2026-12-30T10:00:00Z",
                      "--size", inSize, "--ui-dump", file, "--screenshot", png, "--at", "3"});
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_EQ(Inspect(png).Width, std::stoi(inSize));
        std::ifstream in(file);
        return json::parse(in);
    };
    const json small = dumpAt("540x960"), large = dumpAt("1080x1920");
    EXPECT_EQ(small["width"], 540);
    EXPECT_EQ(large["height"], 1920);
    ASSERT_EQ(small["elements"].size(), large["elements"].size());
    ASSERT_GT(small["elements"].size(), 10u);
    int texts = 0;
    for (std::size_t i = 0; i < small["elements"].size(); ++i) {
        const json& a = small["elements"][i];
        const json& b = large["elements"][i];
        ASSERT_EQ(a["path"], b["path"]);
        EXPECT_EQ(a["tappable"], b["tappable"]) << a["path"];
        EXPECT_NEAR(b["rect"][2].get<double>(), 2 * a["rect"][2].get<double>(), 0.1) << a["path"];
        if (a["kind"] != "text") continue;
        ++texts;
        EXPECT_EQ(a["text"], b["text"]);
        EXPECT_NEAR(b["font_px"].get<double>(), 2 * a["font_px"].get<double>(), 1.01) << a["path"];
        EXPECT_TRUE(a["behind"].is_string()) << a["path"];
    }
    EXPECT_GT(texts, 5);
}

// The README's pictures of the mine: the script that makes them, run afresh, gives pictures
// that are not blank and traces that show what the pictures are said to show.
TEST_F(ScreenshotTest, TheMineScreenshotScriptPicturesWhatItsRunsDid) {
    const std::string out = Dir + "/shots";
    auto r = RunProcess("/bin/sh",
                        {std::string(DEEPVEIN_SOURCE_DIR) + "/tools/screenshots.sh", DEEPVEIN_EXE, out});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    for (const std::string name : {"new_mine", "five_shafts", "grown_mine", "toast", "toast_ko"}) {
        const Palette p = Inspect(out + "/" + name + ".png");
        EXPECT_EQ(p.Width, 540) << name;
        EXPECT_GT(p.Distinct, 200u) << name;
        EXPECT_LT(p.CommonestShare, 0.5) << name;
        ASSERT_EQ(TraceEvents(out + "/" + name + ".jsonl", "screenshot").size(), 1u) << name;
        // The committed picture is one of these, not a blank or stale stand-in.
        const Palette committed =
            Inspect(std::string(DEEPVEIN_SOURCE_DIR) + "/docs/screenshots/" + name + ".png");
        EXPECT_GT(committed.Distinct, 200u) << name;
    }
    const std::string fresh = out + "/new_mine.jsonl";
    EXPECT_TRUE(TraceEvents(fresh, "buy_shaft").empty());
    EXPECT_TRUE(TraceEvents(fresh, "hire").empty());
    EXPECT_FALSE(TraceEvents(fresh, "miner_state").empty()) << "the crews were tapped";

    const std::string five = out + "/five_shafts.jsonl";
    const double shotAt = TraceEvents(five, "screenshot").at(0)["t"];
    ASSERT_EQ(TraceEvents(five, "buy_shaft").size(), 4u);
    EXPECT_EQ(TraceEvents(five, "buy_shaft").back()["step"], 5);
    EXPECT_EQ(TraceEvents(five, "hire").size(), 7u) << "five shafts, the elevator and the warehouse";
    EXPECT_EQ(TraceEvents(five, "activate").size(), 4u);
    bool opened = false;
    for (const auto& e : TraceEvents(five, "reward_box"))
        opened |= e["opened"] == true && e["t"].get<double>() < shotAt;
    EXPECT_TRUE(opened) << "the reward box opens before the picture";

    // A picture made now and the one committed: a phone-sized frame with the screen's detail.
    const auto ExpectScreenPicture = [&out](const std::string& inName) {
        const Palette made = Inspect(out + "/" + inName + ".png");
        EXPECT_EQ(made.Width, 540) << inName;
        EXPECT_GT(made.Distinct, 100u) << inName;
        EXPECT_GT(Inspect(std::string(DEEPVEIN_SOURCE_DIR) + "/docs/screenshots/" + inName + ".png").Distinct,
                  100u)
            << inName;
    };

    // The shell's pictures: each shows what its run had reached when it was taken.
    for (const std::string name :
         {"start_curtain", "curtain_fade", "title", "alert", "exit_question", "offline_earnings"}) {
        ExpectScreenPicture(name);
    }
    auto before = [this, &out](const std::string& inName, const std::string& inEvent) {
        const auto shots = TraceEvents(out + "/" + inName + ".jsonl", "screenshot");
        if (shots.empty()) return std::size_t{0};
        std::size_t n = 0;
        for (const auto& e : TraceEvents(out + "/" + inName + ".jsonl", inEvent))
            n += e["t"] <= shots.at(0)["t"] ? 1u : 0u;
        return n;
    };
    // Popups of a kind opened, or closed, before the picture: a new player's mine greets them with
    // how to play, which each mine run closes before it pictures what it came for.
    auto popups = [this, &out](const std::string& inName, const std::string& inKind, bool inClosed) {
        const auto shots = TraceEvents(out + "/" + inName + ".jsonl", "screenshot");
        std::size_t n = 0;
        for (const auto& e : TraceEvents(out + "/" + inName + ".jsonl", "popup"))
            n += !shots.empty() && e["t"] <= shots.at(0)["t"] && e["kind"] == inKind &&
                         e.contains("closed") == inClosed
                     ? 1u
                     : 0u;
        return n;
    };
    for (const std::string name : {"new_mine", "five_shafts", "grown_mine", "toast", "toast_ko"}) {
        EXPECT_EQ(popups(name, "HowToPlayPopup", false), 1u) << name;
        EXPECT_EQ(popups(name, "HowToPlayPopup", true), 1u) << name << ": the mine is pictured without it";
    }
    EXPECT_GT(before("start_curtain", "loading"), 0u);
    EXPECT_EQ(before("start_curtain", "scene"), 1u) << "still the start scene";
    EXPECT_EQ(before("title", "scene"), 2u) << "the start scene, then the title";
    EXPECT_EQ(before("alert", "popup"), 1u);
    EXPECT_EQ(TraceEvents(out + "/alert.jsonl", "popup").at(0)["title"], "ERROR");
    EXPECT_EQ(popups("exit_question", "HowToPlayPopup", true), 1u);
    EXPECT_EQ(popups("exit_question", "confirm", false), 1u);
    EXPECT_EQ(popups("exit_question", "confirm", true), 0u) << "the question is on screen";
    EXPECT_EQ(before("exit_question", "popup"), 3u) << "how to play opened and closed, then the question";
    EXPECT_EQ(before("offline_earnings", "offline_earnings"), 1u);
    EXPECT_EQ(before("offline_earnings", "popup"), 1u);

    const std::string grown = out + "/grown_mine.jsonl";
    EXPECT_EQ(TraceEvents(grown, "buy_shaft").size(), 29u) << "30 shafts";
    EXPECT_EQ(TraceEvents(grown, "hire").size(), 32u) << "every facility with its foreman";

    // The same toast, the second time on a Korean phone.
    const auto korean = TraceEvents(out + "/toast_ko.jsonl", "toast");
    ASSERT_EQ(korean.size(), 1u);
    EXPECT_EQ(korean[0]["title"], "골드 부족");

    // The settings screen in each language: the language was set, then the screen opened, before the picture.
    for (const std::string lang : {"en", "ko", "ja", "pt"}) {
        const std::string name = "settings_" + lang;
        ExpectScreenPicture(name);
        const auto settings = TraceEvents(out + "/" + name + ".jsonl", "settings");
        ASSERT_EQ(settings.size(), 1u) << name;
        EXPECT_EQ(settings[0]["value"], lang);
        EXPECT_EQ(popups(name, "SettingsPopup", false), 1u) << name;
        EXPECT_EQ(popups(name, "HowToPlayPopup", true), 1u) << name << ": the greeting closed first";
        EXPECT_EQ(before(name, "popup"), 3u) << name;
    }

    // The overview of a mine run by foremen, pictured while it is open.
    for (const std::string name : {"overview_en", "overview_ko"}) {
        ExpectScreenPicture(name);
        EXPECT_EQ(popups(name, "MineOverviewPopup", false), 1u) << name;
        EXPECT_EQ(popups(name, "HowToPlayPopup", true), 1u) << name << ": the greeting closed first";
        EXPECT_EQ(before(name, "popup"), 3u) << name;
        EXPECT_EQ(TraceEvents(out + "/" + name + ".jsonl", "hire").size(), 5u) << name;
    }

    // How to play in each language, on the page its script turned to (0, 2, 4, 5).
    const std::vector<std::pair<std::string, int>> helpPages{{"en", 0}, {"ko", 2}, {"ja", 4}, {"pt", 5}};
    for (const auto& [lang, page] : helpPages) {
        const std::string name = "help_" + lang;
        ExpectScreenPicture(name);
        // The greeting closed, then the pages opened again from the top bar.
        EXPECT_EQ(popups(name, "HowToPlayPopup", false), 2u) << name;
        EXPECT_EQ(popups(name, "HowToPlayPopup", true), 1u) << name;
        const auto pages = TraceEvents(out + "/" + name + ".jsonl", "page");
        EXPECT_EQ(pages.empty() ? 0 : pages.back()["index"].get<int>(), page) << name;
    }

    const auto toasts = TraceEvents(out + "/toast.jsonl", "toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_LT(toasts[0]["t"].get<double>(),
              TraceEvents(out + "/toast.jsonl", "screenshot").at(0)["t"].get<double>());
}

}  // namespace
}  // namespace dv::test
