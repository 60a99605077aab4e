/*
 * Pairs an in-memory ARGB surface with SDL's software renderer and passes both to the drawer that
 * Renderer() exposes.
 */
#include "engine/platform/headless/OffscreenTarget.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/platform/desktop/SdlRenderer.h"

namespace dv {

OffscreenTarget::OffscreenTarget(int inWidth, int inHeight) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, inWidth, inHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    // One check covers both failures, since no renderer is made without a surface.
    if (!_renderer) {
        const std::string why = SDL_GetError();
        if (_surface) SDL_FreeSurface(_surface);
        _surface = nullptr;
        throw std::runtime_error("cannot draw offscreen: " + why);
    }
    _drawer = std::make_unique<SdlRenderer>(_renderer, FindInterfaceFont(), _surface->format->format, _surface);
}

// Reverse order of creation: the drawer uses the renderer, which draws into the surface.
OffscreenTarget::~OffscreenTarget() {
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

IRenderer& OffscreenTarget::Renderer() {
    return *_drawer;
}

}  // namespace dv
