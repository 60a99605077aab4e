/*
 * Checks the two steps from a device's language tag to a text language: FromTag turns the tag into
 * an ESystemLanguage, and TextLanguageCode turns that into a two-letter code or an empty string.
 */
#include "game/shell/DeviceLanguage.h"

#include <gtest/gtest.h>
namespace deepvein {
namespace {

TEST(DeviceLanguageTest, LanguageTagsNameTheSystemLanguage) {
    // Letter case and the kind of separator do not matter. The whole first part must match, so
    // "kor" is not taken for "ko". Chinese also needs the later parts: Hant gives Traditional, CN
    // gives Simplified.
    const std::pair<const char*, ESystemLanguage> cases[] = {
        {"ko-KR", ESystemLanguage::Korean},
        {"ko", ESystemLanguage::Korean},
        {"pt_BR", ESystemLanguage::Portuguese},
        {"JA-jp", ESystemLanguage::Japanese},
        {"en", ESystemLanguage::English},
        {"zh-Hant-TW", ESystemLanguage::ChineseTraditional},
        {"zh-CN", ESystemLanguage::ChineseSimplified},
        {"", ESystemLanguage::Unknown},
        {"xx-YY", ESystemLanguage::Unknown},
        {"kor", ESystemLanguage::Unknown},
    };
    for (const auto& [tag, expected] : cases) EXPECT_EQ(DeviceLanguage::FromTag(tag), expected) << tag;
}

TEST(DeviceLanguageTest, OnlyTheFourLanguagesWithTextsGiveACode) {
    EXPECT_EQ(DeviceLanguage::TextLanguageCode(ESystemLanguage::Korean), "ko");
    EXPECT_EQ(DeviceLanguage::TextLanguageCode(ESystemLanguage::Japanese), "ja");
    EXPECT_EQ(DeviceLanguage::TextLanguageCode(ESystemLanguage::Portuguese), "pt");
    EXPECT_EQ(DeviceLanguage::TextLanguageCode(ESystemLanguage::English), "en");
    // Thai is a known system language but has no texts, so it ends like Unknown.
    EXPECT_EQ(DeviceLanguage::TextLanguageCode(ESystemLanguage::Thai), "");
    EXPECT_EQ(DeviceLanguage::TextLanguageCode(ESystemLanguage::Unknown), "");
}

}  // namespace
}  // namespace deepvein
