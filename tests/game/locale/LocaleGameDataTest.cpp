// The text language comes from the player record when no other source is installed.
#include <gtest/gtest.h>

#include "game/locale/ELanguage.h"
#include "game/locale/LocaleExtensions.h"
#include "game/statics/GSStatics.h"
#include "tests/game/data/GameDataFacadeTest.h"

namespace deepvein {
namespace {

// The device is Japanese while a new player record says "en", so the text shows which of the two
// was used.
class LocaleGameDataTest : public test::GameDataFacadeTest {
protected:
    LocaleGameDataTest() {
        // Any installed source would take the place of the player record.
        LocaleExtensions::SetLocaleSource(nullptr);
        ELanguage::SetSystemLanguage(ESystemLanguage::Japanese);
        GSStatics::Instance()->Parse(Json::parse(R"({"data":{
            "locale":{"data":[{"key":"10013","ko_KR":"종료","en_US":"Quit","ja_JP":"終了","pt":"Sair"}]}}})"),
                                     true, nullptr);
    }
    // The device language is static and would otherwise reach later tests.
    ~LocaleGameDataTest() override { ELanguage::SetSystemLanguage(ESystemLanguage::Unknown); }
};

// One key is read at four moments without reloading the tables, so the language must be worked out
// at each lookup.
TEST_F(LocaleGameDataTest, TextsFollowThePlayersSavedLanguage) {
    EXPECT_EQ(LocaleExtensions::Locale("10013"), "終了")
        << "before the game data exists: the device language";
    GameDataManager* facade = MakeFacade();
    EXPECT_EQ(LocaleExtensions::Locale("10013"), "Quit") << "a new player record says en";
    facade->UpdateUserData([](LocalUserData& ioUser) { ioUser.Locale = "pt"; });
    EXPECT_EQ(LocaleExtensions::Locale("10013"), "Sair");
    // "none" counts as no saved language, just like an empty code.
    facade->UpdateUserData([](LocalUserData& ioUser) { ioUser.Locale = "none"; });
    EXPECT_EQ(LocaleExtensions::Locale("10013"), "終了") << "an empty saved language falls to the device";
}

}  // namespace
}  // namespace deepvein
