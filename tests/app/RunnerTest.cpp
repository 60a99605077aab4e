// The executable's contract: options, scripts, report, trace and exit codes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/app/ProcessRunner.h"

namespace dv::test {
namespace {

using nlohmann::json;

// Gives each test a temp folder of its own, deleted with the fixture, and starts the game over it.
// Runs made through Run within one test share that folder, so a later run finds the saves of an
// earlier one; the tests about time away and relaunches rest on this. Tests that need another data
// folder call RunProcess themselves.
class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() : DataDir(MakeTempDir("runner")) {}
    ~RunnerTest() override { std::filesystem::remove_all(DataDir); }

    ProcessResult Run(std::vector<std::string> inArgs) {
        // The fixture's folder goes first, so a case can still put a --data-dir of its own after
        // it, as the one with the empty value does.
        inArgs.insert(inArgs.begin(), {"--data-dir", DataDir});
        return RunProcess(DEEPVEIN_EXE, inArgs);
    }
    // Scripts, traces and reports go in here too, beside the game's own files, so their names must
    // not clash with a file the game reads, unless that is the point of the test, as with
    // preferences.json.
    std::string DataDir;
};

// Each case is a full run of the executable that must end with code 2, the code for a bad request,
// where a run that started and went wrong ends with 1.
TEST_F(RunnerTest, BadCommandLinesExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> Args;
        std::string Message;
    };
    // A regular file where a folder should be: nothing can be written below it.
    const std::string notAFolder = DataDir + "/plain";
    WriteTextFile(notAFolder, "");
    // Several values sit just past an edge: 4294967296 is 2^32, one more than 32 bits hold; 30
    // February has the right form but is no date; a time without its Z is not taken as UTC.
    // Messages that end in a colon leave out the system's reason, which follows it.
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
        // Beyond the clock's range a date would wrap into a stamp centuries off.
        {{"--headless", "--seconds", "1", "--now", "2263-01-01T00:00:00Z"},
         "--now expects a year from 1970 to 2199"},
        {{"--headless", "--seconds", "1", "--now", "9999-12-31T23:59:59Z"},
         "--now expects a year from 1970 to 2199"},
        {{"--headless", "--seconds", "1", "--now", "1969-12-31T23:59:59Z"},
         "--now expects a year from 1970 to 2199"},
        {{"--fast-forward", "--seconds", "1"}, "--fast-forward needs --headless"},
        {{"--headless", "--fast-forward", "--fps", "10", "--seconds", "1"},
         "--fast-forward sets the frame rate itself; leave out --fps"},
        {{"--headless", "--fast-forward", "--screenshot", DataDir + "/x.png", "--at", "1"},
         "--fast-forward shows nothing worth a picture"},
        {{"--headless", "--seconds", "1", "--seed", "-1"}, "--seed expects a whole number"},
        {{"--headless", "--seconds", "1", "--seed", "4294967296"}, "--seed expects a whole number"},
        {{"--headless", "--seconds", "1", "--seed", "7x"}, "--seed expects a whole number"},
        // An empty name is a slip (an unset variable), never a request for the default.
        {{"--headless", "--seconds", "1", "--data-dir", ""}, "--data-dir needs a value, got an empty one"},
        {{"--headless", "--seconds", "1", "--report", ""}, "--report needs a value, got an empty one"},
        {{"--headless", "--seconds", "1", "--script", ""}, "--script needs a value, got an empty one"},
        // A device never ends and a folder would read as no script at all.
        {{"--headless", "--seconds", "1", "--script", "/dev/zero"},
         "cannot read script /dev/zero: it is not a regular file"},
        {{"--headless", "--seconds", "1", "--script", DataDir},
         "cannot read script " + DataDir + ": it is not a regular file"},
        {{"--headless", "--seconds", "1", "--report", notAFolder + "/report.json"},
         "cannot write the report " + notAFolder + "/report.json: "},
        {{"--headless", "--seconds", "1", "--trace", notAFolder + "/trace.jsonl"},
         "cannot write the trace " + notAFolder + "/trace.jsonl: "},
        {{"--headless", "--seconds", "1", "--timings", notAFolder + "/t.jsonl"},
         "cannot write the timings " + notAFolder + "/t.jsonl: "},
        {{"--headless", "--quit-when-shown"}, "--quit-when-shown needs --scene"},
    };
    for (const auto& c : cases) {
        auto r = Run(c.Args);
        EXPECT_EQ(r.ExitCode, 2) << c.Message;
        // The message may stand anywhere in stderr, so other lines around it do not matter.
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
    // A trace that was never created passes as well, since TraceEvents then returns nothing.
    EXPECT_TRUE(TraceEvents(trace, "focus").empty()) << "no frame ran";
}

