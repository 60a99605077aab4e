#pragma once
// The size of the screen the running engine draws to. The render system keeps it
// in step with its backend; headless runs keep the default portrait size, and so
// does anything asked with no engine running.
#include "engine/core/Math.h"

namespace dv {

/// Screen facts in pixels.
class Screen {
public:
    /// Screen size in pixels.
    static int Width();
    static int Height();
    /// Backends and tests set the running engine's size; values below 1 count as 1.
    static void SetSize(int inWidth, int inHeight);
    /// Whether anyone looks at the frames; a fast-forward run is watched by no one, so what only
    /// shows (culled pictures, the physics of what they show, the game's ore) may rest or not be
    /// made. True by default.
    static bool Watched();
    static void SetWatched(bool inWatched);
    /// Width divided by height.
    static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }

    /// The portrait window size the game is laid out for.
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
};

}  // namespace dv
