#include "engine/platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Application.h"

namespace dv {

bool DesktopWindow::DisplayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

DesktopWindow::DesktopWindow(const DesktopWindowConfig& inConfig) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    _window = SDL_CreateWindow(inConfig.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, inConfig.Width,
                               inConfig.Height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!_window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    Uint32 flags = SDL_RENDERER_ACCELERATED | (inConfig.VSync ? SDL_RENDERER_PRESENTVSYNC : 0);
    _renderer = SDL_CreateRenderer(_window, -1, flags);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
}

DesktopWindow::~DesktopWindow() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopWindow::OnInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) Application::Quit();
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocus(false);
        }
    }
}

void DesktopWindow::OnDraw() {
    SDL_SetRenderDrawColor(_renderer, 38, 30, 26, 255);
    SDL_RenderClear(_renderer);
    SDL_RenderPresent(_renderer);
}

}  // namespace dv
