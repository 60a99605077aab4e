/*
 * Follows a text from its key to the finished sentence. A lookup picks the row's column by the
 * player's language, falls back to English for an empty cell, and then fills numbered
 * placeholders; an unknown key serves as its own text. Korean particles are fitted afterwards by
 * separate calls that look at the character before them. The tests steer the language through the
 * fixture's Source and the static system language, both of which can change between two lookups.
 */
#include "game/locale/LocaleExtensions.h"

#include <gtest/gtest.h>

#include "tests/game/locale/LocaleFixture.h"

namespace deepvein {
namespace {

using test::LocaleTest;

// The words for "nothing" match as whole keys in several spellings, so "nulls" is still an
// ordinary unknown key.
TEST_F(LocaleTest, EmptyKeysGiveEmptyTextAndUnknownKeysComeBack) {
    for (const char* key : {"", "None", "NULL", "none"}) EXPECT_EQ(LocaleExtensions::Locale(key), "") << key;
    EXPECT_EQ(LocaleExtensions::Locale("nulls"), "nulls");
    EXPECT_EQ(LocaleExtensions::Locale("A finished sentence."), "A finished sentence.");
    EXPECT_EQ(LocaleExtensions::GetLocale("None"), "None") << "the bare lookup has no emptiness rule";
}

// Values go in one index at a time over the whole text. With "{0}-{1}-{2}" and "x{1}", "y", "z",
// the first step gives "x{1}-{1}-{2}", the second "xy-y-{2}" and the third "xy-y-z". An empty
// value or the text "null" skips its index, but later ones are still filled.
TEST_F(LocaleTest, PlaceholdersFillInRisingOrderAndEmptyValuesLeaveThemInPlace) {
    EXPECT_EQ(LocaleExtensions::Locale("10006", {3, 5}), "3d 5h");
    EXPECT_EQ(LocaleExtensions::Locale("10006", std::vector<float>{1.5f, 0.25f}), "1.5d 0.25h");
    EXPECT_EQ(LocaleExtensions::Locale("10006", std::vector<Decimal>{Decimal("2.5"), Decimal(7)}), "2.5d 7h");
    EXPECT_EQ(LocaleExtensions::Locale("both", {"a", "", "c"}), "a-{1}-c");
    EXPECT_EQ(LocaleExtensions::Locale("both", {"a", "null", "c"}), "a-{1}-c");
    // A value that brings its own placeholder is filled by the next index.
    EXPECT_EQ(LocaleExtensions::Locale("both", {"x{1}", "y", "z"}), "xy-y-z");
    // The text of an unknown key is filled like that of a row.
    EXPECT_EQ(LocaleExtensions::Locale("not a key {0}", {"v"}), "not a key v");
}

TEST_F(LocaleTest, MoreThanFiveNumbersKeepTheirPlaceholdersAndWarn) {
    // Earlier messages are dropped, so the warning found below comes from this lookup.
    Logs.Clear();
    // Six numbers are passed but only indexes 0 to 4 are filled, so {5} stays in the text.
    const std::string text = LocaleExtensions::Locale("{0}{4}{5}", {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(text, "04{5}");
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Warning, "[LocaleExtensions]"));
}

// A saved code of "" or "null" counts as unset and hands over to the device language. A cell that
// is empty or says "None" counts as missing and gives the English text, as the two "ja" rows show.
TEST_F(LocaleTest, LanguageColumnFollowsSavedCodeThenDeviceAndFallsBackToEnglish) {
    struct Case {
        const char* Saved;
        ESystemLanguage Device;
        const char* Key;
        const char* Expected;
    };
    const Case cases[] = {
        {"ko", ESystemLanguage::English, "10006", "{0}일 {1}시간"},
        {"ja", ESystemLanguage::English, "10006", "{0}日{1}時間"},
        {"pt", ESystemLanguage::English, "ja_empty", "português"},
        {"ja", ESystemLanguage::English, "ja_empty", "english"},
        {"ja", ESystemLanguage::English, "ja_none", "english"},
        {"", ESystemLanguage::Japanese, "10006", "{0}日{1}時間"},
        {"null", ESystemLanguage::Japanese, "10006", "{0}日{1}時間"},
        // Korean is not a supported device language: the device reads English.
        {"", ESystemLanguage::Korean, "10006", "{0}d {1}h"},
        {"", ESystemLanguage::French, "10006", "{0}d {1}h"},
    };
    for (const Case& c : cases) {
        Source->Code = c.Saved;
        ELanguage::SetSystemLanguage(c.Device);
        EXPECT_EQ(LocaleExtensions::Locale(c.Key), c.Expected) << "saved '" << c.Saved << "' key " << c.Key;
    }
}

// The three lookups depend on their order. "th" has no column of its own, so it first gives
// English and, after the "ko" lookup, gives the Korean text.
TEST_F(LocaleTest, AnUnpickedLanguageKeepsTheRowsLastChoice) {
    Source->Code = "th";
    EXPECT_EQ(LocaleExtensions::Locale("ja_empty"), "english") << "first lookup: nothing chosen yet";
    Source->Code = "ko";
    EXPECT_EQ(LocaleExtensions::Locale("ja_empty"), "한");
    Source->Code = "th";
    EXPECT_EQ(LocaleExtensions::Locale("ja_empty"), "한") << "th picks no column, the last choice stays";
}

TEST_F(LocaleTest, LanguageComesFromThePlayerRecordWhenNoSourceIsInstalled) {
    // Takes away the source that the fixture's constructor installed.
    LocaleExtensions::SetLocaleSource(nullptr);
    ELanguage::SetSystemLanguage(ESystemLanguage::Japanese);
    EXPECT_EQ(LocaleExtensions::CurrentLanguageCode(), "ja") << "no game data yet: the device language";
}

TEST_F(LocaleTest, WithoutARunningEngineTheKeyComesBackWithAWarning) {
    // Destroying the engine takes the loaded tables out of reach, while Logs stays usable for the
    // check below.
    TheEngine.reset();
    EXPECT_EQ(LocaleExtensions::Locale("10006", {1, 2}), "10006");
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Warning, "로케일이 로드되지 않은 상태에서 호출됨!: 10006"));
}

