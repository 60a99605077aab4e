#include "app/runner/Runner.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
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
#include "engine/platform/Page.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/native/FileLogSink.h"
#include "engine/platform/native/NativePlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiDump.h"
#include "game/shell/GameSetup.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPlatform.h"
#endif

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
        // Lines gather in a large buffer and reach the system in few writes (see FlushIfDue).
        _buffer.resize(1 << 20);
        _file.rdbuf()->pubsetbuf(_buffer.data(), static_cast<std::streamsize>(_buffer.size()));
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
    /// Writes one value on a line of its own; inFlush hands it to the system at once.
    void WriteJson(const nlohmann::ordered_json& inValue, int inIndent = -1, bool inFlush = true) {
        if (!_out) return;
        *_out << inValue.dump(inIndent, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        if (inFlush) Flush();
        if (!*_out) _failed = true;
    }
    /// Writes one line of text as it stands; handed to the system at the next Flush.
    void WriteLine(std::string_view inLine) {
        if (!_out) return;
        _out->write(inLine.data(), static_cast<std::streamsize>(inLine.size()));
        _out->put('\n');
        if (!*_out) _failed = true;
    }
    void Flush() {
        if (!_out) return;
        _out->flush();
        _lastFlush = std::chrono::steady_clock::now();
        if (!*_out) _failed = true;
    }
    /// Flushes when the last flush is 50 ms of real time old: a killed run loses at most that
    /// much, and a fast-forwarded run does not pay a write for every frame.
    void FlushIfDue() {
        if (std::chrono::steady_clock::now() - _lastFlush >= std::chrono::milliseconds(50)) Flush();
    }

private:
    std::string _what;
    std::string _target;
    std::vector<char> _buffer;
    std::ofstream _file;
    std::ostream* _out = nullptr;
    std::chrono::steady_clock::time_point _lastFlush = std::chrono::steady_clock::now();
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
        config.Width = inOptions.Width;
        config.Height = inOptions.Height;
#ifdef __EMSCRIPTEN__
        return std::make_unique<WebPlatform>(config);
#else
        return std::make_unique<DesktopPlatform>(config);
#endif
    }
    HeadlessPlatformConfig config;
    config.FrameStep = 1.0 / inOptions.Fps;
    config.StartTime = inOptions.Now;
    config.Width = inOptions.Width;
    config.Height = inOptions.Height;
    // Drawing goes nowhere unless a screenshot asks for pixels; a dump reads what lies under each text.
    config.DrawOffscreen = !inOptions.ScreenshotFile.empty() || !inOptions.UiDumpFile.empty();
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

// One run from the checked command line to its exit code: Setup, then Play, then Finish.
class RunSession {
public:
    explicit RunSession(const RunOptions& inOptions) : _options(inOptions) {}
    ~RunSession() {
        // Every way out of the run, the early ones too, unhooks the sinks: they point into this session.
        Trace::SetSink({});
        for (const auto& sink : _sinks) Log::RemoveSink(sink);
    }
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    /// Opens the outputs, hooks the logs, readies the data folder and the game, and checks the script
    /// and the scene; an exit code when the run cannot start.
    std::optional<int> Setup() {
        Hook(std::make_shared<ConsoleLogSink>(_options.Headless ? ELogLevel::Warning : ELogLevel::Info));
        Hook(_runLog);
        for (auto [output, target] :
             {std::pair{&_trace, &_options.TraceFile}, std::pair{&_report, &_options.ReportFile},
              std::pair{&_timings, &_options.TimingsFile}})
            if (const std::string error = output->Open(*target); !error.empty()) {
                std::cerr << "deepvein: " << error << '\n';
                return 2;
            }
        // Handed to the system once a frame, not once an event: a killed run loses at most its last frame.
        if (_trace.IsOpen())
            Trace::SetLineSink([this](std::string_view inLine) { _trace.WriteLine(inLine); });
        PrepareStorage();
        ScriptActions::RegisterCoreActions();
        InputSystem::RegisterScriptActions();
        deepvein::RegisterGame();
        return CheckWhatToPlay();
    }

