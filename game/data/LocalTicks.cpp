#include "game/data/LocalTicks.h"

#include <chrono>

#include "engine/core/Time.h"

namespace deepvein::LocalTicks {

namespace {
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t EPOCH_DAYS = 719'162;
constexpr std::int64_t EPOCH_TICKS = EPOCH_DAYS * 86'400 * TICKS_PER_SECOND;
}  // namespace

std::int64_t Now() {
    // The engine's clock, so headless runs and tests can set and fast-forward the date.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TICKS_PER_SECOND>>;
    const auto local = dv::Time::LocalNow();
    return EPOCH_TICKS + std::chrono::floor<Ticks>(local.time_since_epoch()).count();
}

}  // namespace deepvein::LocalTicks
