// The executable's contract: options, scripts, report, trace and exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/app/ProcessRunner.h"

namespace dv::test {
namespace {

using nlohmann::json;

class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() : DataDir(MakeTempDir("runner")) {}
    ~RunnerTest() override { std::filesystem::remove_all(DataDir); }

    ProcessResult Run(std::vector<std::string> inArgs) {
        inArgs.insert(inArgs.begin(), {"--data-dir", DataDir});
        return RunProcess(DEEPVEIN_EXE, inArgs);
    }
    std::vector<json> TraceEvents(const std::string& inPath, const std::string& inEvent) {
        std::ifstream in(inPath);
        std::vector<json> out;
        for (std::string line; std::getline(in, line);) {
            auto e = json::parse(line);
            if (e["event"] == inEvent) out.push_back(e);
        }
        return out;
    }
    std::string DataDir;
};

TEST_F(RunnerTest, BadCommandLinesExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> Args;
        const char* Message;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--headless"}, "--headless needs --seconds"},
        {{"--headless", "--seconds", "ten"}, "--seconds expects a number, got 'ten'"},
        {{"--headless", "--seconds", "1", "--fps", "0"}, "--fps expects a whole number"},
        {{"--headless", "--seconds", "1", "--scene", "NoSuchScene"}, "no scene named 'NoSuchScene'"},
        {{"--headless", "--seconds", "1", "--script", "/nonexistent/script.txt"}, "cannot read script"},
        {{"--report"}, "--report needs a value"},
        {{"--headless", "--seconds", "1", "--now", "yesterday"}, "--now expects a UTC time"},
        {{"--headless", "--seconds", "1", "--now", "2026-02-30T10:00:00Z"}, "--now expects a UTC time"},
        {{"--headless", "--seconds", "1", "--now", "2026-12-30T10:00:00"}, "--now expects a UTC time"},
        {{"--now", "2026-12-30T10:00:00Z"}, "--now needs --headless"},
        {{"--headless", "--seconds", "1", "--seed", "-1"}, "--seed expects a whole number"},
        {{"--headless", "--seconds", "1", "--seed", "4294967296"}, "--seed expects a whole number"},
        {{"--headless", "--seconds", "1", "--seed", "7x"}, "--seed expects a whole number"},
    };
    for (const auto& c : cases) {
        auto r = Run(c.Args);
        EXPECT_EQ(r.ExitCode, 2) << c.Message;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    }
}

TEST_F(RunnerTest, BadScriptLineStopsBeforeTheFirstFrame) {
    const std::string script = DataDir + "/bad.txt";
    const std::string trace = DataDir + "/trace.jsonl";
    WriteTextFile(script, "0 focus-lost\n# fine\n1 dance now\n");
    auto r = Run({"--headless", "--seconds", "5", "--script", script, "--trace", trace});
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_NE(r.Err.find("line 3: unknown action 'dance'"), std::string::npos) << r.Err;
    EXPECT_TRUE(TraceEvents(trace, "focus").empty()) << "no frame ran";
}

