#pragma once
// The host of one run: it owns the engine and drives the game through the
// platform's services, one frame per Step. It has no loop of its own: the
// platform calls Step (a desktop loop, a headless loop, a browser callback).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace dv {

/// The game as the host sees it; the application wires the real one in.
class IGame {
public:
    virtual ~IGame() = default;
    /// Starts what must exist before the first scene; the engine runs by then.
    virtual void Start() = 0;
};

/// How a run starts.
struct HostConfig {
    /// The scene opened first; it must be registered.
    std::string FirstScene;
    /// Seeds the engine's random generator.
    std::uint32_t Seed = 1;
    /// Frames per second the platform aims at.
    int TargetFrameRate = 60;
    /// Timed actions of a scripted run, or null; the caller keeps it alive until Shutdown.
    IEngineSystem* Script = nullptr;
};

/// Init, then Step once per frame until it returns false, then Shutdown.
class Host {
public:
    /// Both outlive the host.
    Host(IPlatform& inPlatform, IGame& inGame) : _platform(inPlatform), _game(inGame) {}
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// Makes the engine on the platform's clock, attaches the platform (PlatformError when it cannot),
    /// starts the game and opens the first scene. A game that throws here is logged and stops the run.
    void Init(const HostConfig& inConfig);
    /// Runs exactly one frame; false once the game has quit or stopped on an error (nothing runs then).
    bool Step();
    /// Detaches the platform and drops the engine with every object of the run.
    void Shutdown();

    /// The engine of the run; valid between Init and Shutdown.
    Engine& TheEngine() { return *_engine; }
    bool IsRunning() const { return _engine && !_stopped && !_engine->HasQuit(); }
    /// The game threw out of a frame (or out of its start); the run stopped there.
    bool Failed() const { return _failed; }

private:
    void Stop(const std::exception& inError);

    IPlatform& _platform;
    IGame& _game;
    std::unique_ptr<Engine> _engine;
    bool _attached = false;
    bool _stopped = false;
    bool _failed = false;
};

}  // namespace dv