    /// Plays the run to its end and writes the report; an exit code when the platform cannot start.
    /// A browser page returns before the end: its frame callback plays the rest (Ended() false).
    std::optional<int> Play() {
        _platform = PickPlatform(_options);
        _host = std::make_unique<Host>(*_platform, _game);
        try {
            _host->Init(HostSettings());
        } catch (const PlatformError& e) {
            std::cerr << "deepvein: " << e.what()
                      << (_options.Headless ? "\n" : " (try --headless --seconds 60)\n");
            return 1;
        }
        if (_autoplay) _autoplay->Run({});
        RequestScreenshot(_host->TheEngine());
        RequestUiDump(_host->TheEngine());
        // A page has no exit to write the report at: it asks for it when it likes.
        if (const IPage* page = Page::Get(); page && page->IsWebPage())
            Page::Register("Runner.Report", [this](const std::string&) {
                return MakeReport(_host->TheEngine())
                    .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            });
        Loop();
        if (_ended) End();
        return std::nullopt;
    }

    /// False while a browser page still runs the frames.
    bool Ended() const { return _ended; }
    /// The session outlives Run: the last frame ends the run itself and says how it ended.
    void EndLater(std::function<void(int)> inOnExit) { _onExit = std::move(inOnExit); }
    /// The executable's run: its end leaves the engine standing, as the process ends next.
    void LeaveProcess(bool inLeave) { _leaveProcess = inLeave; }

    /// The exit code, once the trace is closed and the outputs have said whether every write held.
    int Finish() {
        Trace::SetSink({});
        _trace.Flush();
        for (const Output* output : {&_trace, &_report, &_timings})
            if (!output->Good()) {
                std::cerr << "deepvein: " << output->WriteError() << '\n';
                _exitCode = 1;
            }
        return _exitCode;
    }

private:
    void Hook(std::shared_ptr<ILogSink> inSink) {
        Log::AddSink(inSink);
        _sinks.push_back(std::move(inSink));
    }

    // The data folder, the application's facts and the storage services over that folder.
    void PrepareStorage() {
        const std::string dataDir = _options.DataDir.empty() ? DefaultPersistentDataDir() : _options.DataDir;
        // A run that cannot save still plays, but it must not pass for a good one.
        _dataDirError = PrepareDataFolder(dataDir);
        if (!_dataDirError.empty()) Log::Error("[Runner] " + _dataDirError);
        const std::string shippedDir =
            _options.ShippedDir.empty() ? DEEPVEIN_DEFAULT_SHIPPED_DIR : _options.ShippedDir;
#ifdef __EMSCRIPTEN__
        Application::Configure(MakeWebApplicationInfo(dataDir, shippedDir));
#else
        Application::Configure(MakeNativeApplicationInfo(dataDir, shippedDir));
#endif
        Application::SetCulture("en-US");
        // The data folder keeps the log of the last run, for bug reports.
        if (auto fileLog = std::make_shared<FileLogSink>(dataDir + "/deepvein.log"); fileLog->IsOpen())
            Hook(std::move(fileLog));
    }

    // The script, the autoplayer and the scene asked for; an exit code when one of them cannot be had.
    std::optional<int> CheckWhatToPlay() {
        // The whole script is checked before the first frame.
        if (!_options.ScriptFile.empty()) {
            std::string text;
            if (const std::string error = ReadScriptFile(_options.ScriptFile, text); !error.empty()) {
                std::cerr << "deepvein: cannot read script " << _options.ScriptFile << ": " << error << '\n';
                return 2;
            }
            try {
                _script = std::make_unique<Script>(Script::Parse(text));
            } catch (const ScriptError& e) {
                std::cerr << "deepvein: script " << _options.ScriptFile << ", " << e.what() << '\n';
                return 2;
            }
        }
        _autoplay = _options.Autoplay ? ScriptActions::Find("autoplay") : nullptr;
        if (_options.Autoplay && !_autoplay) {
            std::cerr << "deepvein: this game cannot play itself (--autoplay)\n";
            return 2;
        }
        const std::string requestedScene =
            _options.Scene.empty() ? deepvein::FirstSceneName() : _options.Scene;
        if (!SceneManager::Exists(requestedScene)) {
            std::cerr << "deepvein: no scene named '" << requestedScene << "'\n";
            return 2;
        }
        // Every run goes through the start sequence; a scene asked for is opened once it has initialised.
        _firstScene = deepvein::PrepareStart(_options.Scene);
        return std::nullopt;
    }