TEST_F(RunnerTest, AScriptIsReadUpToAMegabyte) {
    const std::string script = DataDir + "/long.txt";
    const std::string trace = DataDir + "/trace.jsonl";
    // One long comment line, then an action whose trace shows the script ran; inBytes in all.
    auto writeScript = [&](std::size_t inBytes) {
        const std::string action = "0.5 focus-lost\n";
        // The 2 stands for the '#' and the newline after the dots. The action is 15 bytes, so for
        // 1048576 bytes the comment gets 1048559 dots: 1 + 1048559 + 1 + 15 = 1048576.
        WriteTextFile(script, "#" + std::string(inBytes - 2 - action.size(), '.') + "\n" + action);
    };
    writeScript(1 << 20);
    auto r = Run({"--headless", "--seconds", "1", "--script", script, "--trace", trace});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(TraceEvents(trace, "focus").size(), 1u) << "the action after a megabyte of comment ran";

    // One byte over the limit, 1048577, is refused as a bad command line is, with code 2; the
    // limit itself still passes.
    writeScript((1 << 20) + 1);
    r = Run({"--headless", "--seconds", "1", "--script", script});
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_NE(r.Err.find("cannot read script " + script + ": it is larger than a megabyte"),
              std::string::npos)
        << r.Err;
}

// Log lines quote what they could not read, byte for byte; the trace and the report still come out
// as JSON, with such bytes replaced.
TEST_F(RunnerTest, LogLinesThatAreNotUtf8ReachTheTraceAndTheReportReplaced) {
    const std::string replaced = "\xEF\xBF\xBD";  // U+FFFD
    const std::string trace = DataDir + "/trace.jsonl", report = DataDir + "/report.json";
    // The text breaks off inside a string, so it cannot be parsed, and the bytes 0xFF and 0xFE
    // never occur in UTF-8, so a message that quotes them is not valid JSON text as it stands.
    WriteTextFile(DataDir + "/preferences.json", "{\"volume\": \"\xFF\xFE");
    auto r = Run({"--headless", "--seconds", "1", "--trace", trace, "--report", report});
    // Preferences that cannot be read are reported as an error but do not fail the run: the code
    // stays 0, unlike the unusable data folder below.
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const json rep = json::parse(ReadTextFile(report));
    ASSERT_FALSE(rep["errors"].empty());
    const std::string error = rep["errors"][0].get<std::string>();
    EXPECT_TRUE(error.starts_with("[NativePreferences] Failed to load")) << error;
    EXPECT_NE(error.find(replaced), std::string::npos) << error;
    bool traced = false;
    // The whole text must match, so the replacement has to come out the same in the trace and in
    // the report.
    for (const auto& e : TraceEvents(trace, "log")) traced = traced || e["text"].get<std::string>() == error;
    EXPECT_TRUE(traced) << "the trace carries the same line as the report";

    // A folder name that is not UTF-8 reaches the lines too, when the folder cannot be used.
    const std::string badName = DataDir + "/save\xFF";
    WriteTextFile(badName, "");
    // Started directly, so that this is the one data folder on the command line.
    r = RunProcess(DEEPVEIN_EXE, {"--data-dir", badName, "--headless", "--seconds", "1", "--report", "-"});
    EXPECT_EQ(r.ExitCode, 1) << r.Err;
    // With "--report -" the report goes to stdout. Parsing all of r.Out also proves that nothing
    // else was printed there, since extra text would make parse throw.
    const json out = json::parse(r.Out);
    EXPECT_EQ(out["errors"][0], "[Runner] the data folder " + DataDir + "/save" + replaced +
                                    " cannot be used: Not a directory");
}

