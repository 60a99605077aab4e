// The mine through the executable: its script actions, trace events and report sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/ProcessRunner.h"

namespace dv::test {
namespace {

using nlohmann::json;

class MineRunnerTest : public ::testing::Test {
protected:
    MineRunnerTest() : DataDir(MakeTempDir("minerunner")) {}
    ~MineRunnerTest() override { std::filesystem::remove_all(DataDir); }

    // Runs the script over a new player's mine; the trace and report are read back.
    ProcessResult Play(const std::string& inScript, double inSeconds, std::vector<std::string> inMore = {}) {
        WriteTextFile(DataDir + "/play.txt", inScript);
        std::vector<std::string> args = {"--scene",
                                         "InGameScene",
                                         "--data-dir",
                                         DataDir,
                                         "--headless",
                                         "--seconds",
                                         std::to_string(inSeconds),
                                         "--script",
                                         DataDir + "/play.txt",
                                         "--trace",
                                         DataDir + "/t.jsonl",
                                         "--report",
                                         DataDir + "/r.json"};
        args.insert(args.end(), inMore.begin(), inMore.end());
        std::filesystem::remove(DataDir + "/t.jsonl");
        std::filesystem::remove(DataDir + "/r.json");
        ProcessResult r = RunProcess(DEEPVEIN_EXE, args);
        Events.clear();
        Report = nullptr;
        std::ifstream in(DataDir + "/t.jsonl");
        for (std::string line; std::getline(in, line);) Events.push_back(json::parse(line));
        // A run stopped by its script leaves the report empty.
        if (std::string text = ReadTextFile(DataDir + "/r.json"); !text.empty()) Report = json::parse(text);
        return r;
    }
    std::vector<json> Of(const std::string& inEvent) const {
        std::vector<json> out;
        for (const auto& e : Events)
            if (e["event"] == inEvent) out.push_back(e);
        return out;
    }
    json Facility(const std::string& inKey) const {
        for (const auto& f : Report["facilities"])
            if (f["key"] == inKey) return f;
        return nullptr;
    }

    std::string DataDir;
    std::vector<json> Events;
    json Report;
};

TEST_F(MineRunnerTest, MalformedMineLinesStopTheRunBeforeTheFirstFrame) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1 tap", "takes 1 to 2 argument(s)"},
        {"1 tap shaft", "'shaft' needs its number"},
        {"1 tap shaft two", "'two' is not a shaft number"},
        {"1 upgrade shaft 0", "'0' is not a shaft number"},
        {"1 hire mill", "'mill' is not a facility"},
        {"1 activate elevator 2", "expected 'shaft N', 'elevator' or 'warehouse'"},
        {"1 buy-shaft now", "takes 0 argument(s)"},
        {"1 set-facility-gold elevator lots", "'lots' is not an amount"},
        {"1 set-facility-gold shaft 2 -5", "must not be negative"},
        {"1 set-level warehouse 0", "'0' is not a level"},
        {"1 drag 900 up", "'up' is not a screen position"},
        {"1 drag 900 300 1", "'1' is not a number of frames from 2 to 3600"},
        {"1 drag 900 300 ten", "'ten' is not a number of frames"},
        {"1 drag 900 300 12 13", "'13' is not a frame interval from 1 to the drag's frames"},
        {"1 drag 900 300 12 0", "'0' is not a frame interval"},
        {"1 drag 900 300 12 4 1", "takes 2 to 4 argument(s)"},
        {"1 wheel up", "'up' is not a number"},
    };
    for (const auto& [line, message] : cases) {
        auto r = Play(line + "\n", 5);
        EXPECT_EQ(r.ExitCode, 2) << line;
        EXPECT_NE(r.Err.find("line 1"), std::string::npos) << line << ": " << r.Err;
        EXPECT_NE(r.Err.find(message), std::string::npos) << line << ": " << r.Err;
        EXPECT_TRUE(Events.empty()) << line << ": no frame ran";
    }
}

