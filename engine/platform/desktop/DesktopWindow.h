#pragma once
// The desktop window: an SDL2 window with a hardware renderer (software when
// there is none). As an engine system it turns window events into application
// events and the mouse, touches, keys and wheel into input; the render system
// draws into it through Renderer().
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/desktop/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace dv {

/// Settings of the window at creation.
struct DesktopWindowConfig {
    std::string Title = "Deepvein";
    int Width = 540;
    int Height = 960;
    bool VSync = true;
};

/// One window; the engine draws into it every frame.
class DesktopWindow final : public IEngineSystem {
public:
    /// Throws std::runtime_error when no window can be opened.
    explicit DesktopWindow(const DesktopWindowConfig& inConfig);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Whether a display is there to open a window on.
    static bool DisplayAvailable();

    void OnInput() override;
    /// Offered every SDL event before the window's own handling; returning true takes it. A platform
    /// with events of its own (a phone's lifecycle) hooks in here.
    void SetEventHook(std::function<bool(const SDL_Event&)> inHook) { _eventHook = std::move(inHook); }

    SDL_Window* Window() const { return _window; }
    SDL_Renderer* NativeRenderer() const { return _renderer; }
    /// The drawing backend of this window.
    IRenderer& Renderer() { return *_drawer; }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderer> _drawer;
    std::function<bool(const SDL_Event&)> _eventHook;
};

/// Writes a captured frame as a PNG file; false (logged) when it cannot.
bool SavePng(const FrameCapture& inFrame, const std::string& inPath);

}  // namespace dv
