// The game on the headless platform, played through the events SDL sends on a phone: the home key
// and back (the process held for ten minutes between them, as the runner's suspend holds it), a
// low-memory warning, and the back key answered with a quit. Each reaches the engine's application
// events and the saves they trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "engine/platform/android/AndroidEvents.h"
#include "tests/app/ProcessRunner.h"

namespace dv {
namespace {
using test::TraceEvents;

// The trace's events of the names asked for, as "frame name detail" lines, in the trace's order.
std::vector<std::string> Lines(const std::string& inTrace, const std::vector<std::string>& inNames) {
    std::vector<std::string> out;
    std::ifstream in(inTrace);
    for (std::string text; std::getline(in, text);) {
        const auto e = nlohmann::json::parse(text);
        const std::string name = e["event"];
        if (std::find(inNames.begin(), inNames.end(), name) == inNames.end()) continue;
        std::string detail;
        if (e.contains("focused")) detail = e["focused"].get<bool>() ? " in" : " out";
        if (e.contains("paused")) detail = e["paused"].get<bool>() ? " on" : " off";
        if (e.contains("kind"))
            detail = " " + e["kind"].get<std::string>() + (e.contains("closed") ? " closed" : "");
        out.push_back(std::to_string(e["frame"].get<long long>()) + " " + name + detail);
    }
    return out;
}

TEST(AndroidLifecycleTest, APhonesLifecycleReachesTheGameAndItsSaves) {
    const std::string dir = test::MakeTempDir("android-lifecycle");
    const std::string script = dir + "/phone.txt";
    const std::string trace = dir + "/trace.jsonl";
    test::WriteTextFile(script,
                        // A new player: the back key closes how to play, which opened over the mine.
                        "2 android-event back\n"
                        "3 tap shaft 1\n"
                        // Home: the window's focus goes, the activity pauses, the process is held.
                        "12 android-event focus-lost\n"
                        "12 android-event will-enter-background\n"
                        "12 android-event did-enter-background\n"
                        "12 suspend 600\n"
                        "12 android-event will-enter-foreground\n"
                        "12 android-event did-enter-foreground\n"
                        "12 android-event focus-gained\n"
                        "20 android-event low-memory\n"
                        // Back closes the welcome-back payout, back again asks to leave, and OK quits.
                        "25 android-event back\n"
                        "26 android-event back\n"
                        "27 click-popup confirm\n");
    RegisterAndroidScriptActions();
    const int code =
        app::Run(app::ParseOptions({"--headless", "--data-dir", dir + "/data", "--scene", "InGameScene",
                                    "--seconds", "60", "--script", script, "--trace", trace}));
    ASSERT_EQ(code, 0);
    // Frame 720 is second 12 at 60 frames a second; 1200 is second 20, and so on.
    const std::vector<std::string> expected = {
        "720 focus out",
        "720 save",
        "720 pause on",
        "720 save",
        "720 pause off",
        "720 focus in",
        "720 offline_earnings",
        "721 popup OfflineEarningsPopup",
        "1200 low_memory",
        "1200 save",
        "1500 save",
        "1500 offline_earnings",
        "1500 popup OfflineEarningsPopup closed",
        "1560 popup confirm",
        "1620 popup confirm closed",
        "1630 quit",
        "1630 save",
    };
    const auto lines =
        Lines(trace, {"focus", "pause", "save", "low_memory", "offline_earnings", "popup", "quit"});
    const auto firstAfterStart =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return std::stoll(l) >= 720; });
    EXPECT_EQ(std::vector<std::string>(firstAfterStart, lines.end()), expected);
    const auto away = TraceEvents(trace, "offline_earnings");
    ASSERT_FALSE(away.empty());
    EXPECT_EQ(away.front()["owed"], 600) << "the ten held minutes are time away";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dv
