/*
 * Pins the texts and moments TimeManager produces. The fixture installs an English locale source
 * and parses a few locale rows into GSStatics, so the remaining-time and time-ago tests can
 * compare whole strings, while the stamp test needs no rows. Both text tests walk a table of spans
 * and print the span's count when a text differs.
 */
#include "game/server/TimeManager.h"

#include <gtest/gtest.h>

#include "game/locale/LocaleExtensions.h"
#include "game/statics/GSStatics.h"
#include "tests/support/EngineFixture.h"

namespace deepvein::test {
namespace {

using namespace std::chrono_literals;

class EnglishSource final : public ILocaleSource {
public:
    std::string GetLocaleCode() const override { return "en"; }
};

// The time texts' locale rows, in English.
class TimeManagerTest : public dv::test::EngineTest {
protected:
    // The rows carry only an en_US column, so the expected texts need the English source as well
    // as the parse.
    TimeManagerTest() {
        LocaleExtensions::SetLocaleSource(std::make_shared<EnglishSource>());
        GSStatics::Instance()->Parse(Json::parse(R"({"data":{"locale":{"data":[
            {"key":"10004","en_US":"Ended"},
            {"key":"10006","en_US":"{0}d {1}h"},
            {"key":"10008","en_US":"{0} days ago"},
            {"key":"10009","en_US":"{0}h {1}m ago"},
            {"key":"10010","en_US":"{0}m {1}s ago"}
        ]}}})"),
                                     true, nullptr);
    }
    // The source is set through a static call and would outlive the fixture.
    ~TimeManagerTest() override { LocaleExtensions::SetLocaleSource(nullptr); }
};

TEST_F(TimeManagerTest, RemainingTimeTexts) {
    // From 48 hours on the text is days and hours with the minutes dropped, from one hour h:mm:ss,
    // below that m:ss. Hours run past 24, so 47:59:59 is the last text before the switch. 500ms is
    // still positive and reads 0:00, not Ended.
    const std::vector<std::pair<TimeSpan, std::string>> cases = {
        {24h + 2h + 3min + 4s, "26:03:04"},
        {48h + 5h, "2d 5h"},
        {48h + 5h + 59min, "2d 5h"},
        {47h + 59min + 59s, "47:59:59"},
        {1h, "1:00:00"},
        {59min + 59s, "59:59"},
        {4min + 5s, "4:05"},
        {5s, "0:05"},
        {500ms, "0:00"},
        {0s, "Ended"},
        {-3s, "Ended"},
    };
    for (const auto& [span, text] : cases)
        EXPECT_EQ(TimeManager::GetRemainTimeString(span), text) << span.count();
}

TEST_F(TimeManagerTest, TimeAgoTextsIgnoreTheSign) {
    // Below an hour the text has minutes and seconds, below 24 hours hours and minutes, then whole
    // days only: 72h + 5h gives 3 days.
    const std::vector<std::pair<TimeSpan, std::string>> cases = {
        {-90s, "1m 30s ago"},         {90s, "1m 30s ago"}, {59min + 59s, "59m 59s ago"}, {1h, "1h 0m ago"},
        {23h + 59min, "23h 59m ago"}, {24h, "1 days ago"}, {-(72h + 5h), "3 days ago"},  {0s, "0m 0s ago"},
    };
    for (const auto& [span, text] : cases)
        EXPECT_EQ(TimeManager::GetAgoTimeString(span), text) << span.count();
}

TEST_F(TimeManagerTest, UnixStampsInSecondsOrMilliseconds) {
    const DateTime expected =
        DateTime(std::chrono::sys_days(std::chrono::year(2023) / 11 / 14)) + 22h + 13min + 20s;
    // The flag says whether the number is in milliseconds; fractions survive, so 0.5 seconds is
    // the epoch plus 500ms.
    EXPECT_EQ(TimeManager::GetTimeFromUnixTimeStamp(1700000000, false), expected);
    EXPECT_EQ(TimeManager::GetTimeFromUnixTimeStamp(1700000000250.0, true), expected + 250ms);
    EXPECT_EQ(TimeManager::GetTimeFromUnixTimeStamp(0.5, false), DateTime{} + 500ms);
}

}  // namespace
}  // namespace deepvein::test
