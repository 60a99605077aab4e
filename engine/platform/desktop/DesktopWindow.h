#pragma once
// The desktop window: an SDL2 window with a hardware renderer. As an engine
// system it turns window events into application events and presents each frame.
#include <memory>
#include <string>

#include "engine/core/Engine.h"

struct SDL_Window;
struct SDL_Renderer;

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
    void OnDraw() override;

    SDL_Window* Window() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace dv
