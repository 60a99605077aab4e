#include "app/runner/Runner.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/audio/SoundEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Report.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/SdlMixerAudio.h"
#include "engine/platform/native/CurlWebRequestService.h"
#include "engine/platform/native/FileLogSink.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "engine/platform/native/NativePlatform.h"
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
    const std::string firstScene = inOptions.Scene.empty() ? deepvein::FirstSceneName() : inOptions.Scene;
    if (!SceneManager::Exists(firstScene)) {
        std::cerr << "deepvein: no scene named '" << firstScene << "'\n";
        return 2;
    }

    int exitCode = 0;
    const double step = 1.0 / inOptions.Fps;
    {
        std::unique_ptr<IClockSource> clock;
        if (inOptions.Headless) clock = std::make_unique<SimulatedClock>(step);
        else clock = std::make_unique<RealClock>();
        Engine engine(std::move(clock));
        std::unique_ptr<DesktopWindow> window;
        if (!inOptions.Headless) {
            try {
                DesktopWindowConfig windowConfig;
                windowConfig.VSync = inOptions.VSync;
                window = std::make_unique<DesktopWindow>(windowConfig);
                engine.AddSystem(window.get(), -100);
                InstallSdlMixerAudio();  // without a device the silent backend stays
            } catch (const std::exception& e) {
                std::cerr << "deepvein: " << e.what() << " (try --headless --seconds 60)\n";
                return 1;
            }
        }
        // Drawing: into the window; offscreen for a headless screenshot; else nowhere (the null backend).
        std::unique_ptr<OffscreenTarget> offscreen;
        if (!window && !inOptions.ScreenshotFile.empty()) {
            try {
                offscreen = std::make_unique<OffscreenTarget>(DesktopWindowConfig{}.Width, DesktopWindowConfig{}.Height);
            } catch (const std::exception& e) {
                std::cerr << "deepvein: " << e.what() << '\n';
                return 1;
            }
        }
        NullRenderer nullRenderer;
        RenderSystem render(window ? window->Renderer() : offscreen ? offscreen->Renderer() : nullRenderer);
        CanvasOverlay canvases;
        render.AddOverlay(&canvases);
        engine.AddSystem(&render, 1000);
        InputSystem input;
        engine.AddSystem(&input, -90);
        bool screenshotDone = false;
        if (!inOptions.ScreenshotFile.empty()) {
            const std::string file = inOptions.ScreenshotFile;
            render.RequestCapture(
                *inOptions.ScreenshotAt,
                [&screenshotDone, &exitCode, file](const FrameCapture& inFrame) {
                    screenshotDone = true;
                    if (SavePng(inFrame, file)) Trace::Emit("screenshot", {{"file", file}});
                    else exitCode = 1;
                },
                [&screenshotDone, &exitCode] {
                    screenshotDone = true;
                    Log::Error("[Runner] the screenshot could not be read back");
                    exitCode = 1;
                });
        }
        if (script) engine.AddSystem(script.get(), -1000);
        // Web requests are polled at the start of every frame and reached through the locator.
        CurlWebRequestService webRequests;
        engine.AddSystem(&webRequests, -50);
        WebRequests::SetService(&webRequests);
        Application::SetTargetFrameRate(inOptions.Fps);

        try {
            deepvein::StartGame();
            SceneManager::LoadScene(firstScene);
            auto next = std::chrono::steady_clock::now();
            while (!engine.HasQuit()) {
                if (inOptions.Seconds && !engine.QuitRequested() &&
                    engine.Clock().GameTime + (inOptions.Headless ? step : 0.0) >= *inOptions.Seconds - 1e-9)
                    Application::Quit();
                engine.Frame();
                // A screenshot run without a length ends once the picture is taken.
                if (screenshotDone && !inOptions.Seconds && !engine.QuitRequested()) Application::Quit();
                if (!inOptions.Headless) {
                    next += std::chrono::microseconds(1000000 / std::max(1, Application::TargetFrameRate()));
                    auto now = std::chrono::steady_clock::now();
                    if (next > now) std::this_thread::sleep_until(next);
                    else next = now;
                }
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("[Runner] the game stopped: ") + e.what());
            exitCode = 1;
        }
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
        if (script) engine.RemoveSystem(script.get());
        if (window) engine.RemoveSystem(window.get());
        SoundEngine::Get().SetBackend(nullptr);  // closes the device before the window takes SDL down
        engine.RemoveSystem(&input);
        engine.RemoveSystem(&render);
        WebRequests::SetService(nullptr);
        engine.RemoveSystem(&webRequests);
    }
    Trace::SetSink({});
    Log::RemoveSink(fileLog);
    Log::RemoveSink(runLog);
    Log::RemoveSink(console);
    return exitCode;
}

}  // namespace dv::app
