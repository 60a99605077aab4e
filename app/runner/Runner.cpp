#include "app/runner/Runner.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Report.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/native/FileLogSink.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "engine/platform/native/NativePlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/shell/GameSetup.h"

namespace dv::app {
namespace {

// Where a report or trace goes: a file, or stdout for "-".
class Output {
public:
    bool Open(const std::string& inTarget) {
        if (inTarget.empty()) return true;
        if (inTarget == "-") {
            _out = &std::cout;
            return true;
        }
        _file.open(inTarget, std::ios::trunc);
        _out = &_file;
        return static_cast<bool>(_file);
    }
    bool IsOpen() const { return _out != nullptr; }
    void WriteLine(const std::string& inLine) {
        if (!_out) return;
        *_out << inLine << '\n';
        _out->flush();
    }

private:
    std::ofstream _file;
    std::ostream* _out = nullptr;
};

// Collects error lines for the report and forwards every line to the trace.
class RunLogSink final : public ILogSink {
public:
    void Write(ELogLevel inLevel, std::string_view inText) override {
        if (inLevel == ELogLevel::Error) Errors.emplace_back(inText);
        if (Trace::Enabled()) Trace::Emit("log", {{"level", LogLevelName(inLevel)}, {"text", inText}});
    }
    std::vector<std::string> Errors;
};

// The game as the host runs it.
class ShellGame final : public IGame {
public:
    void Start() override { deepvein::StartGame(); }
};

// The one platform of this run, chosen from the command line.
std::unique_ptr<IPlatform> PickPlatform(const RunOptions& inOptions) {
    if (!inOptions.Headless) {
        DesktopPlatformConfig config;
        config.VSync = inOptions.VSync;
        return std::make_unique<DesktopPlatform>(config);
    }
    HeadlessPlatformConfig config;
    config.FrameStep = 1.0 / inOptions.Fps;
    config.StartTime = inOptions.Now;
    // Drawing goes nowhere unless a screenshot asks for pixels.
    config.DrawOffscreen = !inOptions.ScreenshotFile.empty();
    return std::make_unique<HeadlessPlatform>(config);
}

bool ReadFile(const std::string& inPath, std::string& outText) {
    std::ifstream in(inPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    outText = s.str();
    return true;
}

}  // namespace

int Run(const RunOptions& inOptions) {
    auto console = std::make_shared<ConsoleLogSink>(inOptions.Headless ? ELogLevel::Warning : ELogLevel::Info);
    auto runLog = std::make_shared<RunLogSink>();
    Log::AddSink(console);
    Log::AddSink(runLog);

    Output trace, report;
    if (!trace.Open(inOptions.TraceFile) || !report.Open(inOptions.ReportFile)) {
        std::cerr << "deepvein: cannot write " << (trace.IsOpen() ? inOptions.ReportFile : inOptions.TraceFile) << '\n';
        return 2;
    }
    if (trace.IsOpen()) Trace::SetSink([&trace](const nlohmann::ordered_json& e) { trace.WriteLine(e.dump()); });

    const std::string dataDir = inOptions.DataDir.empty() ? DefaultPersistentDataDir() : inOptions.DataDir;
    const std::string shippedDir = inOptions.ShippedDir.empty() ? DEEPVEIN_DEFAULT_SHIPPED_DIR : inOptions.ShippedDir;
    Application::Configure(MakeNativeApplicationInfo(dataDir, shippedDir));
    Application::SetCulture("en-US");
    // Saves and preferences go through these services.
    InstallNativeStorageServices(dataDir);
    // The data folder keeps the log of the last run, for bug reports.
    auto fileLog = std::make_shared<FileLogSink>(dataDir + "/deepvein.log");
    if (fileLog->IsOpen()) Log::AddSink(fileLog);

    ScriptActions::RegisterCoreActions();
    InputSystem::RegisterScriptActions();
    deepvein::RegisterGame();

    // The whole script is checked before the first frame.
    std::unique_ptr<Script> script;
    if (!inOptions.ScriptFile.empty()) {
        std::string text;
        if (!ReadFile(inOptions.ScriptFile, text)) {
            std::cerr << "deepvein: cannot read script " << inOptions.ScriptFile << '\n';
            return 2;
        }
        try {
            script = std::make_unique<Script>(Script::Parse(text));
        } catch (const ScriptError& e) {
            std::cerr << "deepvein: script " << inOptions.ScriptFile << ", " << e.what() << '\n';
            return 2;
        }
    }
    const ScriptAction* autoplay = inOptions.Autoplay ? ScriptActions::Find("autoplay") : nullptr;
    if (inOptions.Autoplay && !autoplay) {
        std::cerr << "deepvein: this game cannot play itself (--autoplay)\n";
        return 2;
    }
    const std::string firstScene = inOptions.Scene.empty() ? deepvein::FirstSceneName() : inOptions.Scene;
    if (!SceneManager::Exists(firstScene)) {
        std::cerr << "deepvein: no scene named '" << firstScene << "'\n";
        return 2;
    }

    int exitCode = 0;
    const double step = 1.0 / inOptions.Fps;
    {
        auto platform = PickPlatform(inOptions);
        ShellGame game;
        Host host(*platform, game);
        HostConfig config;
        config.FirstScene = firstScene;
        config.TargetFrameRate = inOptions.Fps;
        config.Script = script.get();
        // Headless runs repeat: without --seed they take a fixed one.
        config.Seed = inOptions.Seed       ? *inOptions.Seed
                      : inOptions.Headless ? Random::DEFAULT_SEED
                                           : std::random_device{}();
        try {
            host.Init(config);
        } catch (const PlatformError& e) {
            std::cerr << "deepvein: " << e.what()
                      << (inOptions.Headless ? "\n" : " (try --headless --seconds 60)\n");
            return 1;
        }
        Engine& engine = host.TheEngine();
        if (autoplay) autoplay->Run({});

        bool screenshotDone = false;
        if (!inOptions.ScreenshotFile.empty()) {
            const std::string file = inOptions.ScreenshotFile;
            engine.SystemAs<RenderSystem>(ESystem::Draw)
                .RequestCapture(
                    *inOptions.ScreenshotAt,
                    [&screenshotDone, &exitCode, file](const FrameCapture& inFrame) {
                        screenshotDone = true;
                        if (SavePng(inFrame, file))
                            Trace::Emit("screenshot", {{"file", file}});
                        else
                            exitCode = 1;
                    },
                    [&screenshotDone, &exitCode] {
                        screenshotDone = true;
                        Log::Error("[Runner] the screenshot could not be read back");
                        exitCode = 1;
                    });
        }

        platform->RunLoop([&] {
            if (inOptions.Seconds && !engine.QuitRequested() &&
                engine.Clock().GameTime + (inOptions.Headless ? step : 0.0) >= *inOptions.Seconds - 1e-9)
                Application::Quit();
            const bool running = host.Step();
            // A screenshot run without a length ends once the picture is taken.
            if (running && screenshotDone && !inOptions.Seconds && !engine.QuitRequested())
                Application::Quit();
            return running;
        });
        if (host.Failed()) exitCode = 1;
        if (!inOptions.ScreenshotFile.empty() && !screenshotDone) {
            Log::Error("[Runner] the run ended before the screenshot time");
            exitCode = 1;
        }

        if (report.IsOpen()) {
            nlohmann::ordered_json r = nlohmann::ordered_json::object();
            r["game_time"] = engine.Clock().GameTime;
            r["frames"] = engine.Clock().FrameCount;
            r["scene"] = engine.SceneName();
            r["errors"] = runLog->Errors;
            RunReport::Fill(r);
            report.WriteLine(r.dump(2));
        }
        host.Shutdown();
    }
    Trace::SetSink({});
    Log::RemoveSink(fileLog);
    Log::RemoveSink(runLog);
    Log::RemoveSink(console);
    return exitCode;
}

}  // namespace dv::app