// The game plays on without its data folder, but such a run says so at start and does not pass.
TEST_F(RunnerTest, ADataFolderThatCannotBeWrittenFailsTheRun) {
    const std::string plain = DataDir + "/plain";
    WriteTextFile(plain, "");
    // The two ways a plain file gets in the way: as the data folder itself, and as the parent of a
    // folder still to be made. Both give the same system error.
    for (const std::string& folder : {plain, plain + "/below"}) {
        auto r =
            RunProcess(DEEPVEIN_EXE, {"--data-dir", folder, "--headless", "--seconds", "1", "--report", "-"});
        EXPECT_EQ(r.ExitCode, 1) << folder;
        const std::string line = "[Runner] the data folder " + folder + " cannot be used: Not a directory";
        EXPECT_NE(r.Err.find(line), std::string::npos) << r.Err;
        const json out = json::parse(r.Out);
        ASSERT_FALSE(out["errors"].empty());
        EXPECT_EQ(out["errors"][0], line);
        // The full second was played although the code is 1: the bad folder fails the run's result
        // without cutting the run short.
        EXPECT_NEAR(out["game_time"].get<double>(), 1.0, 1e-6) << "the run itself went on";
    }
    // A usable folder is proved writable without a trace of the proof.
    const std::string fresh = DataDir + "/new/saves";
    auto r = RunProcess(DEEPVEIN_EXE, {"--data-dir", fresh, "--headless", "--seconds", "1"});
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    // The iterator throws if the folder is missing, so this also checks that the run created "new"
    // and "saves" below it. A leftover probe file would show up as a name with a leading dot.
    for (const auto& entry : std::filesystem::directory_iterator(fresh))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

TEST_F(RunnerTest, AReportOrTraceThatCannotBeWrittenFailsTheRunByName) {
    // On Linux /dev/full opens normally and fails every write with "no space left". The error
    // therefore comes once the run is under way and gives code 1, where a path that cannot be
    // opened is refused with 2.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    for (const char* option : {"--report", "--trace"}) {
        auto r = Run({"--headless", "--seconds", "1", option, "/dev/full"});
        EXPECT_EQ(r.ExitCode, 1) << option;
        // Adding 2 to the option skips its dashes: "--report" gives "report", the word the message
        // uses.
        EXPECT_NE(r.Err.find(std::string("cannot write the ") + (option + 2) + " /dev/full"),
                  std::string::npos)
            << r.Err;
    }
}