TEST_F(MineRunnerTest, ActionsThatCannotBeDoneAreRefusedWithTheReasonAndTheRunGoesOn) {
    auto r = Play(
        "0.5 tap shaft 7\n"
        "0.5 upgrade shaft 1\n"
        "0.5 hire elevator\n"
        "0.5 activate shaft 1\n"
        "0.5 buy-shaft\n"
        "0.5 open-reward\n"
        "0.5 set-level shaft 1 100000\n"
        "1 set-gold 1000000\n"
        "2 upgrade shaft 1\n"
        "2 hire shaft 1\n"
        "2 hire shaft 1\n"
        "3 activate shaft 1\n"
        "3.5 activate shaft 1\n"
        "4 buy-shaft\n"
        "4 set-level warehouse 4\n"
        "4 set-facility-gold elevator 777\n"
        "5 tap shaft 2\n",
        8);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const auto refused = Of("refused");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"tap", "no shaft 7"},
        {"upgrade", "not enough gold (0 of "},
        {"hire", "not enough gold (0 of "},
        {"activate", "shaft 1 has no foreman"},
        {"buy-shaft", "not enough gold (0 of "},
        {"open-reward", "no reward box"},
        {"set-level", "no upgrade row for level 100000 of shaft 1"},
        {"hire", "shaft 1 has a foreman"},
        {"activate", "the boost is running"},
    };
    ASSERT_EQ(refused.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(refused[i]["action"], expected[i].first) << i;
        EXPECT_TRUE(refused[i]["reason"].get<std::string>().starts_with(expected[i].second))
            << i << ": " << refused[i]["reason"];
    }

    // What was done shows in the trace and in the report.
    const auto upgrades = Of("upgrade");
    ASSERT_EQ(upgrades.size(), 2u);
    EXPECT_EQ(upgrades[0]["key"], "1_1_1");
    EXPECT_EQ(upgrades[0]["level"], 2);
    EXPECT_EQ(upgrades[1]["key"], "1_3_1");
    EXPECT_EQ(upgrades[1]["level"], 4);
    ASSERT_EQ(Of("hire").size(), 1u);
    EXPECT_EQ(Of("hire")[0]["key"], "1_1_1");
    EXPECT_EQ(Of("hire")[0]["rank"], 0);
    EXPECT_EQ(Of("hire")[0]["boost"], 3) << "a hired foreman has the mining boost";
    ASSERT_EQ(Of("activate").size(), 1u);
    EXPECT_NEAR(Of("activate")[0]["t"].get<double>(), 3, 0.05);
    ASSERT_EQ(Of("buy_shaft").size(), 1u);
    EXPECT_EQ(Of("buy_shaft")[0]["step"], 2);
    EXPECT_NE(Of("buy_shaft")[0]["price"], "0");

    // Each purchase took its price from the gold the player had.
    const auto gold = Of("gold");
    ASSERT_GE(gold.size(), 4u);
    EXPECT_EQ(gold[0]["gold"], "1000000");
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_LT(std::stoll(gold[i]["gold"].get<std::string>()),
                  std::stoll(gold[i - 1]["gold"].get<std::string>()));

    const auto facilityGold = Of("facility_gold");
    ASSERT_FALSE(facilityGold.empty());
    EXPECT_EQ(facilityGold.front()["key"], "1_2_1");
    EXPECT_EQ(facilityGold.front()["gold"], "777");

    EXPECT_EQ(Facility("1_1_1")["level"], 2);
    EXPECT_EQ(Facility("1_3_1")["level"], 4);
    EXPECT_EQ(Facility("1_1_2")["open"], true);
    EXPECT_EQ(Facility("1_1_2")["miners"], 1);
    EXPECT_EQ(Facility("1_1_2")["type"], "Shaft");
    ASSERT_EQ(Report["foremen"].size(), 1u);
    const json foreman = Report["foremen"][0];
    EXPECT_EQ(foreman["key"], "1_1_1");
    EXPECT_EQ(foreman["active"], true);
    EXPECT_GT(foreman["remaining_duration"].get<double>(), 0);
    EXPECT_EQ(foreman["remaining_cooldown"].get<double>(), 0);
    // The tapped new shaft's miner set off.
    bool shaft2Moved = false;
    for (const auto& e : Of("miner_state")) shaft2Moved |= e["key"] == "1_1_2" && e["state"] == "Moving";
    EXPECT_TRUE(shaft2Moved);
}

