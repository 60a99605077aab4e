#include "game/data/LocalTicks.h"

#include <chrono>
#include <ctime>

namespace deepvein::LocalTicks {

namespace {
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t EPOCH_DAYS = 719'162;

std::int64_t DaysFromCivil(std::int64_t inYear, unsigned inMonth, unsigned inDay) {
    inYear -= inMonth <= 2;
    const std::int64_t era = (inYear >= 0 ? inYear : inYear - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(inYear - era * 400);
    const unsigned dayOfYear = (153 * (inMonth + (inMonth > 2 ? -3 : 9)) + 2) / 5 + inDay - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;  // days since 1970-01-01
}
}  // namespace

std::int64_t Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto subSecond = std::chrono::duration_cast<std::chrono::nanoseconds>(
        now - std::chrono::system_clock::from_time_t(seconds));
    // The game loop is single-threaded, so the shared result of localtime is safe here.
    const std::tm local = *std::localtime(&seconds);
    const std::int64_t days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                            static_cast<unsigned>(local.tm_mday)) +
                              EPOCH_DAYS;
    const std::int64_t secondOfDay = local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59);
    return (days * 86400 + secondOfDay) * TICKS_PER_SECOND + subSecond.count() / 100;
}

double UtcNowSeconds() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

}  // namespace deepvein::LocalTicks
