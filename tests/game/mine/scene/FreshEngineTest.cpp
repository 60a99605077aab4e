// A new engine starts bare: the pictures painted for a drawn mine, the server clock's
// offset, the pooled server requests, the installed language and foreman clocks, the
// reward box on show, the developer switches, a held button, a toast on screen and the
// popup manager's set-up all go with the engine that made them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/common/DevSwitches.h"
#include "game/common/GameCommon.h"
#include "game/locale/LocaleExtensions.h"
#include "game/mine/ore/OreDevSwitches.h"
#include "game/records/LocalUserFacilityForeman.h"
#include "game/server/GSRequestData.h"
#include "game/ui/ButtonEventPlayer.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ToastView.h"
#include "tests/game/mine/scene/MineSceneFixture.h"

namespace deepvein {
namespace {
using test::Row;

// Holds a button down the way a finger on one would.
struct FingerOnAButton : ButtonEventPlayer {
    using ButtonEventPlayer::SetHeld;
};

class PinnedLanguage final : public ILocaleSource {
public:
    std::string GetLocaleCode() const override { return "pinned"; }
};

class FreshEngineTest : public test::MineSceneTest {
protected:
    // Every picture the live objects show, world sprites and interface images alike.
    std::vector<std::weak_ptr<const dv::Sprite>> ShownPictures() const {
        std::vector<std::weak_ptr<const dv::Sprite>> out;
        std::set<const dv::Sprite*> seen;
        auto add = [&](const std::shared_ptr<const dv::Sprite>& inPicture) {
            if (inPicture && seen.insert(inPicture.get()).second) out.emplace_back(inPicture);
        };
        for (const auto* sprite : TheEngine->FindObjectsOfType<dv::SpriteRenderer>(true)) add(sprite->Image);
        for (const auto* image : TheEngine->FindObjectsOfType<dv::Image>(true)) add(image->Picture);
        return out;
    }

    // Draws a mine with a foreman at work, so the panels, badges and effects are painted too.
    void DrawMine() {
        Statics(Row{}, Row{}, Row{});
        SaveShafts(2);
        OpenMine();
        Facade()->CollectGold(BigNumber(100000));
        ShaftAt(1)->EquipForeman();
        Frames(120);
    }
};

TEST_F(FreshEngineTest, NothingTheLastEngineMadeOutlivesIt) {
    DrawMine();
    const auto pictures = ShownPictures();
    ASSERT_GT(pictures.size(), 15u) << "the mine shows its pictures";
    GameCommon::SetTimeOffset(5);
    GSRequestDataPool::Return(GSRequestDataPool::Get(nullptr, EServerMethod::USER_ME, true));
    ASSERT_EQ(GameCommon::TimeOffset(), 5);
    ASSERT_EQ(GSRequestDataPool::IdleCount(), 1u);
    LocaleExtensions::SetLocaleSource(std::make_shared<PinnedLanguage>());
    LocalUserFacilityForeman::SetClockSource([] { return 42.0; });
    ASSERT_EQ(LocaleExtensions::CurrentLanguageCode(), "pinned");
    ASSERT_EQ(LocalUserFacilityForeman::Now(), 42.0);
    ASSERT_TRUE(Shaft::IsRewardBox()) << "the fixture keeps reward boxes away";
    OreDevSwitches::Current() = {true, true};
    MenuDevSwitches::Current().ShowHiddenMenus = true;
    FingerOnAButton::SetHeld(true);
    ButtonEventPlayer::SetMultiTouchEnabled(true);
    dv::SceneObject::Create("toast")->AddComponent<ToastView>()->Show(
        ToastData(ToastMessageType::None, "title", "text"));
    PopupManager::Instance()->Initialize();
    ASSERT_TRUE(ToastView::IsPlaying());
    ASSERT_TRUE(PopupManager::IsInitialized());

    NextStart();

    for (const auto& picture : pictures)
        if (const auto live = picture.lock())
            ADD_FAILURE() << "picture '" << live->Name << "' outlived its engine";
    EXPECT_EQ(GameCommon::TimeOffset(), 0) << "the server clock's offset is the run's";
    EXPECT_EQ(GSRequestDataPool::IdleCount(), 0u) << "idle requests are the run's";
    EXPECT_NE(LocaleExtensions::CurrentLanguageCode(), "pinned") << "the language source is the run's";
    EXPECT_NE(LocalUserFacilityForeman::Now(), 42.0) << "the foremen's clock is the run's";
    EXPECT_FALSE(Shaft::IsRewardBox()) << "no reward box shows in a new mine";
    EXPECT_FALSE(OreDevSwitches::Current().IsCollapse);
    EXPECT_FALSE(OreDevSwitches::Current().IsZeroElevatorPile);
    EXPECT_FALSE(MenuDevSwitches::Current().ShowHiddenMenus);
    EXPECT_FALSE(ButtonEventPlayer::IsAnyHeld()) << "no finger is on a button of the new engine";
    EXPECT_FALSE(ButtonEventPlayer::MultiTouchEnabled());
    EXPECT_FALSE(ToastView::IsPlaying()) << "a toast cut short does not block the next engine's";
    EXPECT_FALSE(PopupManager::IsInitialized()) << "the new engine's popups are not set up yet";
}

TEST_F(FreshEngineTest, TheNextEnginePaintsItsOwnPicturesOfTheSameMine) {
    DrawMine();
    std::vector<std::shared_ptr<const dv::Sprite>> first;
    std::set<std::string> firstNames;
    for (const auto& picture : ShownPictures()) {
        first.push_back(picture.lock());
        firstNames.insert(first.back()->Name);
    }

    NextStart();
    Shaft::SetRewardBox(true);  // as in the first engine, no reward box appears at random
    DrawMine();
    std::set<std::string> secondNames;
    for (const auto& picture : ShownPictures()) {
        const auto live = picture.lock();
        secondNames.insert(live->Name);
        const bool old = std::find(first.begin(), first.end(), live) != first.end();
        EXPECT_FALSE(old) << "picture '" << live->Name << "' comes from the last engine";
    }
    EXPECT_EQ(secondNames, firstNames) << "the mine is painted whole again";
}

}  // namespace
}  // namespace deepvein