TEST_F(RunnerTest, AnAmountOfSixtyThousandDigitsIsABadScriptLineNotACrash) {
    const std::string script = DataDir + "/long.txt";
    // The amount is "0." (2 characters), 60000 zeros and a 1: the 60003 characters the message
    // must count.
    WriteTextFile(script, "1 set-gold 0." + std::string(60'000, '0') + "1\n");
    auto r = Run({"--headless", "--seconds", "5", "--script", script});
    // Failure output is cut to 300 characters, so an error that quoted the whole amount would not
    // flood the test log.
    EXPECT_EQ(r.ExitCode, 2) << r.Err.substr(0, 300);
    EXPECT_NE(r.Err.find("line 1: set-gold: '0.000"), std::string::npos) << r.Err.substr(0, 300);
    EXPECT_NE(r.Err.find("(60003 characters) is not an amount"), std::string::npos) << r.Err.substr(0, 300);
}

TEST_F(RunnerTest, HeadlessRunReportsGameTimeAndFrames) {
    // The empty start scene: an hour of frames measures the runner, not the mine.
    auto r = Run({"--headless", "--seconds", "3600", "--report", "-"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    auto report = json::parse(r.Out);
    EXPECT_NEAR(report["game_time"].get<double>(), 3600.0, 1e-6);
    // No --fps is given, so this pins the default: 3600 seconds at 60 frames a second is exactly
    // 216000, with no frame gained or lost over the hour.
    EXPECT_EQ(report["frames"], 216000);
    EXPECT_EQ(report["scene"], "TitleScene") << "a new player ends on the title";
    EXPECT_TRUE(report["errors"].empty());
}

// Two runs: one that ends by itself when the mine shows, and one that ends by its time. Both send
// the timings to stdout, one JSON object a line.
TEST_F(RunnerTest, TimingsMarkEachSceneOnScreenAndTheQuitAndTheRunCanEndOnceTheMineShows) {
    auto lines = [](const std::string& inText) {
        std::vector<json> events;
        std::istringstream in(inText);
        for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
        return events;
    };
    // Taken before the child starts, in microseconds since 1970 like wall_us, so it is a lower
    // bound for the first mark.
    const long long before = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    // There is no --seconds here; the scene being shown ends the run. The timings take stdout, so
    // the report has to go to a file.
    auto shown = Run({"--headless", "--scene", "InGameScene", "--quit-when-shown", "--timings", "-",
                      "--report", DataDir + "/r.json"});
    ASSERT_EQ(shown.ExitCode, 0) << shown.Err;
    const auto events = lines(shown.Out);
    // Two scenes shown and the end of the loop. This way of ending leaves no "quit" mark; the
    // timed run further down has one just before "loop-end".
    ASSERT_EQ(events.size(), 3u) << shown.Out;
    EXPECT_EQ(events[0]["scene"], "AppStartScene");
    EXPECT_EQ(events[1]["event"], "shown");
    EXPECT_EQ(events[1]["scene"], "InGameScene");
    EXPECT_EQ(events[2]["event"], "loop-end");
    // The mine shows once it is built, then the run quits within a frame or two.
    EXPECT_GT(events[1]["frame"].get<int>(), events[0]["frame"].get<int>());
    EXPECT_LE(events[2]["frame"].get<int>(), events[1]["frame"].get<int>() + 2);
    // The first mark is compared with the time before the start, each later one with the mark
    // before it. Equal stamps pass, as two marks may fall in the same microsecond.
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_GE(events[i]["wall_us"].get<long long>(),
                  i ? events[i - 1]["wall_us"].get<long long>() : before);
    }
    EXPECT_EQ(json::parse(ReadTextFile(DataDir + "/r.json"))["scene"], "InGameScene");

    auto timed = Run({"--headless", "--seconds", "1", "--timings", "-"});
    ASSERT_EQ(timed.ExitCode, 0) << timed.Err;
    const auto marks = lines(timed.Out);
    // Guards the index below: with fewer than two marks, size() - 2 would wrap round to a huge
    // number.
    ASSERT_GE(marks.size(), 2u);
    EXPECT_EQ(marks[marks.size() - 2]["event"], "quit");
    EXPECT_EQ(marks.back()["event"], "loop-end");
}

// At 20 frames a second a frame lasts 0.05 s, and the script's times are all multiples of that, so
// every action falls on a frame of its own and the traced times can be checked closely.
TEST_F(RunnerTest, ScriptedPlatformEventsAreTracedAndQuitEndsTheRun) {
    const std::string script = DataDir + "/play.txt";
    const std::string trace = DataDir + "/trace.jsonl";
    const std::string report = DataDir + "/report.json";
    // The quit is the first line but the last to happen: actions run by their time, not by their
    // place in the file. In file order the run would end before the others.
    WriteTextFile(script, "2.0 quit\n0.5 focus-lost\n1.0 focus\n1.5 pause\n1.75 resume\n1.8 low-memory\n");
    auto r = Run({"--headless", "--seconds", "60", "--fps", "20", "--script", script, "--trace", trace,
                  "--report", report});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    auto focus = TraceEvents(trace, "focus");
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0]["focused"], false);
    EXPECT_NEAR(focus[0]["t"].get<double>(), 0.5, 1e-6);
    // 0.5 s at 20 frames a second is frame 10.
    EXPECT_EQ(focus[0]["frame"], 10);
    EXPECT_EQ(focus[1]["focused"], true);
    auto pause = TraceEvents(trace, "pause");
    ASSERT_EQ(pause.size(), 2u);
    EXPECT_EQ(pause[0]["paused"], true);
    auto lowMemory = TraceEvents(trace, "low_memory");
    ASSERT_EQ(lowMemory.size(), 1u);
    EXPECT_NEAR(lowMemory[0]["t"].get<double>(), 1.8, 1e-6);
    EXPECT_EQ(TraceEvents(trace, "quit").size(), 1u);
    // at() throws when there is no scene event, so a missing one fails the test instead of reading
    // past the end.
    EXPECT_EQ(TraceEvents(trace, "scene").at(0)["name"], "AppStartScene");
    std::ifstream in(report);
    auto rep = json::parse(in);
    EXPECT_NEAR(rep["game_time"].get<double>(), 2.0, 1e-6) << "the script's quit ended the run";
}

// The time away the offline-earnings manager measures at start, from the trace's log lines.
std::vector<long long> SecondsAway(const std::vector<json>& inLogLines) {
    // Korean for "offline time: ", as the game logs it; a change to that log text has to be made
    // here too, or the tests below find no times.
    const std::string prefix = "오프라인 시간: ";
    std::vector<long long> out;
    // stoll takes a leading minus and the digits and stops at the first other character, so a unit
    // after the number does no harm. A line with the prefix but no number throws.
    for (const auto& e : inLogLines)
        if (const auto text = e["text"].get<std::string>(); text.starts_with(prefix))
            out.push_back(std::stoll(text.substr(prefix.size())));
    return out;
}

// The first run starts at second 0 of the clock and saves when it ends, two seconds in; the second
// starts over the same folder in the last hour of 2199 and measures from that stamp.
TEST_F(RunnerTest, TheEndsOfTheClocksRangeRunAndAreSeenAsTimeAway) {
    auto r = Run({"--headless", "--seconds", "2", "--now", "1970-01-01T00:00:00Z"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const std::string trace = DataDir + "/late.jsonl";
    r = Run({"--headless", "--seconds", "2", "--now", "2199-12-31T23:00:00Z", "--trace", trace});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // From two seconds after 1970 to the last hour a start may take, with no wrap on the way.
    const auto away = SecondsAway(TraceEvents(trace, "log"));
    ASSERT_EQ(away.size(), 1u);
    // 7258114800 is 2199-12-31T23:00:00Z in seconds since 1970. It is more than 32 bits hold, so a
    // narrower count anywhere on the way would show as a wrong number.
    EXPECT_EQ(away[0], 7'258'114'800LL - 2);
}

TEST_F(RunnerTest, ALaterNowIsSeenAsTimeAwayOverTheSameDataFolder) {
    const std::string script = DataDir + "/away.txt";
    // Losing focus saves; the save at quit, three seconds in, stores its own moment.
    WriteTextFile(script, "1 focus-lost\n");
    const std::string first = DataDir + "/first.jsonl", second = DataDir + "/second.jsonl";
    auto r = Run({"--headless", "--seconds", "3", "--script", script, "--now", "2026-12-30T10:00:00Z",
                  "--trace", first});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // An hour and a half later by the date than the first start, three seconds after its last save.
    r = Run({"--headless", "--seconds", "2", "--now", "2026-12-30T11:30:00Z", "--trace", second});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // From 10:00:00 to 11:30:00 is 5400 seconds, and the last save was stamped at 10:00:03, which
    // leaves 5397. Had the save on focus loss, one second in, been the last, the result would be
    // 5399.
    EXPECT_EQ(SecondsAway(TraceEvents(second, "log")), std::vector<long long>{5400 - 3});

    // A start before the saved stamp (the clock was set back) is a negative time away, never a gain.
    const std::string third = DataDir + "/third.jsonl";
    r = Run({"--headless", "--seconds", "2", "--now", "2026-12-30T09:00:00Z", "--trace", third});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const auto away = SecondsAway(TraceEvents(third, "log"));
    // The measurement is still logged, exactly once, when it is negative. The second run ended at
    // about 11:30:02, so a start at 09:00:00 lies some two and a half hours before the stamp.
    ASSERT_EQ(away.size(), 1u);
    EXPECT_LT(away[0], 0);
}

// Runs a and b share a seed and must match in trace and picture; c differs from them by its seed
// and must differ in its picture. The trace of c is not compared.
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
    // Reads the outputs into memory at once, because all three runs write to the same two paths.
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
        // With the old files gone, a run that wrote nothing yields empty strings instead of the
        // previous run's output, which would pass as a match.
        std::filesystem::remove(trace);
        std::filesystem::remove(shot);
        return o;
    };
    const Outcome a = run("a", "42"), b = run("b", "42"), c = run("c", "43");
    for (const Outcome* o : {&a, &b, &c}) ASSERT_EQ(o->Result.ExitCode, 0) << o->Result.Err;
    // Without a hit, two runs in which nothing happened would agree and prove little.
    ASSERT_NE(a.Trace.find("\"sandbox_hit\""), std::string::npos) << "the ore flew within the run";
    // The comparison is made inside EXPECT_TRUE so that a failure prints the message and not two
    // whole traces, or, below, two binary pictures.
    EXPECT_TRUE(a.Trace == b.Trace) << "the same inputs gave different traces";
    // ReadTextFile gives an empty string for a missing file, so two missing pictures would be
    // equal; this rules that out.
    EXPECT_FALSE(a.Picture.empty());
    EXPECT_TRUE(a.Picture == b.Picture) << "the same seed threw the ore differently";
    // Another seed throws the ore elsewhere; the scripted story stays the same.
    EXPECT_FALSE(a.Picture == c.Picture) << "the seed did not reach the game's random numbers";
}

TEST_F(RunnerTest, AClickOnAPopupWhenNoneIsOpenIsRefusedAndPressesNoLaterOne) {
    const std::string script = DataDir + "/early.txt";
    const std::string trace = DataDir + "/early.jsonl";
    // The click at 3 s comes before any popup. The back key at 8 s opens the exit question, and
    // the click at 8.5 s answers it.
    WriteTextFile(script, "3 click-popup ok\n8 back\n8.5 click-popup cancel\n");
    auto r = Run({"--headless", "--seconds", "12", "--script", script, "--trace", trace});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const auto refused = TraceEvents(trace, "refused");
    // One refusal: the early click. The later one found its popup.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]["action"], "click-popup");
    EXPECT_EQ(refused[0]["args"], "ok");
    EXPECT_EQ(refused[0]["reason"], "no popup is open");
    // The exit question is closed by the click meant for it; the early one did not leave the game.
    const auto popups = TraceEvents(trace, "popup");
    // One popup, traced twice: when it opened and when it closed.
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1]["closed"], "cancel");
    // The run is given 12 seconds, so a quit after 11 is its normal end. An early click kept for
    // the next popup would have answered the exit question soon after 8 s.
    EXPECT_GT(TraceEvents(trace, "quit")[0]["t"].get<double>(), 11.0);
}

