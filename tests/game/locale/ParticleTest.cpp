// Korean particles fitted to the word before them, Hangul or not, and the shipped
// not-enough-gold message that depends on it.
#include <gtest/gtest.h>

#include "game/locale/LocaleExtensions.h"
#include "tests/game/locale/LocaleFixture.h"
#include "tests/game/locale/ShippedLocale.h"

namespace deepvein {
namespace {

using test::LocaleTest;

TEST_F(LocaleTest, FitParticlesReadsTheWordBeforeEachTokenAsAKoreanReaderSaysIt) {
    struct Case {
        const char* Text;
        const char* Expected;
    };
    const Case cases[] = {
        // Hangul: open syllable, final consonant, and ㄹ, which takes "로" but "을", "이", "은", "과".
        {"나무[i_ga]", "나무가"},
        {"돌[i_ga]", "돌이"},
        {"광산[eul_reul]", "광산을"},
        {"반장[eun_neun]", "반장은"},
        {"바다[wa_gwa]", "바다와"},
        {"집[ro_euro]", "집으로"},
        {"서울[ro_euro]", "서울로"},
        {"서울[eul_reul]", "서울을"},
        {"학교[ro_euro]", "학교로"},
        // Digits by their Korean names: 영 일 이 삼 사 오 육 칠 팔 구.
        {"0[i_ga]", "0이"},
        {"1[i_ga]", "1이"},
        {"1[ro_euro]", "1로"},
        {"2[i_ga]", "2가"},
        {"3[ro_euro]", "3으로"},
        {"4[eun_neun]", "4는"},
        {"5[eul_reul]", "5를"},
        {"6[i_ga]", "6이"},
        {"7[ro_euro]", "7로"},
        {"8[wa_gwa]", "8과"},
        {"9[wa_gwa]", "9와"},
        // Latin words by their last letter: l as ㄹ, m, n and "ng" as consonants, the rest open.
        {"GOLD[i_ga]", "GOLD가"},
        {"Gem[i_ga]", "Gem이"},
        {"coin[eul_reul]", "coin을"},
        {"Mining[eun_neun]", "Mining은"},
        {"Tool[ro_euro]", "Tool로"},
        {"Tool[eul_reul]", "Tool을"},
        {"Box[ro_euro]", "Box로"},
        {"1.5K[i_ga]", "1.5K가"},
        {"4.08M[i_ga]", "4.08M이"},
        // A closing tag reads open, as ConvertPost has it; nothing before reads closed.
        {"<b>금</b>[i_ga]", "<b>금</b>가"},
        {"[i_ga] 시작", "이 시작"},
        // Each token is decided where it stands, not once for the whole text.
        {"돌[i_ga] 나무[i_ga]", "돌이 나무가"},
        {"no token here", "no token here"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LocaleExtensions::FitParticles(c.Text), c.Expected) << c.Text;
}

class ShippedParticleTest : public LocaleTest {
protected:
    ShippedParticleTest() {
        GSStatics::Instance()->Parse(Json{{"data", {{"locale", test::ShippedLocaleTable()}}}}, true, nullptr);
    }
};

TEST_F(ShippedParticleTest, TheNotEnoughGoldMessageFitsItsParticleToTheCurrencyWord) {
    struct Case {
        const char* Language;
        const char* Expected;
    };
    const Case cases[] = {
        {"ko", "GOLD가 부족합니다."},
        {"en", "You don't have enough GOLD."},
        {"ja", "GOLDが足りません。"},
        {"pt", "Você não tem GOLD suficiente."},
    };
    for (const Case& c : cases) {
        Source->Code = c.Language;
        EXPECT_EQ(LocaleExtensions::Locale("18516", {"GOLD"}), c.Expected) << c.Language;
    }
    // A Hangul word with a final consonant gets the other form from the same row.
    Source->Code = "ko";
    EXPECT_EQ(LocaleExtensions::Locale("18516", {"보석"}), "보석이 부족합니다.");
}

TEST_F(ShippedParticleTest, EveryShippedRowHasItsTextInTheFourLanguagesWithTheSamePlaceholders) {
    for (const Json& row : test::ShippedLocaleTable()["data"]) {
        const std::string key = row.at("key").get<std::string>();
        const std::string english = row.at("en_US").get<std::string>();
        for (const char* column : {"ko_KR", "en_US", "ja_JP", "pt"}) {
            ASSERT_TRUE(row.contains(column)) << key << " has no " << column;
            const std::string text = row.at(column).get<std::string>();
            EXPECT_FALSE(text.empty()) << key << " " << column;
            for (const char* slot : {"{0}", "{1}"})
                EXPECT_EQ(text.find(slot) == std::string::npos, english.find(slot) == std::string::npos)
                    << key << " " << column << " " << slot;
            EXPECT_EQ(text.find("(가)"), std::string::npos)
                << key << ": a particle is a token, fitted when filled";
        }
    }
}

}  // namespace
}  // namespace deepvein
