// The mine's music and the effects of what the player buys and does, heard through the
// sound manager, with the gold of each paid purchase counted alongside.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/audio/SoundEngine.h"
#include "game/mine/facilities/TrasureBoxEffect.h"
#include "game/mine/offline/OfflineEarningsPopup.h"
#include "game/sound/SoundHelper.h"
#include "game/sound/SoundManager.h"
#include "game/ui/ButtonEventPlayer.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SimplePopup.h"
#include "game/ui/UiModule.h"
#include "tests/game/mine/scene/MineSceneFixture.h"

namespace deepvein {
namespace {
using test::Row;

// Both volumes are fixed at 1, so the tests depend on no saved player setting.
struct FullVolumes final : ISoundSettings {
    float BgmVolume() const override { return 1; }
    float SfxVolume() const override { return 1; }
};

class MineSoundTest : public test::MineSceneTest {
protected:
    // The mine opens last, once the recording backend, the bank and the volumes are in place, so
    // whatever sounds during opening is recorded too. A failed expectation in here marks the test
    // as failed but does not stop it.
    MineSoundTest() {
        auto backend = std::make_unique<dv::NullSoundBackend>();
        // The raw pointer is taken before the move hands ownership to the engine. It serves the
        // tests only while this backend stays installed.
        Null = backend.get();
        dv::SoundEngine::Get().SetBackend(std::move(backend));
        std::ifstream bank(DEEPVEIN_TEST_BANK_FILE);
        std::stringstream text;
        text << bank.rdbuf();
        EXPECT_TRUE(dv::SoundEngine::Get().LoadBank(text.str())) << "the shipped bank";
        SoundManager::Instance()->SetSettings(std::make_shared<FullVolumes>());
        SoundManager::Instance()->Initialize();
        SoundManager::Instance()->SetVolumes();
        SoundHelper::Instance();
        Statics(Row{}, Row{}, Row{});
        OpenMine();
        Frames(2);
    }
    // This body runs before the base fixture's destructor, so the recording backend is detached
    // first. Null must not be used after this.
    ~MineSoundTest() override { dv::SoundEngine::Get().SetBackend(nullptr); }

    // Counts exact path matches since the backend was installed. The count never resets, so a test
    // that plays an effect repeatedly has to compare with an earlier reading.
    std::size_t Plays(const char* inName) const {
        const std::string path = SoundManager::EventPath(inName, ESOUND_TYPE::SFX);
        return static_cast<std::size_t>(std::count(Null->Started().begin(), Null->Started().end(), path));
    }
    BigNumber Gold() { return Facade()->GetCurrentGold(); }
    // Gives null when the object is missing or carries no button, which the caller must check.
    dv::Button* TopButton(const char* inName) {
        dv::SceneObject* o = TheEngine->FindObject(inName);
        return o ? o->GetComponent<dv::Button>() : nullptr;
    }