TEST_F(RunnerTest, HeadlessRunReportsGameTimeAndFrames) {
    // The empty start scene: an hour of frames measures the runner, not the mine.
    auto r = Run({"--headless", "--scene", "Start", "--seconds", "3600", "--report", "-"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    auto report = json::parse(r.Out);
    EXPECT_NEAR(report["game_time"].get<double>(), 3600.0, 1e-6);
    EXPECT_EQ(report["frames"], 216000);
    EXPECT_EQ(report["scene"], "Start");
    EXPECT_TRUE(report["errors"].empty());
}

TEST_F(RunnerTest, ScriptedPlatformEventsAreTracedAndQuitEndsTheRun) {
    const std::string script = DataDir + "/play.txt";
    const std::string trace = DataDir + "/trace.jsonl";
    const std::string report = DataDir + "/report.json";
    WriteTextFile(script, "2.0 quit\n0.5 focus-lost\n1.0 focus\n1.5 pause\n1.75 resume\n");
    auto r = Run({"--headless", "--seconds", "60", "--fps", "20", "--script", script, "--trace", trace, "--report",
                  report});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    auto focus = TraceEvents(trace, "focus");
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0]["focused"], false);
    EXPECT_NEAR(focus[0]["t"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(focus[0]["frame"], 10);
    EXPECT_EQ(focus[1]["focused"], true);
    auto pause = TraceEvents(trace, "pause");
    ASSERT_EQ(pause.size(), 2u);
    EXPECT_EQ(pause[0]["paused"], true);
    EXPECT_EQ(TraceEvents(trace, "quit").size(), 1u);
    EXPECT_EQ(TraceEvents(trace, "scene").at(0)["name"], "InGameScene");
    std::ifstream in(report);
    auto rep = json::parse(in);
    EXPECT_NEAR(rep["game_time"].get<double>(), 2.0, 1e-6) << "the script's quit ended the run";
}

// The time away the offline-earnings manager measures at start, from the trace's log lines.
std::vector<long long> SecondsAway(const std::vector<json>& inLogLines) {
    const std::string prefix = "오프라인 시간: ";
    std::vector<long long> out;
    for (const auto& e : inLogLines)
        if (const auto text = e["text"].get<std::string>(); text.starts_with(prefix))
            out.push_back(std::stoll(text.substr(prefix.size())));
    return out;
}

TEST_F(RunnerTest, ALaterNowIsSeenAsTimeAwayOverTheSameDataFolder) {
    const std::string script = DataDir + "/away.txt";
    // Losing focus saves; the time stamp taken then reaches storage with the save at quit.
    WriteTextFile(script, "1 focus-lost\n");
    const std::string first = DataDir + "/first.jsonl", second = DataDir + "/second.jsonl";
    auto r = Run({"--headless", "--seconds", "3", "--script", script, "--now", "2026-12-30T10:00:00Z",
                  "--trace", first});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // An hour and a half later by the date, three seconds of play after the stamp's save.
    r = Run({"--headless", "--seconds", "2", "--now", "2026-12-30T11:30:00Z", "--trace", second});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(SecondsAway(TraceEvents(second, "log")), std::vector<long long>{5400 - 1});

    // A start before the saved stamp (the clock was set back) is a negative time away, never a gain.
    const std::string third = DataDir + "/third.jsonl";
    r = Run({"--headless", "--seconds", "2", "--now", "2026-12-30T09:00:00Z", "--trace", third});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const auto away = SecondsAway(TraceEvents(third, "log"));
    ASSERT_EQ(away.size(), 1u);
    EXPECT_LT(away[0], 0);
}

TEST_F(RunnerTest, IdenticalSandboxRunsRepeatByteForByteAndTheSeedSteersThem) {
    const std::string script = DataDir + "/clicks.txt";
    WriteTextFile(script, "0.5 click 270 75\n1.0 click 270 75\n1.5 key escape\n");
    struct Outcome {
        ProcessResult Result;
        std::string Trace;
        std::string Picture;
    };
    // Each run on a fresh data folder of its own and otherwise the same command line, so every input is the
    // same (the trace names the picture's file, so that is the same too).
    const std::string shot = DataDir + "/shot.png", trace = DataDir + "/trace.jsonl";
    auto run = [&](const std::string& inName, const std::string& inSeed) {
        const std::string dir = DataDir + "/" + inName;
        std::filesystem::create_directories(dir);
        Outcome o;
        o.Result =
            RunProcess(DEEPVEIN_EXE, {"--data-dir", dir, "--headless", "--scene", "Sandbox", "--script",
                                      script, "--seconds", "5", "--screenshot", shot, "--at", "4.5", "--now",
                                      "2026-12-30T10:00:00Z", "--seed", inSeed, "--trace", trace});
        o.Trace = ReadTextFile(trace);
        o.Picture = ReadTextFile(shot);
        std::filesystem::remove(trace);
        std::filesystem::remove(shot);
        return o;
    };
    const Outcome a = run("a", "42"), b = run("b", "42"), c = run("c", "43");
    for (const Outcome* o : {&a, &b, &c}) ASSERT_EQ(o->Result.ExitCode, 0) << o->Result.Err;
    ASSERT_NE(a.Trace.find("\"sandbox_hit\""), std::string::npos) << "the ore flew within the run";
    EXPECT_TRUE(a.Trace == b.Trace) << "the same inputs gave different traces";
    EXPECT_FALSE(a.Picture.empty());
    EXPECT_TRUE(a.Picture == b.Picture) << "the same seed threw the ore differently";
    // Another seed throws the ore elsewhere; the scripted story stays the same.
    EXPECT_FALSE(a.Picture == c.Picture) << "the seed did not reach the game's random numbers";
}

TEST_F(RunnerTest, HelpPrintsUsage) {
    auto r = Run({"--help"});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_NE(r.Out.find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace dv::test