// Hangul combines 19 initials with 21 vowels, which gives 399 syllables without a final consonant;
// the '>' makes 400. In Unicode such a syllable lies at a multiple of 28 from U+AC00: '가' is at 0
// and belongs, '각' is at 1 and does not.
TEST(LocaleNoBaseTest, HoldsEveryOpenSyllableAndTheClosingTagOnly) {
    const auto& set = LocaleExtensions::NOBASE_CHAR();
    EXPECT_EQ(set.size(), 400u);
    for (char32_t c : {U'가', U'나', U'보', U'히', U'>', U'의'})
        EXPECT_TRUE(set.contains(c)) << static_cast<int>(c);
    for (char32_t c : {U'각', U'돌', U'힣', U'a', U'1'}) EXPECT_FALSE(set.contains(c)) << static_cast<int>(c);
}

// A character in NOBASE_CHAR takes the form used after a vowel, and anything else takes the other
// form, including digits, Latin letters and the start of the text. "보물</b>" gets "는" because the
// character before the token is '>', although "물" ends in a consonant.
TEST_F(LocaleTest, ConvertPostPicksEachParticleByTheCharacterBeforeIt) {
    struct Case {
        const char* Text;
        const char* Expected;
    };
    const Case cases[] = {
        {"광부[i_ga] 왔다", "광부가 왔다"},
        {"광석[i_ga] 있다", "광석이 있다"},
        {"금[eul_reul] 캤다", "금을 캤다"},
        {"<b>보물</b>[eun_neun]", "<b>보물</b>는"},
        {"3[ro_euro]", "3으로"},
        {"Gold[wa_gwa]", "Gold과"},
        {"[i_ga] 처음", "이 처음"},
        // Each occurrence follows its own character.
        {"돌[i_ga] 나무[i_ga]", "돌이 나무가"},
        {"나무[wa_gwa] 돌[wa_gwa]", "나무와 돌과"},
        {"광부[i_ga] 광석[i_ga] 나무[i_ga]", "광부가 광석이 나무가"},
        {"[eun_neun]금[eun_neun] 3[eun_neun]", "은금은 3은"},
        {"금[eul_reul] 나무[eul_reul]", "금을 나무를"},
        {"", ""},
        {"no tokens", "no tokens"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocaleExtensions::ConvertPost(c.Text), c.Expected) << c.Text;
}

// The particle directly after the placeholder is swapped to suit the inserted name: "{item}을" with
// "곡괭이" becomes "곡괭이를", since "이" has no final consonant.
TEST_F(LocaleTest, ReplaceTextFillsTheNamedPlaceholderAndFitsTheParticle) {
    struct Case {
        const char* Source;
        const char* Type;
        const char* Name;
        bool RichText;
        const char* Expected;
    };
    // The placeholder's case does not matter, and a source that is a locale key is looked up
    // first. With RichText on, a tag between name and particle is skipped; with it off, the
    // particle stays as written. Particles after other placeholders are left alone.
    const Case cases[] = {
        {"{item}을 얻었다", "item", "곡괭이", false, "곡괭이를 얻었다"},
        {"{ITEM}를 얻었다", "item", "금괴", false, "금괴를 얻었다"},
        {"{item}를 얻었다", "item", "광석", false, "광석을 얻었다"},
        {"GET_ITEM", "item", "도끼", false, "도끼를 얻었다"},
        {"{item}<b>이 왔다", "item", "광부", true, "광부<b>가 왔다"},
        {"{item}<b>이 왔다", "item", "광부", false, "광부<b>이 왔다"},
        {"{item} 획득", "item", "Gold", false, "Gold 획득"},
        {"{other}은 {item}은", "item", "나무", false, "{other}은 나무는"},
        {"no placeholder", "item", "x", false, "no placeholder"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleExtensions::ReplaceText(c.Source, c.Type, c.Name, c.RichText), c.Expected)
            << c.Source;
}

}  // namespace
}  // namespace deepvein