    dv::NullSoundBackend* Null = nullptr;
};

TEST_F(MineSoundTest, TheMinePlaysItsOwnMusic) {
    const std::string music = SoundManager::EventPath(SoundHelper::MINE_BGM, ESOUND_TYPE::BGM);
    EXPECT_TRUE(dv::SoundEngine::Get().GetEvent(music).IsValid()) << "the bank has the mine's track";
    // Opening the mine and the two frames after it must start the track exactly once; a restart
    // would make this 2.
    EXPECT_EQ(std::count(Null->Started().begin(), Null->Started().end(), music), 1);
    EXPECT_EQ(SoundManager::Instance()->CurrentBGMPath(), music);
}

TEST_F(MineSoundTest, EachPaidActionPlaysItsEffectOnceAndPaysOnce) {
    for (const char* name : {SoundHelper::UPGRADE, SoundHelper::PURCHASE, SoundHelper::HIRE,
                             SoundHelper::BOOST, SoundHelper::BOX_OPEN})
        EXPECT_TRUE(
            dv::SoundEngine::Get().GetEvent(SoundManager::EventPath(name, ESOUND_TYPE::SFX)).IsValid())
            << name << " is in the bank";

    // Without the gold nothing is paid and nothing sounds.
    ShaftAt(1)->OnUpgrade();
    ShaftAt(1)->EquipForeman();
    ShaftAt(2)->AddShaft();
    EXPECT_EQ(Gold(), BigNumber(0));
    // The counts are unsigned, so a sum of 0 means each of the three is 0.
    EXPECT_EQ(Plays(SoundHelper::UPGRADE) + Plays(SoundHelper::HIRE) + Plays(SoundHelper::PURCHASE), 0u);

    // Enough for all three purchases at the fixture's prices: 60 + 500 + 2000 = 2560, which leaves
    // 7440.
    Facade()->CollectGold(BigNumber(10000));
    ShaftAt(1)->OnUpgrade();
    EXPECT_EQ(Gold(), BigNumber(10000 - 60));
    EXPECT_EQ(Plays(SoundHelper::UPGRADE), 1u);
    ShaftAt(1)->EquipForeman();
    EXPECT_EQ(Gold(), BigNumber(10000 - 60 - 500));
    EXPECT_EQ(Plays(SoundHelper::HIRE), 1u);
    // The unlock price is the step times 1000, so shaft 2 costs 2000.
    ShaftAt(2)->AddShaft();
    EXPECT_EQ(Gold(), BigNumber(10000 - 60 - 500 - 2000));
    EXPECT_EQ(Plays(SoundHelper::PURCHASE), 1u);
    // Needs the foreman hired above.
    ShaftAt(1)->ActivateForeman();
    EXPECT_EQ(Plays(SoundHelper::BOOST), 1u);
    // No frame runs between the two calls, so the first boost cannot have run out.
    ShaftAt(1)->ActivateForeman();
    EXPECT_EQ(Plays(SoundHelper::BOOST), 1u) << "a boost already running starts nothing";
}

TEST_F(MineSoundTest, OpeningARewardBoxSoundsOnceAndPaysItsRewardOnce) {
    TrasureBoxEffect* box = ShaftAt(1)->_trasureBoxEffect.Get();
    ASSERT_NE(box, nullptr);
    int paid = 0;
    // The callback counts payouts rather than adding up amounts, so a second payout would show as
    // 2.
    box->Initialize([&paid](const BigNumber&) { ++paid; }, BigNumber(40));
    box->Open();
    box->Open();
    // The checks wait for these frames so that a late or repeated payout is counted too.
    Frames(120);
    EXPECT_EQ(Plays(SoundHelper::BOX_OPEN), 1u);
    EXPECT_EQ(paid, 1);
}

TEST_F(MineSoundTest, TheButtonsAPlayerPressesInTheMineAndItsPopupsClick) {
    RegisterUiModule();
    OfflineEarningsPopup::RegisterTemplate();
    PopupManager::Instance()->Initialize();
    SimplePopup::Alert("t", "main", nullptr, nullptr, "OK", false, false);
    OfflineEarningsPopup* welcome = nullptr;
    // The popup arrives through the callback, so welcome is checked only after the frames below
    // have run.
    PopupManager::Instance()->Show<OfflineEarningsPopup>(
        [&](OfflineEarningsPopup* inPopup) { welcome = inPopup; }, nullptr, nullptr, false);
    Frames(30);
    auto* alert = PopupManager::Instance()->GetPopup<SimplePopup>();
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(welcome, nullptr);
    // Built after the null checks because the entries read through both popup pointers. A top bar
    // button that is not found stays null here and fails inside the loop under its own name.
    const std::pair<const char*, dv::Button*> buttons[] = {
        {"upgrade", ShaftAt(1)->_btnUpgrade.Get()},
        {"alert's OK", alert->_btnConfirm.Get()},
        {"welcome back's collect", welcome->_btnCollect.Get()},
        {"top bar's settings", TopButton("BtnSettings")},
        {"top bar's overview", TopButton("BtnOverview")},
        {"top bar's help", TopButton("BtnHelp")},
    };
    for (const auto& [name, button] : buttons) {
        SCOPED_TRACE(name);
        ASSERT_NE(button, nullptr);
        auto* player = button->Owner()->GetComponent<ButtonEventPlayer>();
        ASSERT_NE(player, nullptr) << "no click sound";
        // All the buttons share one effect, so each press is measured against the count just
        // before it.
        const std::size_t before = Plays("button");

        dv::PointerEventData data;
        // The handlers are called directly, without a hit test, so the open popups cannot block
        // the top bar's buttons.
        player->OnPointerDown(data);
        player->OnPointerUp(data);
        EXPECT_EQ(Plays("button"), before + 1);
        TheEngine->RunFor(SoundManager::SFX_REPEAT_BLOCK_TIME + 0.05);  // a repeat that soon is swallowed
    }
}

}  // namespace
}  // namespace deepvein
