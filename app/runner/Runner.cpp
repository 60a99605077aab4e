#include "app/runner/Runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Report.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/core/Trace.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/native/FileLogSink.h"
#include "engine/platform/native/NativePlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/shell/GameSetup.h"

namespace dv::app {
namespace {

// Where a report or trace goes: a file, or stdout for "-".
class Output {
public:
    explicit Output(std::string inWhat) : _what(std::move(inWhat)) {}
    /// Empty text when the target can be written (or none is given), else why not, naming it.
    std::string Open(const std::string& inTarget) {
        _target = inTarget;
        if (inTarget.empty()) return {};
        if (inTarget == "-") {
            _out = &std::cout;
            return {};
        }
        errno = 0;
        _file.open(inTarget, std::ios::trunc);
        if (!_file)
            return "cannot write the " + _what + " " + inTarget + ": " +
                   (errno ? std::strerror(errno) : "cannot open");
        _out = &_file;
        return {};
    }
    bool IsOpen() const { return _out != nullptr; }
    /// False once any write has failed (a full disk), so the run can say so at its end.
    bool Good() const { return !_out || !_failed; }
    /// What Good() false means, naming the target.
    std::string WriteError() const { return "cannot write the " + _what + " " + _target; }
    // Log lines carry outside text (file names, damaged saves), so bytes that are not UTF-8 are
    // replaced rather than stopping the writer.
    void WriteJson(const nlohmann::ordered_json& inValue, int inIndent = -1) {
        if (!_out) return;
        *_out << inValue.dump(inIndent, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        _out->flush();
        if (!*_out) _failed = true;
    }

private:
    std::string _what;
    std::string _target;
    std::ofstream _file;
    std::ostream* _out = nullptr;
    bool _failed = false;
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
    config.FastForward = inOptions.FastForward;
    return std::make_unique<HeadlessPlatform>(config);
}

// No script of timed actions comes near this; anything larger is a wrong file.
constexpr std::size_t MAX_SCRIPT_BYTES = 1 << 20;

// Empty text when the script was read, else why not. Only a regular file is read: a device
// (/dev/zero) never ends and a folder reads as empty.
std::string ReadScriptFile(const std::string& inPath, std::string& outText) {
    std::error_code ec;
    const auto status = std::filesystem::status(inPath, ec);
    if (ec) return ec.message();
    if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";
    errno = 0;
    std::ifstream in(inPath, std::ios::binary);
    if (!in) return errno ? std::strerror(errno) : "cannot open";
    // The cap holds while reading too: files such as those under /proc tell no size.
    outText.assign(MAX_SCRIPT_BYTES + 1, '\0');
    in.read(outText.data(), static_cast<std::streamsize>(outText.size()));
    if (in.bad()) return "a read failed";
    outText.resize(static_cast<std::size_t>(in.gcount()));
    if (outText.size() > MAX_SCRIPT_BYTES) return "it is larger than a megabyte (1048576 bytes)";
    return {};
}

}  // namespace

int Run(const RunOptions& inOptions) {
    Output trace("trace"), report("report");
    // Every way out of the run, the early ones too, unhooks the sinks: they point into this frame.
    struct Unhook {
        std::vector<std::shared_ptr<ILogSink>> Sinks;
        ~Unhook() {
            Trace::SetSink({});
            for (const auto& sink : Sinks) Log::RemoveSink(sink);
        }
    } unhook;
    auto hook = [&unhook](std::shared_ptr<ILogSink> inSink) {
        Log::AddSink(inSink);
        unhook.Sinks.push_back(std::move(inSink));
    };
    hook(std::make_shared<ConsoleLogSink>(inOptions.Headless ? ELogLevel::Warning : ELogLevel::Info));
    auto runLog = std::make_shared<RunLogSink>();
    hook(runLog);

    for (auto [output, target] :
         {std::pair{&trace, &inOptions.TraceFile}, std::pair{&report, &inOptions.ReportFile}})
        if (const std::string error = output->Open(*target); !error.empty()) {
            std::cerr << "deepvein: " << error << '\n';
            return 2;
        }
    if (trace.IsOpen()) Trace::SetSink([&trace](const nlohmann::ordered_json& e) { trace.WriteJson(e); });

    const std::string dataDir = inOptions.DataDir.empty() ? DefaultPersistentDataDir() : inOptions.DataDir;
    // A run that cannot save still plays, but it must not pass for a good one.
    const std::string dataDirError = PrepareDataFolder(dataDir);
    if (!dataDirError.empty()) Log::Error("[Runner] " + dataDirError);
    const std::string shippedDir =
        inOptions.ShippedDir.empty() ? DEEPVEIN_DEFAULT_SHIPPED_DIR : inOptions.ShippedDir;
    Application::Configure(MakeNativeApplicationInfo(dataDir, shippedDir));
    Application::SetCulture("en-US");
    // The data folder keeps the log of the last run, for bug reports.
    if (auto fileLog = std::make_shared<FileLogSink>(dataDir + "/deepvein.log"); fileLog->IsOpen())
        hook(std::move(fileLog));

    ScriptActions::RegisterCoreActions();
    InputSystem::RegisterScriptActions();
    deepvein::RegisterGame();

    // The whole script is checked before the first frame.
    std::unique_ptr<Script> script;
    if (!inOptions.ScriptFile.empty()) {
        std::string text;
        if (const std::string error = ReadScriptFile(inOptions.ScriptFile, text); !error.empty()) {
            std::cerr << "deepvein: cannot read script " << inOptions.ScriptFile << ": " << error << '\n';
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
    const std::string requestedScene = inOptions.Scene.empty() ? deepvein::FirstSceneName() : inOptions.Scene;
    if (!SceneManager::Exists(requestedScene)) {
        std::cerr << "deepvein: no scene named '" << requestedScene << "'\n";
        return 2;
    }
    // Every run goes through the start sequence; a scene asked for is opened once it has initialised.
    const std::string firstScene = deepvein::PrepareStart(inOptions.Scene);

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
        if (host.Failed() || !dataDirError.empty() || deepvein::StartStoppedOnError() ||
            deepvein::SavesFailed())
            exitCode = 1;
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
            report.WriteJson(r, 2);
        }
        host.Shutdown();
    }
    Trace::SetSink({});
    for (const Output* output : {&trace, &report})
        if (!output->Good()) {
            std::cerr << "deepvein: " << output->WriteError() << '\n';
            exitCode = 1;
        }
    return exitCode;
}

}  // namespace dv::app
