/*
 * Checks how language codes are accepted, derived from the system language and turned into display
 * names. A system language is first mapped to a code, and the device language is that code only if
 * it is on the supported list, otherwise English. Notices and help have a separate list that
 * differs in both directions. The system language is static state shared between tests, so a test
 * that sets it puts it back to Unknown. Only the display names need the locale rows of LocaleTest;
 * the other tests run without an engine.
 */
#include "game/locale/ELanguage.h"

#include <gtest/gtest.h>

#include "game/locale/ELocaleCode.h"
#include "tests/game/locale/LocaleFixture.h"

namespace deepvein {
namespace {

// The order of the list is part of the check. Matching is exact: "EN" fails on case and "en " on
// its trailing space.
TEST(ELanguageTest, SupportedLocalesInOrderAndExactMatches) {
    EXPECT_EQ(ELanguage::SUPPORTED_LOCALES(),
              (std::vector<std::string>{"ja", "en", "zh_trad", "ids", "th", "pt"}));
    for (const char* code : {"ja", "en", "zh_trad", "ids", "th", "pt"})
        EXPECT_TRUE(ELanguage::IsSupported(code));
    for (const char* code : {"ko", "zh_simp", "id", "EN", "en "})
        EXPECT_FALSE(ELanguage::IsSupported(code)) << code;
    EXPECT_TRUE(ELanguage::IsSupported(ESystemLanguage::Thai));
    EXPECT_FALSE(ELanguage::IsSupported(ESystemLanguage::Korean));
}

// Plain Chinese counts as traditional. A language without a code gives its enumerator's name, so
// ChineseSimplified does not become "zh_simp".
TEST(ELanguageTest, SystemLanguagesMapToCodesOrTheirEnglishName) {
    const std::pair<ESystemLanguage, const char*> cases[] = {
        {ESystemLanguage::Chinese, "zh_trad"}, {ESystemLanguage::ChineseTraditional, "zh_trad"},
        {ESystemLanguage::English, "en"},      {ESystemLanguage::Indonesian, "ids"},
        {ESystemLanguage::Japanese, "ja"},     {ESystemLanguage::Korean, "ko"},
        {ESystemLanguage::Portuguese, "pt"},   {ESystemLanguage::Thai, "th"},
        {ESystemLanguage::French, "French"},   {ESystemLanguage::ChineseSimplified, "ChineseSimplified"},
        {ESystemLanguage::Unknown, "Unknown"},
    };
    for (const auto& [language, code] : cases) EXPECT_EQ(ELanguage::ToString(language), code) << code;
}

// Korean maps to "ko", but "ko" is not a supported locale, so the device language becomes "en".
// Japanese maps to "ja", which is supported and stays.
TEST(ELanguageTest, DeviceLanguageFallsBackToEnglish) {
    const std::pair<ESystemLanguage, const char*> cases[] = {{ESystemLanguage::Japanese, "ja"},
                                                             {ESystemLanguage::Indonesian, "ids"},
                                                             {ESystemLanguage::Korean, "en"},
                                                             {ESystemLanguage::ChineseSimplified, "en"},
                                                             {ESystemLanguage::Unknown, "en"}};
    for (const auto& [language, code] : cases) {
        ELanguage::SetSystemLanguage(language);
        EXPECT_EQ(ELanguage::GetDeviceLanguage(), code);
    }
    ELanguage::SetSystemLanguage(ESystemLanguage::Unknown);
    EXPECT_EQ(ELanguage::GetDefault(), "en");
}

// Korean is accepted here though IsSupported refuses it, while "th", "ids" and "zh_trad" are the
// reverse.
TEST(ELanguageTest, NoticeAndHelpLanguages) {
    for (const char* code : {"ko", "en", "ja", "pt"})
        EXPECT_TRUE(ELanguage::IsSupportedInNoticeAndHelp(code));
    for (const char* code : {"th", "ids", "zh_trad", ""})
        EXPECT_FALSE(ELanguage::IsSupportedInNoticeAndHelp(code));
}

// Adding or moving an enumerator ahead of these would shift the numbers and fail here.
TEST(ELanguageTest, FontCodesKeepTheirFixedNumbers) {
    EXPECT_EQ(static_cast<int>(ELocaleCode::af), 0);
    EXPECT_EQ(static_cast<int>(ELocaleCode::en), 9);
    EXPECT_EQ(static_cast<int>(ELocaleCode::ja), 21);
    EXPECT_EQ(static_cast<int>(ELocaleCode::ko), 22);
    EXPECT_EQ(static_cast<int>(ELocaleCode::th), 34);
    EXPECT_EQ(static_cast<int>(ELocaleCode::zh_simp), 38);
    EXPECT_EQ(static_cast<int>(ELocaleCode::zh_trad), 39);
}

using test::LocaleTest;

// A code that has a name key is looked up as a locale row, and a missing row gives the key itself.
// "pt" and "fr" give empty text instead of a key.
TEST_F(LocaleTest, DisplayNamesAreLocaleTextsAndPortugueseHasNone) {
    EXPECT_EQ(ELanguage::GetName("ko"), "한국어");
    EXPECT_EQ(ELanguage::GetName("th"), "LANGUAGE_TH") << "a key without a row comes back";
    EXPECT_EQ(ELanguage::GetName("pt"), "");
    EXPECT_EQ(ELanguage::GetName("fr"), "");
}

}  // namespace
}  // namespace deepvein