// How to play opens by itself once, at a brand-new player's first start in the mine; the script
// closes it with its cross, and a relaunch over the same folder does not show it again.
TEST_F(RunnerTest, HowToPlayOpensByItselfAtTheFirstStartOnlyAndClosesWithItsCross) {
    const std::string script = DataDir + "/help.txt";
    // The same script serves both starts. In the first, one close has the pages to close and the
    // other finds nothing; in the second, both find nothing.
    WriteTextFile(script, "2 close-popup\n3 close-popup\n");
    auto run = [&](const char* inNow, const std::string& inTrace) {
        auto r = Run({"--headless", "--scene", "InGameScene", "--seconds", "4", "--now", inNow, "--script",
                      script, "--trace", inTrace});
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
    };
    const std::string first = DataDir + "/first.jsonl", second = DataDir + "/second.jsonl";
    run("2026-12-30T10:00:00Z", first);
    const auto popups = TraceEvents(first, "popup");
    // One opening and one closing: the pages came up once and did not return during the run.
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]["kind"], "HowToPlayPopup");
    EXPECT_LT(popups[0]["t"].get<double>(), 1.0) << "it greets the player as the mine shows";
    EXPECT_EQ(popups[1]["kind"], "HowToPlayPopup");
    EXPECT_EQ(popups[1]["closed"], "close");
    // Nothing is left for the second close.
    const auto refused = TraceEvents(first, "refused");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]["action"], "close-popup");
    EXPECT_EQ(refused[0]["reason"], "no popup is open");

    // Half a minute later: too short for the welcome-back popup, and the pages were seen.
    run("2026-12-30T10:00:30Z", second);
    // The first run played four seconds and ended at about 10:00:04, so the player was away for
    // some 26 seconds.
    EXPECT_TRUE(TraceEvents(second, "popup").empty());
    // One refusal for each close in the script, which confirms from the other side that no popup
    // was open at 2 s or at 3 s.
    ASSERT_EQ(TraceEvents(second, "refused").size(), 2u);
}

