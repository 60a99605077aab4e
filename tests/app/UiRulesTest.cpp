// The mine as a player reads it, held over the interface dump of the real game: a new mine, five
// shafts with foremen and a grown mine of 30, each on a small and a large phone. Every text is
// large enough, stands out from what it is drawn on, and keeps clear of the others, the screen's
// edges and its panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProcessRunner.h"

namespace dv::test {
namespace {

using nlohmann::json;

// The readable minimum at 540 x 960 and the size from which text counts as large, in pixels.
constexpr double MIN_TEXT_PX = 12;
constexpr double LARGE_TEXT_PX = 18;
constexpr double MIN_CONTRAST = 4.5;
constexpr double MIN_LARGE_CONTRAST = 3;

struct Rgb {
    double R, G, B;
};
Rgb ParseColor(const std::string& inHex, double* outAlpha = nullptr) {
    auto channel = [&](std::size_t i) { return std::stoi(inHex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0; };
    if (outAlpha) *outAlpha = inHex.size() >= 9 ? channel(3) : 1.0;
    return {channel(0), channel(1), channel(2)};
}
// WCAG 2 relative luminance and contrast ratio.
double Luminance(Rgb inC) {
    auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(inC.R) + 0.7152 * lin(inC.G) + 0.0722 * lin(inC.B);
}
double Contrast(Rgb inA, Rgb inB) {
    const double a = Luminance(inA), b = Luminance(inB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Box {
    double X, Y, W, H;
    bool Overlaps(const Box& o, double inSlack) const {
        return X + inSlack < o.X + o.W && o.X + inSlack < X + W && Y + inSlack < o.Y + o.H &&
               o.Y + inSlack < Y + H;
    }
    bool Inside(const Box& o, double inSlack) const {
        return X >= o.X - inSlack && Y >= o.Y - inSlack && X + W <= o.X + o.W + inSlack &&
               Y + H <= o.Y + o.H + inSlack;
    }
};
Box BoxOf(const json& inRect) {
    return {inRect[0], inRect[1], inRect[2], inRect[3]};
}

std::string Describe(const json& inText) {
    return "'" + inText["text"].get<std::string>() + "' (" + inText["path"].get<std::string>() + ")";
}

struct Fixture {
    const char* Name;
    const char* Script;  // under tools/mine_scripts
    double At;
    const char* Screen = "";  // the popup judged over the mine, or "" for the mine itself
};
struct Case {
    Fixture Mine;
    int Width, Height;
    const char* Language = "";  // the device's (LANG), for a run whose texts are translated
};
std::string CaseName(const ::testing::TestParamInfo<Case>& inInfo) {
    return std::string(inInfo.param.Mine.Name) + "_" + std::to_string(inInfo.param.Width) + "x" +
           std::to_string(inInfo.param.Height) +
           (*inInfo.param.Language ? std::string("_") + std::string(inInfo.param.Language).substr(0, 2) : "");
}

class UiRulesTest : public ::testing::TestWithParam<Case> {
protected:
    UiRulesTest() : Dir(MakeTempDir("ui-rules")) {}
    ~UiRulesTest() override { std::filesystem::remove_all(Dir); }

    // The dump of the mine's frame at the case's time and size; one run serves the three rules.
    json Dump() {
        const Case& c = GetParam();
        static std::map<std::string, json> made;
        const std::string key = std::string(c.Mine.Name) + std::to_string(c.Width) + c.Language;
        if (auto it = made.find(key); it != made.end()) return it->second;
        const std::string file = Dir + "/dump.json";
        auto r = RunProcess("/usr/bin/env",
                            {std::string("LANG=") + (*c.Language ? c.Language : "C.UTF-8"), DEEPVEIN_EXE,
                             "--headless", "--scene", "InGameScene", "--data-dir", Dir + "/data", "--seed",
                             "7", "--now", "2026-12-30T10:00:00Z", "--script",
                             std::string(DEEPVEIN_SOURCE_DIR) + "/tools/mine_scripts/" + c.Mine.Script,
                             "--size", std::to_string(c.Width) + "x" + std::to_string(c.Height), "--ui-dump",
                             file, "--at", std::to_string(c.Mine.At)});
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        std::ifstream in(file);
        json j = json::parse(in, nullptr, false);
        EXPECT_FALSE(j.is_discarded());
        if (r.ExitCode == 0 && !j.is_discarded()) made[key] = j;
        return j;
    }
    // Texts of the dump; the scale is the screen's against the small phone. Over a screen, its own
    // texts: the mine lies dimmed under its window, as a backdrop the player does not read.
    std::vector<json> Texts(const json& inDump, double& outScale) {
        outScale = std::min(inDump["width"].get<double>() / 540, inDump["height"].get<double>() / 960);
        std::vector<json> texts;
        for (const json& e : inDump["elements"])
            if (e["kind"] == "text" && e["path"].get<std::string>().starts_with(ScreenPath()))
                texts.push_back(e);
        // A screen holds fewer texts than the mine: how to play shows one page at a time.
        EXPECT_GT(texts.size(), *GetParam().Mine.Screen ? 4u : 8u);
        return texts;
    }
    static std::string ScreenPath() {
        const char* screen = GetParam().Mine.Screen;
        return *screen ? std::string("[SINGLETON] PopupManager/") + screen + "/" : "";
    }
    std::string Dir;
};

TEST_P(UiRulesTest, EveryTextIsLargeEnoughAndTheGoldCounterLargest) {
    double scale = 1;
    const std::vector<json> texts = Texts(Dump(), scale);
    double gold = 0, largestOther = 0;
    for (const json& t : texts) {
        const double px = t["font_px"];
        EXPECT_GE(px + 0.01, MIN_TEXT_PX * scale) << Describe(t) << " is " << px << " px";
        if (t["path"] == "HUD/Gold Bar/Gold")
            gold = px;
        else
            largestOther = std::max(largestOther, px);
    }
    if (*GetParam().Mine.Screen) return;  // dimmed under a screen, the counter is not judged
    EXPECT_GE(gold, 24 * scale) << "the gold counter";
    EXPECT_GT(gold, largestOther) << "the gold counter stands above every other text";
}

TEST_P(UiRulesTest, EveryTextStandsOutFromWhatItIsDrawnOn) {
    double scale = 1;
    for (const json& t : Texts(Dump(), scale)) {
        ASSERT_TRUE(t["behind"].is_string()) << Describe(t);
        double alpha = 1;
        const Rgb ink = ParseColor(t["color"], &alpha), behind = ParseColor(t["behind"]);
        // What shows is the text's colour over the backdrop by its alpha.
        const Rgb seen{ink.R * alpha + behind.R * (1 - alpha), ink.G * alpha + behind.G * (1 - alpha),
                       ink.B * alpha + behind.B * (1 - alpha)};
        const double needed =
            t["font_px"].get<double>() >= LARGE_TEXT_PX * scale ? MIN_LARGE_CONTRAST : MIN_CONTRAST;
        EXPECT_GE(Contrast(seen, behind), needed)
            << Describe(t) << ": " << t["color"] << " on " << t["behind"];
    }
}

TEST_P(UiRulesTest, NoTextOverlapsAnotherOrLeavesTheScreenOrItsPanel) {
    double scale = 1;
    const json dump = Dump();
    const std::vector<json> texts = Texts(dump, scale);
    const Box screen{0, 0, dump["width"], dump["height"]};
    // A pixel of slack for rounding at the small size, two at the large.
    const double slack = scale;
    // A screen's texts stay on its window, which hides the mine's under it.
    if (*GetParam().Mine.Screen) {
        const json* window = nullptr;
        for (const json& e : dump["elements"])
            if (e["path"] == ScreenPath() + "Background/Window") window = &e;
        ASSERT_NE(window, nullptr) << "the screen's window is drawn";
        for (const json& t : texts)
            EXPECT_TRUE(BoxOf(t["glyphs"]).Inside(BoxOf((*window)["rect"]), slack))
                << Describe(t) << " leaves the window";
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Box glyphs = BoxOf(texts[i]["glyphs"]);
        // The mine scrolls: a panel cut by the screen's edge takes its texts with it, but a text must
        // not stick out of the screen where its panel does not.
        const Box holder =
            BoxOf(texts[i]["panel_rect"].is_array() ? texts[i]["panel_rect"] : texts[i]["rect"]);
        if (holder.Inside(screen, slack)) {
            EXPECT_TRUE(glyphs.Inside(screen, slack)) << Describe(texts[i]) << " leaves the screen";
        }
        if (texts[i]["panel_rect"].is_array()) {
            EXPECT_TRUE(glyphs.Inside(BoxOf(texts[i]["panel_rect"]), slack))
                << Describe(texts[i]) << " leaves its panel " << texts[i]["panel"];
        }
        if (texts[i]["clip"].is_array()) {
            EXPECT_TRUE(glyphs.Inside(BoxOf(texts[i]["clip"]), slack)) << Describe(texts[i]) << " is cut";
        }
        for (std::size_t k = i + 1; k < texts.size(); ++k)
            EXPECT_FALSE(glyphs.Overlaps(BoxOf(texts[k]["glyphs"]), slack))
                << Describe(texts[i]) << " overlaps " << Describe(texts[k]);
    }
}

// Mid-way through the curtain's lift over the title both screens show: their logos stand on one
// spot at one size, so the player sees one logo, and nothing else of the curtain runs into the title.
TEST(UiCrossFadeTest, TheCurtainLiftsOffTheTitleWithOneLogo) {
    const std::string dir = MakeTempDir("ui-fade");
    const std::string file = dir + "/dump.json";
    auto r = RunProcess(DEEPVEIN_EXE, {"--headless", "--data-dir", dir + "/data", "--seed", "7", "--now",
                                       "2026-12-30T10:00:00Z", "--ui-dump", file, "--at", "1.5"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    std::ifstream in(file);
    const json dump = json::parse(in);
    std::filesystem::remove_all(dir);
    std::vector<json> texts;
    bool fading = false, title = false;
    for (const json& e : dump["elements"]) {
        if (e["kind"] != "text") continue;
        texts.push_back(e);
        fading |= e["color"].get<std::string>().substr(7) != "FF";
        title |= e["text"] == "START";
    }
    ASSERT_TRUE(fading && title) << "the dump is of the cross-fade";
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t k = i + 1; k < texts.size(); ++k) {
            const Box a = BoxOf(texts[i]["glyphs"]), b = BoxOf(texts[k]["glyphs"]);
            if (!a.Overlaps(b, 1)) continue;
            EXPECT_EQ(texts[i]["text"], texts[k]["text"])
                << Describe(texts[i]) << " runs into " << Describe(texts[k]);
            EXPECT_TRUE(a.Inside(b, 1) && b.Inside(a, 1)) << Describe(texts[i]) << " is doubled off its twin";
        }
}

const Fixture MINES[] = {
    {"NewMine", "new_mine.txt", 6},
    {"FiveShafts", "five_shafts.txt", 12},
    {"GrownMine", "grown_mine.txt", 20},
};
const Fixture SCREENS[] = {
    {"Settings", "settings.txt", 1.5, "SettingsPopup"},
    {"Overview", "overview.txt", 81, "MineOverviewPopup"},
    {"HowToPlay", "help.txt", 2, "HowToPlayPopup"},
};
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Fixture& mine : MINES)
        for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) cases.push_back({mine, w, h});
    // Translated texts are longer or of other scripts: the mine with every panel shown, in each.
    for (const char* language : {"ko_KR.UTF-8", "ja_JP.UTF-8", "pt_BR.UTF-8"})
        cases.push_back({MINES[1], 540, 960, language});
    // The screens over the mine, in English and in Korean, whose words are shorter but of another script.
    for (const Fixture& screen : SCREENS) {
        for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) cases.push_back({screen, w, h});
        cases.push_back({screen, 540, 960, "ko_KR.UTF-8"});
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Mines, UiRulesTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace dv::test
