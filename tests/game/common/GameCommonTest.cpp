/*
 * Checks the static helpers of GameCommon in two groups. The first needs no fixture: values go in
 * and the results are compared. The second reads device facts, so its fixture configures a known
 * ApplicationInfo before each test and puts the earlier one back afterwards. The user agent is
 * further static state that these tests change, and the fixture's destructor clears it so that no
 * value leaks into the next test.
 */
#include "game/common/GameCommon.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

using namespace std::chrono_literals;

// Parts compare as numbers from the left, so 1.2.10 beats 1.2.9 although text order says
// otherwise. A missing part or one that is no number counts as 0, and a fourth part is ignored.
TEST(GameCommonTest, CheckVersion) {
    struct Case {
        const char* Current;
        const char* Target;
        int Result;
    };
    for (Case c : {Case{"1.2.10", "1.2.9", 1}, Case{"1.10.0", "2.0.0", -1}, Case{"1.2.3", "1.2.3", 0},
                   Case{"1.2", "1.2.0", 0}, Case{"2", "1.9.9", 1}, Case{"1.2", "1.2.1", -1},
                   Case{"", "0.0.0", 0}, Case{"1.x.3", "1.0.3", 0}, Case{"1.2.3.9", "1.2.3", 0}})
        EXPECT_EQ(GameCommon::CheckVersion(c.Current, c.Target), c.Result) << c.Current << " vs " << c.Target;
}

TEST(GameCommonTest, Truncate) {
    // A text over the limit keeps one character less than the limit and gains two dots: limit 4
    // gives "abc" plus "..", five characters in all. At exactly the limit nothing is cut.
    EXPECT_EQ(GameCommon::Truncate("abcdef", 0, 4), "abc..");
    EXPECT_EQ(GameCommon::Truncate("abcd", 0, 4), "abcd");
    EXPECT_EQ(GameCommon::Truncate("abcdef", 2, 4), "abcdef");
    EXPECT_EQ(GameCommon::Truncate(std::nullopt, 0, 4), "");
    // Characters, not bytes: a Korean name is cut between syllables.
    EXPECT_EQ(GameCommon::Truncate("광부들의집", 0, 3), "광부..");
    EXPECT_EQ(GameCommon::Truncate("abc", 0, 0), "..");
}

TEST(GameCommonTest, ListToString) {
    const std::vector<int> numbers{1, 2, 3};
    EXPECT_EQ(GameCommon::ListToString(numbers), "1,2,3");
    EXPECT_EQ(GameCommon::ListToString(std::vector<std::string>{"a"}), "a");
    // The cast gives the null pointer an element type, which a bare nullptr lacks. A null list
    // reads like an empty one.
    EXPECT_EQ(GameCommon::ListToString(static_cast<const std::vector<int>*>(nullptr)), "");
    EXPECT_EQ(GameCommon::ListToString(std::vector<int>{}), "");
}