// A player who left before the pages ever showed comes back to the welcome-back popup first; the
// pages wait behind it rather than replace it, and open when it is closed.
TEST_F(RunnerTest, HowToPlayWaitsBehindTheWelcomeBackPopup) {
    const std::string script = DataDir + "/help.txt", trace = DataDir + "/back.jsonl";
    // At the default 60 frames a second, 0.05 s is the third frame, before the pages open. The run
    // still leaves a save, so the next start is a return and not a first visit.
    WriteTextFile(script, "0.05 quit\n");
    auto r = Run({"--headless", "--scene", "InGameScene", "--seconds", "4", "--now", "2026-12-30T10:00:00Z",
                  "--script", script});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // The first popup is closed at 1 s with its button; the close at 3 s is then for the pages.
    WriteTextFile(script, "1 click-popup ok\n3 close-popup\n");
    r = Run({"--headless", "--scene", "InGameScene", "--seconds", "4", "--now", "2026-12-30T11:00:00Z",
             "--script", script, "--trace", trace});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Turns each event into a short phrase, such as "HowToPlayPopup open", so that kinds, closings
    // and order are checked in one comparison.
    std::vector<std::string> story;
    for (const auto& e : TraceEvents(trace, "popup"))
        story.push_back(e["kind"].get<std::string>() +
                        (e.contains("closed") ? " closed " + e["closed"].get<std::string>() : " open"));
    // The pages' opening is traced before the closing that let them open. The order alone
    // therefore does not show that they waited; their time, checked below, does.
    EXPECT_EQ(story,
              (std::vector<std::string>{"OfflineEarningsPopup open", "HowToPlayPopup open",
                                        "OfflineEarningsPopup closed ok", "HowToPlayPopup closed close"}));
    const auto popups = TraceEvents(trace, "popup");
    ASSERT_EQ(popups.size(), 4u);
    EXPECT_GE(popups[1]["t"].get<double>(), 1.0) << "the pages opened only once the welcome-back was closed";
    // Each event counts as 1 if paid and 0 if not, so a sum of 1 means one payment, however many
    // offline_earnings events there are.
    int paid = 0;
    for (const auto& e : TraceEvents(trace, "offline_earnings")) paid += e["paid"].get<bool>();
    EXPECT_EQ(paid, 1);
}

