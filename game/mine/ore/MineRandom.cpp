/*
 * Draws from one shared generator that starts from a fixed seed, so the same seed and the same
 * order of calls repeat; an empty or reversed range gives inMin without using a draw.
 */
#include "game/mine/ore/MineRandom.h"

#include <random>

namespace deepvein {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{20240611u};
    return generator;
}
}  // namespace

void MineRandom::Seed(std::uint32_t inSeed) {
    Generator().seed(inSeed);
}

float MineRandom::Range(float inMin, float inMax) {
    if (!(inMax > inMin)) return inMin;
    return std::uniform_real_distribution<float>(inMin, inMax)(Generator());
}

int MineRandom::Range(int inMin, int inMaxExclusive) {
    if (inMaxExclusive <= inMin) return inMin;
    return std::uniform_int_distribution<int>(inMin, inMaxExclusive - 1)(Generator());
}

}  // namespace deepvein
