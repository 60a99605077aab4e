#include "game/common/TimeText.h"

#include <fmt/format.h>

#include <cmath>

namespace deepvein::TimeText {

std::string Remaining(double inSeconds) {
    if (!std::isfinite(inSeconds) || inSeconds <= 0) return "0:00";
    const auto total = static_cast<long long>(std::ceil(inSeconds));
    const long long hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, seconds);
    return fmt::format("{}:{:02}", minutes, seconds);
}

}  // namespace deepvein::TimeText