TEST_F(RunnerTest, ANewPlayerGoesThroughTheStartSequenceToTheTitleAndTheBackKeyAsksToLeave) {
    const std::string script = DataDir + "/flow.txt";
    const std::string trace = DataDir + "/flow.jsonl";
    // The same question is asked twice: the back key at 8 s is answered with cancel, the one at 9
    // s with confirm. The second can appear only if the cancel left the game running.
    WriteTextFile(script, "8 back\n8.5 click-popup cancel\n9 back\n9.5 click-popup confirm\n");
    auto r = Run({"--headless", "--seconds", "30", "--script", script, "--trace", trace});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    std::vector<std::string> scenes;
    for (const auto& e : TraceEvents(trace, "scene")) scenes.push_back(e["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"AppStartScene", "TitleScene"}));
    std::vector<std::string> messages;
    // Repeats in a row are kept once, so "3/4", "3/4", "4/4" becomes "3/4", "4/4" and the number
    // of frames a step takes does not matter.
    for (const auto& e : TraceEvents(trace, "loading"))
        if (messages.empty() || messages.back() != e["message"]) messages.push_back(e["message"]);
    // The first two steps end in the frame they begin; the loader's step spans frames.
    EXPECT_EQ(messages, (std::vector<std::string>{"3/4", "4/4"}));
    const auto popups = TraceEvents(trace, "popup");
    // The four events are open, cancel, open, confirm, which is why the answers are read at 1 and
    // 3.
    ASSERT_EQ(popups.size(), 4u) << "two exit confirmations, each opened and closed";
    EXPECT_EQ(popups[0]["kind"], "confirm");
    EXPECT_EQ(popups[1]["closed"], "cancel");
    EXPECT_EQ(popups[3]["closed"], "confirm");
    const auto quit = TraceEvents(trace, "quit");
    ASSERT_EQ(quit.size(), 1u);
    // The confirm comes at 9.5 s of a run allowed 30, so a quit before 10 is its doing.
    EXPECT_LT(quit[0]["t"].get<double>(), 10.0) << "confirming the exit quits; cancelling does not";
}

TEST_F(RunnerTest, AMissingShippedDocumentHoldsTheStartOnSh1AndTheRunEndsWithAnError) {
    const std::string shipped = DataDir + "/empty-shipped";
    // The folder exists but is empty, so what fails is finding the document, not finding the
    // folder.
    std::filesystem::create_directories(shipped);
    const std::string trace = DataDir + "/sh1.jsonl";
    auto r = Run({"--headless", "--seconds", "5", "--shipped-dir", shipped, "--trace", trace});
    EXPECT_EQ(r.ExitCode, 1) << r.Err;
    const auto popups = TraceEvents(trace, "popup");
    // A single event: the message opens and, with no script to answer it, is never closed. The run
    // ends when its five seconds are up, and the failed start makes the code 1.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]["text"], "Failed to load data.\nPlease Try again. (sh1)");
}

TEST_F(RunnerTest, SavesThatFailDuringTheRunEndItWithAnError) {
    // A folder where the save's journal goes: the folder itself stays writable, every save fails.
    std::filesystem::create_directories(DataDir + "/c2F2ZV9zZXQ=.dat");
    const std::string script = DataDir + "/save.txt";
    WriteTextFile(script, "1 focus-lost\n");
    auto r = Run({"--headless", "--seconds", "2", "--script", script, "--report", "-"});
    EXPECT_EQ(r.ExitCode, 1) << r.Err;
    const json out = json::parse(r.Out);
    // Looks through all the errors, as others may come before this one, and matches the start of
    // the line, since the reason after the colon comes from the failure itself.
    bool named = false;
    for (const auto& line : out["errors"])
        named = named || line.get<std::string>().starts_with("[GameDataManager] Error in SaveAllData: ");
    EXPECT_TRUE(named) << out["errors"].dump();
    // The run tried to save and counts none: an attempt that failed is not a save.
    EXPECT_EQ(out["saves"], 0);

    // Once the disk takes writes again the run passes and its saves land.
    std::filesystem::remove(DataDir + "/c2F2ZV9zZXQ=.dat");
    r = Run({"--headless", "--seconds", "2", "--script", script, "--report", "-"});
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    // The two are the save on focus loss at 1 s and the save when the run ends.
    EXPECT_EQ(json::parse(r.Out)["saves"], 2);
}

TEST_F(RunnerTest, ADamagedShippedDocumentShowsTheSh2AlertAndOkEndsTheRunWithAnError) {
    const std::string shipped = DataDir + "/shipped";
    std::filesystem::create_directories(shipped);
    // "BZh9" is how a bzip2 stream begins, but plain text follows it. The document is therefore
    // found and then cannot be unpacked, which gives sh2 where a missing one gives sh1.
    WriteTextFile(shipped + "/package_statics_converted.json", "BZh9 this is no bzip2 stream");
    const std::string script = DataDir + "/ok.txt";
    const std::string trace = DataDir + "/sh2.jsonl";
    const std::string report = DataDir + "/sh2.json";
    // Five seconds leave the start time to fail and put up its alert; a click before that would be
    // refused and the run would go on to its 30 seconds.
    WriteTextFile(script, "5 click-popup ok\n");
    auto r = Run({"--headless", "--seconds", "30", "--shipped-dir", shipped, "--script", script, "--trace",
                  trace, "--report", report});
    EXPECT_EQ(r.ExitCode, 1);
    const auto popups = TraceEvents(trace, "popup");
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]["kind"], "alert");
    EXPECT_EQ(popups[0]["title"], "ERROR");
    EXPECT_EQ(popups[0]["text"], "Failed to load data.\nPlease Try again. (sh2)");
    EXPECT_EQ(popups[1]["closed"], "ok");
    std::ifstream in(report);
    auto rep = json::parse(in);
    // The click at 5 s ended the run: without it the game time would be 30.
    EXPECT_LT(rep["game_time"].get<double>(), 6.0) << "closing the alert quit";
    EXPECT_EQ(rep["scene"], "AppStartScene") << "no scene opened after the failure";
    bool named = false;
    // Unlike the save error above, this text may stand anywhere in the line, so a prefix before it
    // does not matter.
    for (const auto& line : rep["errors"])
        named = named || line.get<std::string>().find("[StaticsHelper.Co_Load] Error") != std::string::npos;
    EXPECT_TRUE(named) << rep["errors"].dump();
}

TEST_F(RunnerTest, HelpPrintsUsage) {
    // Help counts as a request that succeeded: the text goes to stdout with code 0, where a bad
    // command line writes to stderr and ends with 2.
    auto r = Run({"--help"});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_NE(r.Out.find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace dv::test