    HostConfig HostSettings() const {
        HostConfig config;
        config.FirstScene = _firstScene;
        config.TargetFrameRate = _options.Fps;
        config.Script = _script.get();
        // Headless runs repeat: without --seed they take a fixed one.
        config.Seed = _options.Seed       ? *_options.Seed
                      : _options.Headless ? Random::DEFAULT_SEED
                                          : std::random_device{}();
        return config;
    }

    void RequestScreenshot(Engine& inEngine) {
        if (_options.ScreenshotFile.empty()) return;
        const std::string file = _options.ScreenshotFile;
        inEngine.SystemAs<RenderSystem>(ESystem::Draw)
            .RequestCapture(
                *_options.ScreenshotAt,
                [this, file](const FrameCapture& inFrame) {
                    _screenshotDone = true;
                    if (SavePng(inFrame, file))
                        Trace::Emit("screenshot", {{"file", file}});
                    else
                        _exitCode = 1;
                },
                [this] {
                    _screenshotDone = true;
                    Log::Error("[Runner] the screenshot could not be read back");
                    _exitCode = 1;
                });
    }

    void RequestUiDump(Engine&) {
        if (_options.UiDumpFile.empty()) return;
        const std::string file = _options.UiDumpFile;
        UiDump::Request(*_options.ScreenshotAt, [this, file](const UiDumpFrame& inFound) {
            _uiDumpDone = true;
            Output dump("interface dump");
            if (const std::string error = dump.Open(file); !error.empty()) {
                Log::Error("[Runner] " + error);
                _exitCode = 1;
                return;
            }
            dump.WriteJson(inFound.ToJson(), 1);
            if (!dump.Good()) {
                Log::Error("[Runner] " + dump.WriteError());
                _exitCode = 1;
                return;
            }
            Trace::Emit("ui_dump", {{"file", file}, {"elements", inFound.Elements.size()}});
        });
    }

    // A picture run without a length ends once everything asked of the frame is taken.
    bool PicturesDone() const {
        return (_options.ScreenshotFile.empty() || _screenshotDone) &&
               (_options.UiDumpFile.empty() || _uiDumpDone);
    }

    // The frames, until the game quits, the length asked for is played or the screenshot is taken.
    void Loop() {
        const double step = 1.0 / _options.Fps;
        // Pointers, not references: a page calls this after Loop has returned.
        Host* host = _host.get();
        Engine* engine = &host->TheEngine();
        _platform->RunLoop([this, step, host, engine] {
            if (_options.Seconds && !engine->QuitRequested() &&
                engine->Clock().GameTime + (_options.Headless ? step : 0.0) >= *_options.Seconds - 1e-9) {
                Mark({{"event", "quit"}, {"frame", engine->Clock().FrameCount}});
                Application::Quit();
            }
            const bool running = host->Step();
            _trace.FlushIfDue();
            if (running) NoteShownScene(*engine);
            // A screenshot or dump run without a length ends once the frame is taken.
            if (running && _options.ScreenshotAt && PicturesDone() && !_options.Seconds &&
                !engine->QuitRequested())
                Application::Quit();
            if (!running) {
                _ended = true;
                if (_onExit) {
                    End();
                    _onExit(Finish());
                }
            }
            return running;
        });
    }

    // A moment on the system's wall clock, comparable with the clock of whoever launched the run.
    void Mark(nlohmann::ordered_json inEvent) {
        if (!_timings.IsOpen()) return;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        inEvent["wall_us"] = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
        _timings.WriteJson(inEvent);
    }

