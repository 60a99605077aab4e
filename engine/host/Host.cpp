/*
 * Runs one game on one engine: Init builds the engine and attaches the platform before the game
 * starts, Step runs a frame, and Shutdown takes both down and does nothing when repeated. An
 * exception from the game ends in Stop, which leaves the engine in place until Shutdown.
 */
#include "engine/host/Host.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace dv {

Host::~Host() {
    Shutdown();
}

void Host::Init(const HostConfig& inConfig) {
    _stopped = _failed = false;
    _engine = std::make_unique<Engine>(_platform.MakeClock());
    _engine->RandomGenerator().seed(inConfig.Seed);
    if (inConfig.Script) _engine->SetSystem(ESystem::Script, inConfig.Script);
    try {
        _platform.Attach(*_engine);
        _attached = true;
    } catch (...) {
        // _attached is still false here and Shutdown would skip the detach, so a half-made
        // attachment is undone on the spot.
        _platform.Detach(*_engine);
        _engine.reset();
        throw;
    }
    Application::SetTargetFrameRate(inConfig.TargetFrameRate);
    try {
        _game.Start();
        SceneManager::LoadScene(inConfig.FirstScene);
    } catch (const std::exception& e) {
        Stop(e);
    }
}

bool Host::Step() {
    if (!IsRunning()) return false;
    try {
        _engine->Frame();
    } catch (const std::exception& e) {
        Stop(e);
    }
    return IsRunning();
}

void Host::Shutdown() {
    if (!_engine) return;
    if (_attached) _platform.Detach(*_engine);
    _attached = false;
    _engine->SetSystem(ESystem::Script, nullptr);
    _engine.reset();
}

void Host::Stop(const std::exception& inError) {
    Log::Error(std::string("[Host] the game stopped: ") + inError.what());
    _stopped = _failed = true;
}

}  // namespace dv
