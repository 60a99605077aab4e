#pragma once
// Drawing without a display, for screenshots of headless runs: SDL's software
// renderer on a plain surface in memory. No video driver starts, so no GL
// rasteriser and none of its threads run beside the game.
#include <memory>

#include "engine/render/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace dv {

class SdlRenderer;

/// A surface the render system draws into and reads back from.
class OffscreenTarget {
public:
    /// Throws std::runtime_error when the surface or its renderer cannot be made.
    OffscreenTarget(int inWidth, int inHeight);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    IRenderer& Renderer();

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderer> _drawer;
};

}  // namespace dv