    // The first frame each scene showed, drawn by the step just ended.
    void NoteShownScene(Engine& inEngine) {
        if (!_timings.IsOpen() && !_options.QuitWhenShown) return;
        const std::string& scene = inEngine.SceneName();
        if (scene == _shownScene || !deepvein::SceneIsShown()) return;
        _shownScene = scene;
        Mark({{"event", "shown"}, {"scene", scene}, {"frame", inEngine.Clock().FrameCount}});
        if (_options.QuitWhenShown && scene == _options.Scene) Application::Quit();
    }

    // The exit code of the played run, its report and the host's shutdown.
    void End() {
        Engine& engine = _host->TheEngine();
        Mark({{"event", "loop-end"}, {"frame", engine.Clock().FrameCount}});
        if (_host->Failed() || !_dataDirError.empty() || deepvein::StartStoppedOnError() ||
            deepvein::SavesFailed())
            _exitCode = 1;
        if (!_options.ScreenshotFile.empty() && !_screenshotDone) {
            Log::Error("[Runner] the run ended before the screenshot time");
            _exitCode = 1;
        }
        if (!_options.UiDumpFile.empty() && !_uiDumpDone) {
            Log::Error("[Runner] the run ended before the interface dump time");
            _exitCode = 1;
        }
        WriteReport(engine);
        // The executable leaves the process next: the quit's saves were written in the last frame,
        // and the system takes back the mine's objects, the window and the devices far faster than
        // destroying them one by one.
        if (_leaveProcess) return;
        _host->Shutdown();
        // A page's platform is still inside its frame callback: it stays until the page goes.
        if (_onExit) return;
        _host.reset();
        _platform.reset();
    }

    void WriteReport(Engine& inEngine) {
        if (!_report.IsOpen()) return;
        _report.WriteJson(MakeReport(inEngine), 2);
    }

    nlohmann::ordered_json MakeReport(Engine& inEngine) const {
        nlohmann::ordered_json r = nlohmann::ordered_json::object();
        r["game_time"] = inEngine.Clock().GameTime;
        r["frames"] = inEngine.Clock().FrameCount;
        r["scene"] = inEngine.SceneName();
        r["errors"] = _runLog->Errors;
        RunReport::Fill(r);
        return r;
    }

    // A copy: a page's session outlives the caller's options.
    const RunOptions _options;
    // Destroyed after the outputs (an early way out of the run).
    std::unique_ptr<IPlatform> _platform;
    ShellGame _game;
    std::unique_ptr<Host> _host;
    Output _trace{"trace"};
    Output _report{"report"};
    Output _timings{"timings"};
    std::string _shownScene;
    std::vector<std::shared_ptr<ILogSink>> _sinks;
    std::shared_ptr<RunLogSink> _runLog = std::make_shared<RunLogSink>();
    std::string _dataDirError;
    std::unique_ptr<Script> _script;
    const ScriptAction* _autoplay = nullptr;
    std::string _firstScene;
    bool _screenshotDone = false;
    bool _uiDumpDone = false;
    int _exitCode = 0;
    bool _ended = false;
    bool _leaveProcess = false;
    std::function<void(int)> _onExit;
};

}  // namespace

int Run(const RunOptions& inOptions, bool inLeaveProcess, const std::function<void(int)>& inOnLaterExit) {
    auto session = std::make_unique<RunSession>(inOptions);
    session->LeaveProcess(inLeaveProcess);
    if (std::optional<int> early = session->Setup()) return *early;
    if (std::optional<int> early = session->Play()) return *early;
    if (!session->Ended()) {
        // The page's frames hold the run from here; it lives as long as the page.
        static std::unique_ptr<RunSession> kept;
        session->EndLater(inOnLaterExit ? inOnLaterExit : [](int) {});
        kept = std::move(session);
        return 0;
    }
    const int code = session->Finish();
    if (!inLeaveProcess) return code;  // the session's end tears the engine down
    // The executable ends here, its engine left standing (see End): every output is flushed, so
    // nothing is lost by leaving without the destructors.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(code);
}

}  // namespace dv::app
