/*
 * Passes each draw to the generator of the current engine, so the calls share one sequence and
 * each one advances it.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace dv {

std::mt19937& Random::Generator() {
    return Engine::Current().RandomGenerator();
}

void Random::Seed(std::uint32_t inSeed) {
    Generator().seed(inSeed);
}

float Random::Value() {
    return std::uniform_real_distribution<float>(0.f, 1.f)(Generator());
}

float Random::Range(float inMin, float inMax) {
    // Negated so that a NaN bound also yields inMin.
    if (!(inMax > inMin)) return inMin;
    return std::uniform_real_distribution<float>(inMin, inMax)(Generator());
}

int Random::Range(int inMin, int inMaxExclusive) {
    if (inMaxExclusive <= inMin) return inMin;
    // The distribution includes both ends: Range(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(inMin, inMaxExclusive - 1)(Generator());
}

std::uint32_t Random::NextSeed() {
    std::uint32_t seed = 0;
    while (seed == 0) seed = static_cast<std::uint32_t>(Generator()());
    return seed;
}

}  // namespace dv
