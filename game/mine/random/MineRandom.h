#pragma once
// The random draws of the mine's pictures and effects (bounce forces, arc
// heights, sway jitter, coin spray), from the engine's seeded generator, so a
// headless run repeats itself.
#include <cstdint>

namespace deepvein {

/// Uniform draws for the mine's presentation.
class MineRandom {
public:
    /// Starts the sequence again from a seed.
    static void Seed(std::uint32_t inSeed);
    /// A float in [inMin, inMax].
    static float Range(float inMin, float inMax);
    /// A whole number in [inMin, inMaxExclusive); inMin when the range is empty.
    static int Range(int inMin, int inMaxExclusive);
};

}  // namespace deepvein
