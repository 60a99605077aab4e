/*
 * Opens an SDL window, chooses a renderer for it, turns SDL's events into engine input and writes
 * captured frames as PNG files. The constructor tries an accelerated renderer where a GPU seems
 * present and otherwise settles on SDL's software one; the game's drawer is then built on that
 * renderer. OnInput empties the event queue, offering each event to the hook first and handling
 * itself what the hook declines. Pointer positions are turned to a bottom-left origin on the way.
 */
#include "engine/platform/desktop/DesktopWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace dv {
namespace {
// In a window 960 high, a row of 100 from the top becomes 860 from the bottom. The size is asked
// for on each call, so a resized window still converts correctly.
Vector2 FromWindow(SDL_Window* inWindow, int inX, int inY) {
    int w = 0, h = 0;
    SDL_GetWindowSize(inWindow, &w, &h);
    // SDL counts rows from the top; the game from the bottom.
    return {static_cast<float>(inX), static_cast<float>(h - inY)};
}

// SDL numbers the middle button before the right one while the game has right as 1 and middle as
// 2, so the values are mapped one by one. Other buttons give -1, which OnInput drops.
int MouseButtonIndex(Uint8 inButton) {
    switch (inButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Whether the current GL context is a CPU rasteriser (Mesa's llvmpipe, softpipe, swrast).
bool RunsOnSoftwareGl() {
    // With no current context the renderer is not drawing through GL here, so the question does
    // not arise.
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // The function is looked up at run time, so the program need not link a GL library.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString(GL_RENDERER_NAME);
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
           text.find("swrast") != std::string::npos;
}

// Whether a GPU could serve an accelerated renderer. On Linux a GPU shows as a DRM render node;
// without one, GL is Mesa drawing on the CPU, and merely trying it loads a driver of tens of megabytes
// that stays loaded.
bool MayHaveGpu() {
#ifdef __linux__
    std::error_code error;
    // With the error code, a missing /dev/dri gives an empty walk instead of an exception, and the
    // answer is false. An entry "renderD128" counts, "card0" does not.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
#else
    // Elsewhere there is no such test, so the constructor tries the accelerated renderer and
    // relies on the check of the GL name afterwards.
    return true;
#endif
}

// Returns false for a key the game does not use and leaves outKey untouched, so callers must test
// the result before reading it.
bool KeyOf(SDL_Keycode inKey, EKeyCode& outKey) {
    switch (inKey) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            outKey = EKeyCode::Escape;
            return true;
        case SDLK_SPACE:
            outKey = EKeyCode::Space;
            return true;
        case SDLK_RETURN:
            outKey = EKeyCode::Return;
            return true;
        case SDLK_F1:
            outKey = EKeyCode::F1;
            return true;
        default:
            return false;
    }
}
}  // namespace

// Only looks at whether either variable is set and not empty; no connection to a display is tried.
bool DesktopWindow::DisplayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

DesktopWindow::DesktopWindow(const DesktopWindowConfig& inConfig) {
    // A software renderer presents straight to the window, not through a GL context of its own
    // (on a machine without a GPU that context is one more CPU renderer).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    _window = SDL_CreateWindow(inConfig.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               inConfig.Width, inConfig.Height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    // A constructor that throws never reaches its destructor, so each failure from here on has to
    // release by hand what was already opened.
    if (!_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    // Without a GPU the "accelerated" renderer is OpenGL drawn by the CPU, several times dearer
    // than SDL's own software renderer; take that one instead (unless the driver was chosen outright).
    const bool driverChosen = std::getenv("SDL_RENDER_DRIVER") != nullptr;
    // A driver named in the environment skips both GPU checks, this one and the one on the GL
    // name.
    if (driverChosen || MayHaveGpu()) {
        const Uint32 flags = SDL_RENDERER_ACCELERATED | (inConfig.VSync ? SDL_RENDERER_PRESENTVSYNC : 0);
        _renderer = SDL_CreateRenderer(_window, -1, flags);
    }
    // The GL name can be read only once a renderer has made its context current, hence the check
    // after creation. Clearing the pointer sends a CPU-drawn GL to the software fallback below.
    if (_renderer && !driverChosen && RunsOnSoftwareGl()) {
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
    // Reached in three cases: no GPU was found, the accelerated renderer could not be created, or
    // it was dropped as CPU-drawn.
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) == 0)
        Log::Info(std::string("[DesktopWindow] renderer: ") + info.name);
    _drawer = std::make_unique<SdlRenderer>(_renderer, FindInterfaceFont());
}

DesktopWindow::~DesktopWindow() {
    // The drawer was built on the renderer and the renderer on the window, so they go in the
    // reverse order, and SDL's subsystems last.
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopWindow::OnInput() {
    InputSystem* input = InputSystem::Current();
    // Asked on each call, so a touch device that appears during the run is noticed.
    if (input) input->SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    SDL_Event e;
    // The queue is emptied even when there is no input system, since quit and focus events must
    // still reach the application.
    while (SDL_PollEvent(&e)) {
        // True from the hook means the event is dealt with; false, or no hook, passes it to the
        // switch.
        if (_eventHook && _eventHook(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocus(false);
                break;
            case SDL_MOUSEMOTION:
                if (input) input->PushMouseMove(FromWindow(_window, e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (int b = MouseButtonIndex(e.button.button); input && b >= 0)
                    input->PushMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                           FromWindow(_window, e.button.x, e.button.y));
                break;
            case SDL_MOUSEWHEEL:
                // A "natural" wheel reports its notches turned over; the game reads them as the hand moved.
                if (input) {
                    // With a flipped wheel, a reported 1 becomes -1; both axes are turned.
                    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                    input->PushWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!input) break;
                int w = 0, h = 0;
                SDL_GetWindowSize(_window, &w, &h);
                // SDL gives finger positions as fractions of the window from the top left. In a
                // window of 540 by 960, (0.5, 0.25) becomes (270, 720).
                const Vector2 p{e.tfinger.x * static_cast<float>(w),
                                (1 - e.tfinger.y) * static_cast<float>(h)};
                const ETouchPhase phase = e.type == SDL_FINGERDOWN ? ETouchPhase::Began
                                          : e.type == SDL_FINGERUP ? ETouchPhase::Ended
                                                                   : ETouchPhase::Moved;
                input->PushTouch(static_cast<int>(e.tfinger.fingerId), phase, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                EKeyCode key{};
                // Repeats are dropped, so a key held down gives one press and, when let go, one
                // release.
                if (input && !e.key.repeat && KeyOf(e.key.keysym.sym, key))
                    input->PushKey(key, e.type == SDL_KEYDOWN);
                break;
            }
            default:
                break;
        }
    }
}

bool SavePng(const FrameCapture& inFrame, const std::string& inPath) {
    // Four bytes are needed for each pixel: 540 by 960 takes 2,073,600. The product is worked out
    // in size_t because it could overflow an int, and the sign test comes first because a negative
    // size would turn huge in that conversion. More bytes than needed are accepted.
    if (inFrame.Width <= 0 || inFrame.Height <= 0 ||
        inFrame.Pixels.size() <
            static_cast<std::size_t>(inFrame.Width) * static_cast<std::size_t>(inFrame.Height) * 4) {
        Log::Error("[Screenshot] nothing to save to " + inPath);
        return false;
    }
    // The surface borrows the frame's pixels without copying, so the frame must stay alive until
    // the surface is freed. SDL takes a non-const pointer, hence the cast, though saving only
    // reads. RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(inFrame.Pixels.data()), inFrame.Width,
                                           inFrame.Height, 32, inFrame.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("[Screenshot] cannot wrap the frame: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, inPath.c_str()) == 0;
    if (!ok) Log::Error("[Screenshot] cannot write " + inPath + ": " + IMG_GetError());
    // Frees only the wrapper, whether or not the save succeeded; the pixels still belong to the
    // frame.
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace dv
