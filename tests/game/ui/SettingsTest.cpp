// The player's settings: checks of what a change may be, changes applied and
// traced at once, kept across a restart, and the settings screen's buttons.
#include "game/ui/PlayerSettings.h"

#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/ui/EventSystem.h"
#include "game/locale/LocaleExtensions.h"
#include "game/statics/GSStatics.h"
#include "game/ui/HowToPlayPopup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/UiModule.h"
#include "tests/game/data/GameDataFacadeTest.h"

namespace deepvein {
namespace {

// Checks the player's settings from the rule for a single value up to the buttons of the settings
// screen. The fixture loads three texts in four languages and gathers each settings trace event as
// "name=value" in Traced. Check names the problem with a change, Set applies a valid one to the
// user data at once and traces it, and Get reads it back as text. The restart test saves, starts a
// second facade and reads from that. The screen test raises button events directly and compares
// both the stored settings and the texts shown.
class SettingsTest : public test::GameDataFacadeTest {
protected:
    SettingsTest() {
        LocaleExtensions::SetLocaleSource(nullptr);
        GSStatics::Instance()->Parse(Json::parse(R"({"data":{"locale":{"data":[
            {"key":"SETTINGS_MUSIC","ko_KR":"음악","en_US":"Music","ja_JP":"音楽","pt":"Música"},
            {"key":"SETTINGS_ON","ko_KR":"켜짐","en_US":"On","ja_JP":"オン","pt":"Ligado"},
            {"key":"SETTINGS_OFF","ko_KR":"꺼짐","en_US":"Off","ja_JP":"オフ","pt":"Desligado"}]}}})"),
                                     true, nullptr);
        dv::Trace::SetSink([this](const nlohmann::ordered_json& inEvent) {
            if (inEvent["event"] == "settings")
                Traced.push_back(inEvent["name"].get<std::string>() + "=" +
                                 inEvent["value"].get<std::string>());
        });
    }
    // The sink captures this fixture, so it has to be removed before the fixture goes away.
    ~SettingsTest() override { dv::Trace::SetSink(nullptr); }
    std::vector<std::string> Traced;
};

TEST_F(SettingsTest, ChangesAreCheckedWithAReasonForEachRefusal) {
    struct Case {
        const char* Name;
        const char* Value;
        const char* Problem;  // "" when the change is fine
    };
    // Both ends of the volume range are allowed. "0.5x" starts as a number and "nan" can be read
    // as one, yet both must be refused.
    for (const Case c : {Case{"music", "0", ""}, Case{"music", "1", ""}, Case{"effects", "0.35", ""},
                         Case{"music", "1.01", "no volume from 0 to 1"}, Case{"effects", "-0.1", "no volume"},
                         Case{"music", "loud", "no volume"}, Case{"music", "0.5x", "no volume"},
                         Case{"music", "nan", "no volume"}, Case{"vibration", "on", ""},
                         Case{"vibration", "yes", "not on or off"}, Case{"language", "ko", ""},
                         Case{"language", "pt", ""}, Case{"language", "fr", "not one of ko, en, ja, pt"},
                         Case{"brightness", "1", "not music, effects, vibration or language"}}) {
        const std::string problem = PlayerSettings::Check(c.Name, c.Value);
        // An accepted change must give exactly an empty text; for a refused one only a fragment is
        // looked for, so the full wording may vary around it.
        if (std::string(c.Problem).empty())
            EXPECT_EQ(problem, "") << c.Name << " " << c.Value;
        else
            EXPECT_NE(problem.find(c.Problem), std::string::npos)
                << c.Name << " " << c.Value << ": " << problem;
    }
}