TEST(GameCommonTest, ExtractItemID) {
    // Starting at -1 shows that the call wrote the values, which a start at 0 could not show for
    // the failing inputs below.
    int type = -1, item = -1;
    std::int64_t count = -1;
    EXPECT_TRUE(GameCommon::ExtractItemID("3:12:500", type, item, count));
    EXPECT_EQ(type, 3);
    EXPECT_EQ(item, 12);
    EXPECT_EQ(count, 500);
    // The count does not fit in 32 bits, so it must be parsed and returned as a 64-bit number.
    EXPECT_TRUE(GameCommon::ExtractItemID("reward 1:2:9000000000 x", type, item, count)) << "found anywhere";
    EXPECT_EQ(count, 9'000'000'000LL);
    // Wrong separators, empty text, a missing third part and a type too large for int all fail. A
    // failure also sets the three outputs to 0, so callers cannot keep stale values.
    for (const char* bad : {"3-12-500", "", "3:12", "99999999999:1:1"}) {
        type = item = -1;
        count = -1;
        EXPECT_FALSE(GameCommon::ExtractItemID(bad, type, item, count)) << bad;
        EXPECT_EQ(type, 0);
        EXPECT_EQ(item, 0);
        EXPECT_EQ(count, 0);
    }
}

TEST(GameCommonTest, JosaPicksTheFormByTheFinalConsonant) {
    // 집 has a final consonant, 나무 does not.
    EXPECT_EQ(GameCommon::Josa("집", "를"), "을");
    // Either form of a pair may be passed in. The word alone decides which one comes back, and the
    // result is the particle without the word.
    EXPECT_EQ(GameCommon::Josa("나무", "을"), "를");
    EXPECT_EQ(GameCommon::Josa("집", "가"), "이");
    EXPECT_EQ(GameCommon::Josa("나무", "이"), "가");
    EXPECT_EQ(GameCommon::Josa("집", "와"), "과");
    EXPECT_EQ(GameCommon::Josa("나무", "과"), "와");
    EXPECT_EQ(GameCommon::Josa("나무", "으로"), "로");
    EXPECT_EQ(GameCommon::Josa("집", "라고"), "이라고");
    EXPECT_EQ(GameCommon::Josa("Gold", "을"), "을") << "a Latin letter leaves the particle";
    EXPECT_EQ(GameCommon::Josa("", "을"), "");
    EXPECT_EQ(GameCommon::Josa("집", "의"), "의") << "not a pair";
    // GetJosa skips the look at the word: the flag says whether there is a final consonant.
    EXPECT_EQ(GameCommon::GetJosa("는", true), "은");
    EXPECT_EQ(GameCommon::GetJosa("아", false), "야");
}

TEST(GameCommonTest, CharacterClasses) {
    // These are the two ends of each accepted range, with 65 inside the first. The list below
    // steps just outside them, such as 128 after 127, and adds 0x4E00 from the gap between 12688
    // and 44031.
    for (int code : {0, 65, 127, 4352, 4607, 12592, 12687, 44032, 55215})
        EXPECT_TRUE(GameCommon::IsValidCharacter(code)) << code;
    for (int code : {-1, 128, 4351, 4608, 12591, 12688, 44031, 55216, 0x4E00})
        EXPECT_FALSE(GameCommon::IsValidCharacter(code)) << code;
    EXPECT_TRUE(GameCommon::IsKorean(U'가'));
    EXPECT_TRUE(GameCommon::IsKorean(U'힣'));
    EXPECT_TRUE(GameCommon::IsKorean(U'ㄱ'));
    EXPECT_FALSE(GameCommon::IsKorean(U'a'));
    // 55204 is one past 힣, so IsKorean ends at the last syllable while IsValidCharacter goes on to
    // 55215.
    EXPECT_FALSE(GameCommon::IsKorean(55204));
}

TEST(GameCommonTest, SeperatePriceString) {
    // The start values differ from the expected ones, so each output must really be written. The
    // same variables are reused below, where an empty price has to clear the old texts and set
    // front to true.
    std::string symbol = "x", number = "x";
    bool front = false;
    GameCommon::SeperatePriceString("₩1,200", symbol, number, front);
    EXPECT_EQ(symbol, "₩");
    EXPECT_EQ(number, "1,200");
    EXPECT_TRUE(front);
    // The space between number and symbol belongs to neither part.
    GameCommon::SeperatePriceString("4.99 US$", symbol, number, front);
    EXPECT_EQ(symbol, "US$");
    EXPECT_EQ(number, "4.99");
    EXPECT_FALSE(front);
    GameCommon::SeperatePriceString("", symbol, number, front);
    EXPECT_EQ(symbol, "");
    EXPECT_EQ(number, "");
    EXPECT_TRUE(front);
}

TEST(GameCommonTest, HashNeedsPairs) {
    dv::LogCapture logs;
    // Arguments alternate between key and value, so an odd count leaves a key without a value and
    // gives no table.
    const auto table = GameCommon::Hash({"gold", 10, "name", "miner"});
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->dump(), R"({"gold":10,"name":"miner"})");
    EXPECT_FALSE(GameCommon::Hash({"gold", 10, "name"}).has_value());
    // Comparing the whole list also shows that the even call before it logged no error.
    EXPECT_EQ(logs.Texts(dv::ELogLevel::Error),
              std::vector<std::string>{"Hash requires an even number of arguments!"});
}

TEST(GameCommonTest, TimeZoneAndDates) {
    // The offset is nine hours: 20:00 on 1 January becomes 05:00 on 2 January, so the date changes
    // too.
    const DateTime utc = DateTime(std::chrono::sys_days(std::chrono::year(2024) / 1 / 1)) + 20h;
    EXPECT_EQ(GameCommon::ConvertToLocalTime(utc), utc + 9h);
    EXPECT_EQ(GameCommon::ConvertToUTCTime(GameCommon::ConvertToLocalTime(utc)), utc);
    EXPECT_EQ(std::chrono::system_clock::to_time_t(GameCommon::Time1970()), 0);
    // Start and end both belong to the period, so even a period of zero length contains its own
    // moment.
    EXPECT_TRUE(GameCommon::CheckEnableDate(utc, utc, utc));
    EXPECT_TRUE(GameCommon::CheckEnableDate(utc, utc - 1h, utc + 1h));
    EXPECT_FALSE(GameCommon::CheckEnableDate(utc + 2h, utc - 1h, utc + 1h));
}

