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

TEST_F(RunnerTest, HelpPrintsUsage) {
    auto r = Run({"--help"});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_NE(r.Out.find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace dv::test
