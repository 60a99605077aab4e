#include "game/mine/random/MineRandom.h"

#include "engine/core/Random.h"

namespace deepvein {

// The engine's one generator, which the host seeds (--seed): the mine draws nothing of its own.
void MineRandom::Seed(std::uint32_t inSeed) {
    dv::Random::Seed(inSeed);
}

float MineRandom::Range(float inMin, float inMax) {
    return dv::Random::Range(inMin, inMax);
}

int MineRandom::Range(int inMin, int inMaxExclusive) {
    return dv::Random::Range(inMin, inMaxExclusive);
}

}  // namespace deepvein