// Device facts come from the application; the fixture keeps the configuration for one test.
class GameCommonDeviceTest : public dv::test::EngineTest {
protected:
    // The copy is taken in the initializer list, before the body replaces the configuration.
    GameCommonDeviceTest() : _saved(dv::Application::Info()) {
        dv::ApplicationInfo info;
        info.PersistentDataPath = "/data/save";
        info.ShippedDataPath = "/opt/deepvein/shipped";
        info.DeviceModel = "Pixel 7";
        info.OperatingSystem = "Android 14";
        info.DeviceUniqueIdentifier = "device-1";
        dv::Application::Configure(info);
    }
    ~GameCommonDeviceTest() override {
        dv::Application::Configure(_saved);
        GameCommon::SetUserAgent(std::nullopt);
    }

private:
    dv::ApplicationInfo _saved;
};

TEST_F(GameCommonDeviceTest, PathsAndDeviceFacts) {
    EXPECT_EQ(GameCommon::localSavePath(), "/data/save");
    EXPECT_EQ(GameCommon::streamingAssetPath(), "file:///opt/deepvein/shipped");
    EXPECT_EQ(GameCommon::streamingAssetBundlePath(), "file:///opt/deepvein/shipped/AssetBundles/aos/");
    EXPECT_EQ(GameCommon::cdnAssetbundlePath(), "/assetbundles/aos/");
    EXPECT_EQ(GameCommon::DeviceUniqueIdentifier(), "device-1");
    EXPECT_EQ(GameCommon::ClientVersion(), DEEPVEIN_VERSION);
    dv::ApplicationInfo web = dv::Application::Info();
    web.ShippedDataPath = "https://cdn.example/game";
    dv::Application::Configure(web);
    EXPECT_EQ(GameCommon::streamingAssetPath(), "https://cdn.example/game");
}

TEST_F(GameCommonDeviceTest, UserAgentFallsBackToDeviceAndSystem) {
    EXPECT_EQ(GameCommon::UserAgent(), "Pixel 7 | Android 14");
    // The text "null" counts as no user agent, so the device and system are used again.
    GameCommon::SetUserAgent("null");
    EXPECT_EQ(GameCommon::UserAgent(), "Pixel 7 | Android 14");
    GameCommon::SetUserAgent("Mozilla/5.0 (iPhone)");
    EXPECT_EQ(GameCommon::UserAgent(), "Mozilla/5.0 (iPhone)");
}

TEST_F(GameCommonDeviceTest, IsMobileDeviceReadsTheUserAgent) {
    struct Case {
        const char* Agent;
        bool Mobile;
    };
    // Neither Android nor the word Mobile is enough alone: the tablet lacks Mobile, and the iPad
    // has it but is still refused. The iPhone is accepted without it.
    for (Case c :
         {Case{"Mozilla/5.0 (Linux; Android 14; Pixel 7) Mobile Safari", true},
          Case{"Mozilla/5.0 (Linux; Android 13; SM-X700) Safari", false},  // Android tablet
          Case{"Mozilla/5.0 (iPad; CPU OS 17_0) Mobile", false},
          Case{"Mozilla/5.0 (iPhone; CPU iPhone OS 17_0)", true},
          Case{"Opera/9.80 (J2ME/MIDP; Opera Mini/9.80)", true},
          Case{"Mozilla/5.0 (Windows NT 10.0; Win64; x64)", false}, Case{"", false}, Case{"None", false}}) {
        GameCommon::SetUserAgent(c.Agent);
        EXPECT_EQ(GameCommon::IsMobileDevice(), c.Mobile) << c.Agent;
    }
    GameCommon::SetUserAgent(std::nullopt);
    // The fallback text names Android 14, yet it does not count as a mobile device.
    EXPECT_FALSE(GameCommon::IsMobileDevice());
}

TEST_F(GameCommonDeviceTest, IsMobileFollowsThePlatform) {
    // The operating system text says Android in both checks and only Platform changes, so Platform
    // decides the answer.
    EXPECT_FALSE(GameCommon::IsMobile());
    dv::ApplicationInfo android = dv::Application::Info();
    android.Platform = dv::EPlatform::Android;
    dv::Application::Configure(android);
    EXPECT_TRUE(GameCommon::IsMobile());
}

}  // namespace
}  // namespace deepvein
