#pragma once
// The engine's random generator. What draws random numbers for play (shakes,
// particle sprays, arcs, bounces) draws from it, or from a generator of its own
// seeded from it (NextSeed), and the host seeds it (--seed), so a headless run
// with the same seed repeats exactly.
// Secrets (keys, initialisation vectors) use Crypto's secure bytes instead.
#include <cstdint>
#include <random>

namespace dv {

/// Draws from the running engine's generator.
class Random {
public:
    /// The generator itself, for the standard distributions.
    static std::mt19937& Generator();
    /// Starts the sequence again from a seed.
    static void Seed(std::uint32_t inSeed);
    /// A number in [0, 1).
    static float Value();
    /// A number in [inMin, inMax).
    static float Range(float inMin, float inMax);
    /// A whole number in [inMin, inMaxExclusive); inMin when the range is empty.
    static int Range(int inMin, int inMaxExclusive);
    /// A fresh non-zero seed for a generator of one's own, drawn from the engine's.
    static std::uint32_t NextSeed();

    /// The seed of an engine nobody seeded.
    static constexpr std::uint32_t DEFAULT_SEED = 1;
};

}  // namespace dv