TEST_F(SettingsTest, AChangeAppliesAtOnceIsTracedAndSurvivesARestart) {
    GameDataManager* facade = MakeFacade();
    EXPECT_TRUE(PlayerSettings::Set("music", "0.3"));
    EXPECT_TRUE(PlayerSettings::Set("vibration", "off"));
    EXPECT_TRUE(PlayerSettings::Set("language", "ja"));
    // Refusal leaves three marks: the effects volume stays at 1, nothing is added to Traced, and
    // the reason is logged as an error.
    EXPECT_FALSE(PlayerSettings::Set("effects", "2"));  // refused: nothing changes
    EXPECT_FLOAT_EQ(facade->GetUserData().BgmVolume, 0.3f);
    EXPECT_FALSE(facade->GetUserData().IsVibration);
    EXPECT_FLOAT_EQ(facade->GetUserData().SfxVolume, 1.0f);
    EXPECT_EQ(LocaleExtensions::Locale("SETTINGS_MUSIC"), "音楽");  // texts read from now on follow
    EXPECT_EQ(Traced, (std::vector<std::string>{"music=0.3", "vibration=off", "language=ja"}));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "[PlayerSettings] Error in Set: '2' is no volume"));
    // Saved before the next start, since the second facade is to find these values in what was
    // stored.
    facade->ForceSave();

    GameDataManager* next = NextStartFacade();
    EXPECT_FLOAT_EQ(next->GetUserData().BgmVolume, 0.3f);
    EXPECT_FALSE(next->GetUserData().IsVibration);
    EXPECT_EQ(PlayerSettings::Get("language"), "ja");
    // The volume is kept as a float but read back as the short "0.3" that was set, not with a
    // float's trailing digits.
    EXPECT_EQ(PlayerSettings::Get("music"), "0.3");
}

TEST_F(SettingsTest, TheScreensButtonsStepVolumesToggleVibrationAndPickALanguage) {
    MakeFacade();
    RegisterUiModule();
    // The event system and the manager are set up before the screen is shown through them.
    dv::SceneObject::Create("EventSystem")->AddComponent<dv::EventSystem>();
    PopupManager::Instance()->Initialize();
    PlayerSettings::Set("music", "0.5");
    SettingsPopup::Show();
    Frames(2);
    auto* popup = PopupManager::Instance()->GetPopup<SettingsPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_txtMusicValue->Content, "50%");
    EXPECT_EQ(popup->_txtMusic->Content, "Music");
    // Five steps of a tenth lead from 0.5 to 1; the other two clicks must leave it there and not
    // reach 1.2.
    for (int i = 0; i < 7; ++i) popup->_btnMusicUp->OnClick.Raise();  // held at the top
    EXPECT_EQ(PlayerSettings::Get("music"), "1");
    EXPECT_EQ(popup->_txtMusicValue->Content, "100%");
    // The effects volume starts at 1, so three steps down give 0.7.
    for (int i = 0; i < 3; ++i) popup->_btnEffectsDown->OnClick.Raise();
    EXPECT_EQ(PlayerSettings::Get("effects"), "0.7");
    popup->_btnVibration->OnClick.Raise();
    EXPECT_EQ(popup->_txtVibrationValue->Content, "Off");
    ASSERT_EQ(popup->_btnLanguages.size(), 4u);
    // The buttons stand in the order ko, en, ja, pt. The open screen redraws its texts at once:
    // the music label and the vibration value, still off, both turn Korean without reopening.
    popup->_btnLanguages[0]->OnClick.Raise();  // ko
    EXPECT_EQ(PlayerSettings::Get("language"), "ko");
    EXPECT_EQ(popup->_txtMusic->Content, "음악");
    EXPECT_EQ(popup->_txtVibrationValue->Content, "꺼짐");
    EXPECT_NE(popup->_imgLanguageMarks[0]->Tint.R,
              popup->_imgLanguageMarks[1]->Tint.R);  // the chosen one stands out
    popup->_btnHelp->OnClick.Raise();                // how to play opens over the settings
    Frames(2);
    ASSERT_NE(PopupManager::Instance()->GetPopup<HowToPlayPopup>(), nullptr);
    // Settings stays on the stack under the help popup, so its close button can still be used once
    // the help popup has left.
    EXPECT_NE(PopupManager::Instance()->GetPopup<SettingsPopup>(), nullptr);
    PopupManager::Instance()->GetPopup<HowToPlayPopup>()->Exit();
    Frames(30);
    popup->_btnClose->OnClick.Raise();
    // Thirty frames leave time for the closing to end before the popup is looked up.
    Frames(30);
    EXPECT_EQ(PopupManager::Instance()->GetPopup<SettingsPopup>(), nullptr);
}

}  // namespace
}  // namespace deepvein
