/*
 * Turns Unix time stamps into dates and time spans into localized texts. The two text methods cut
 * a span into whole days, hours, minutes and seconds with Split, pick a text by the largest part
 * and pass the numbers to the locale lookup through Fill. No state is kept between calls.
 */
#include "game/server/TimeManager.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "game/common/TimeText.h"
#include "game/locale/LocaleExtensions.h"

namespace deepvein {

DateTime TimeManager::GetTimeFromUnixTimeStamp(double inUnixTimeStamp, bool inIsMilliSeconds) {
    // TimeSpan counts microseconds: 1.5 as seconds and 1500 as milliseconds both give 1,500,000.
    const double micros = inUnixTimeStamp * (inIsMilliSeconds ? 1e3 : 1e6);
    return DateTime(TimeSpan(static_cast<TimeSpan::rep>(std::llround(micros))));
}

namespace {

// Whole days, and the hours, minutes and seconds left over, each truncated toward zero.
struct SpanParts {
    long long Days, Hours, Minutes, Seconds;
};

SpanParts Split(TimeSpan inSpan) {
    // For example 90,061 seconds give 1 day, 1 hour, 1 minute and 1 second.
    const long long total = std::chrono::duration_cast<std::chrono::seconds>(inSpan).count();
    return {total / TimeManager::DAY, (total % TimeManager::DAY) / TimeManager::HOUR,
            (total % TimeManager::HOUR) / TimeManager::MINUTE, total % TimeManager::MINUTE};
}

std::string Fill(const char* inKey, std::initializer_list<long long> inValues) {
    std::vector<std::string> texts;
    for (long long v : inValues) texts.push_back(std::to_string(v));
    return LocaleExtensions::Locale(inKey, texts);
}

}  // namespace

std::string TimeManager::GetRemainTimeString(TimeSpan inSpan) {
    if (inSpan <= TimeSpan::zero()) return LocaleExtensions::Locale(END);
    const SpanParts p = Split(inSpan);
    // One day and one hour is still below the limit, so it goes on as 90,000 seconds.
    if (p.Days > 1) return Fill(DAY_AND_HOUR, {p.Days, p.Hours});
    return TimeText::Remaining(
        static_cast<double>(((p.Days * 24 + p.Hours) * 60 + p.Minutes) * 60 + p.Seconds));
}

std::string TimeManager::GetAgoTimeString(TimeSpan inSpan) {
    // Split keeps the sign, so a negative span is turned round first; otherwise it would fail both
    // tests below.
    const SpanParts p = Split(inSpan < TimeSpan::zero() ? -inSpan : inSpan);
    if (p.Days >= 1) return Fill(DAY_AGO, {p.Days});
    if (p.Hours >= 1) return Fill(HOUR_AND_MINUTE_AGO, {p.Hours, p.Minutes});
    return Fill(MINUTE_AND_SECOND_AGO, {p.Minutes, p.Seconds});
}

}  // namespace deepvein