// A mine of 30 shafts scrolls 5207 units (its lowest shaft at -5975, half a view above it); a drag
// moves the view 15000 units per screen height of travel, the wheel a fifth of the view a notch.
TEST_F(MineRunnerTest, ScriptedDragsAndTheWheelScrollTheGrownMineAtAnyPointerRate) {
    std::string script = "0.5 set-gold 1" + std::string(80, '0') + "\n";
    for (int i = 0; i < 29; ++i) script += "1 buy-shaft\n";
    script +=
        "3 drag 280 480\n"       // 200 px up, a move every frame: 3125 units down
        "6 drag 480 280 36 4\n"  // back, a move every 4th frame: the top again
        "9 drag 280 480 30 6\n"  // down again, a move every 6th frame
        "12 wheel 1\n"           // a notch up: 307.2 units
        "15 drag 80 680 24 4\n"  // 600 px up: held at the bottom of the mine
        "18 wheel 1\n";
    auto r = Play(script, 21);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    ASSERT_EQ(Of("buy_shaft").size(), 29u);
    const auto drags = Of("drag");
    ASSERT_EQ(drags.size(), 4u);
    EXPECT_EQ(drags[1]["frames"], 36);
    EXPECT_EQ(drags[1]["every"], 4);
    ASSERT_EQ(Of("wheel").size(), 2u);

    const double travel = 15000.0 * 200 / 960;
    const double notch = 0.2 * 1536;
    const double bottom = 768 - 30 - 29 * 205.0;
    const std::vector<double> expected = {-travel, 0, -travel, -travel + notch, bottom, bottom + notch};
    const auto rests = Of("camera");
    ASSERT_EQ(rests.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(rests[i]["y"].get<double>(), expected[i], std::max(1.0, std::abs(expected[i]) * 0.01))
            << i;
}

TEST_F(MineRunnerTest, ATappedLoadReachesThePlayerOnlyWhenTheWarehouseWorkerUnloads) {
    auto r = Play("0.5 tap shaft 1\n12 tap elevator\n25 tap warehouse\n", 45);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    std::vector<std::string> shaftStates, warehouseStates;
    double unloadEnd = -1;
    for (const auto& e : Of("miner_state")) {
        if (e["key"] == "1_1_1") shaftStates.push_back(e["state"]);
        if (e["key"] == "1_3_1") {
            warehouseStates.push_back(e["state"]);
            if (e["state"] == "Idle" && unloadEnd < 0 && warehouseStates.size() > 1) unloadEnd = e["t"];
        }
    }
    const std::vector<std::string> trip = {"Moving", "Digging", "Returning", "Idle"};
    ASSERT_GE(shaftStates.size(), trip.size());
    EXPECT_EQ(std::vector(shaftStates.begin(), shaftStates.begin() + 4), trip);
    EXPECT_EQ(std::count(warehouseStates.begin(), warehouseStates.end(), "Depositing"), 1);
    // The shaft's gold was filed before the elevator took it; the player's came last.
    const auto facilityGold = Of("facility_gold");
    ASSERT_FALSE(facilityGold.empty());
    EXPECT_EQ(facilityGold.front()["key"], "1_1_1");
    const auto gold = Of("gold");
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_NE(gold[0]["gold"], "0");
    EXPECT_NEAR(gold[0]["t"].get<double>(), unloadEnd, 1e-6) << "gold rises when the unload ends";
    EXPECT_EQ(Report["player"]["gold"], gold[0]["gold"]);
}

// Fast-forwarded, the same mine runs on twenty times fewer frames and earns about what it earns
// at 60 frames a second.
TEST_F(MineRunnerTest, AFastForwardedMineEarnsAboutWhatItEarnsAtSixtyFrames) {
    const std::string script =
        "4 set-gold 100000\n4 buy-shaft\n5 buy-shaft\n"
        "6 hire shaft 1\n6 hire shaft 2\n6 hire shaft 3\n6 hire elevator\n6 hire warehouse\n";
    // What the warehouse brought in after the last purchase; a reward box comes by chance (and
    // never while fast-forwarded, where no ore is dug), so what it paid is no sale.
    auto earned = [this] {
        double low = 0, last = 0, lowAt = 0;
        for (const auto& e : Of("gold")) {
            const double gold = std::stod(e["gold"].get<std::string>());
            if (gold < last || low == 0) {
                low = gold;
                lowAt = e["t"].get<double>();
            }
            last = gold;
        }
        double rewards = 0;
        for (const auto& e : Of("reward_box"))
            if (e["opened"] == true && e["t"].get<double>() > lowAt)
                rewards += std::stod(e["amount"].get<std::string>());
        return last - low - rewards;
    };
    auto r = Play(script, 120);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(Report["frames"], 7200);
    const double normal = earned();
    ASSERT_GT(normal, 0);
    double load = 0, before = 0;
    for (const auto& e : Of("gold")) {
        const double gold = std::stod(e["gold"].get<std::string>());
        if (before > 0 && gold > before && gold - before < normal) load = std::max(load, gold - before);
        before = gold;
    }
    ASSERT_GT(load, 0);
    EXPECT_TRUE(Of("refused").empty());

    // A new player again.
    std::filesystem::remove_all(DataDir);
    std::filesystem::create_directories(DataDir);
    r = Play(script, 120, {"--fast-forward"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(Report["frames"], 360);
    EXPECT_TRUE(Of("refused").empty());
    EXPECT_TRUE(Report["errors"].empty()) << Report["errors"].dump();
    EXPECT_EQ(Facility("1_1_3")["open"], true);
    // Sales come a load at a time: the two runs may part by one load at the end of the window.
    EXPECT_NEAR(earned(), normal, std::max(normal * 0.1, load));
}

}  // namespace
}  // namespace dv::test
