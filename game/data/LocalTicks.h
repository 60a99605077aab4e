#pragma once
// Local date and time as ticks: 100-nanosecond units since 0001-01-01 00:00 on the
// local clock, the unit the saved records keep their time stamps in.
#include <cstdint>

namespace deepvein::LocalTicks {

constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
/// 9999-12-31 23:59:59.9999999, the last representable moment.
constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

/// The local date and time now, in ticks.
std::int64_t Now();

}  // namespace deepvein::LocalTicks
