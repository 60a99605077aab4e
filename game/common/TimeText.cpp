/*
 * Rounds a countdown up to whole seconds and splits that count into clock fields.
 */
#include "game/common/TimeText.h"

#include <fmt/format.h>

#include <cmath>

namespace deepvein::TimeText {

long long ShownSeconds(double inSeconds) {
    if (!std::isfinite(inSeconds) || inSeconds <= 0) return 0;
    return static_cast<long long>(std::ceil(inSeconds));
}

std::string Remaining(double inSeconds) {
    const long long total = ShownSeconds(inSeconds);
    if (total == 0) return "0:00";
    // 3725.2 rounds up to 3726, which is 1 hour, 2 minutes and 6 seconds: "1:02:06".
    const long long hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, seconds);
    return fmt::format("{}:{:02}", minutes, seconds);
}

}  // namespace deepvein::TimeText
