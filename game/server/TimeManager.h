#pragma once
// Dates from Unix time stamps, and the remaining-time and time-ago texts.
#include <chrono>
#include <string>

#include "game/common/GameCommon.h"

namespace deepvein {

/// A length of time, to the microsecond.
using TimeSpan = std::chrono::microseconds;

/// Stateless conversions and texts of times.
class TimeManager {
public:
    static constexpr int SECOND = 1;
    static constexpr int MINUTE = 60;
    static constexpr int HOUR = 3600;
    static constexpr int DAY = 86400;

    // Locale keys of the time texts.
    static constexpr const char* END = "10004";
    static constexpr const char* DAY_AND_HOUR = "10006";
    static constexpr const char* DAY_AGO = "10008";
    static constexpr const char* HOUR_AND_MINUTE_AGO = "10009";
    static constexpr const char* MINUTE_AND_SECOND_AGO = "10010";

    /// 1970-01-01 00:00:00 plus the value as seconds, or as milliseconds with the flag.
    static DateTime GetTimeFromUnixTimeStamp(double inUnixTimeStamp, bool inIsMilliSeconds);
    /// The time left as the player reads it: the end text at zero, days and hours from two
    /// days on, else "hh:mm:ss" (a day counted into the hours).
    static std::string GetRemainTimeString(TimeSpan inSpan);
    /// How long ago, in days, hours and minutes, or minutes and seconds; the sign does not matter.
    static std::string GetAgoTimeString(TimeSpan inSpan);
};

}  // namespace deepvein
