// What a new player taps: each tutorial hand points at a spot whose tap sends the crew, and the
// tap areas cover the miner, the facility's building and its storage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/mine/camera/InputManager.h"
#include "game/mine/facilities/WorldTapArea.h"
#include "game/mine/miners/BaseMiner.h"
#include "game/ui/TutorialHand.h"
#include "tests/game/mine/scene/MineSceneFixture.h"

namespace deepvein {
namespace {
using test::Row;

class TapAreaTest : public test::MineSceneTest {
protected:
    void SetUp() override {
        Statics(Row{}, Row{}, Row{});
        OpenMine();
        Frames(2);
    }
    struct Target {
        const char* Name;
        BaseFacility* Facility;
    };
    std::vector<Target> Facilities() {
        return {{"shaft 1", ShaftAt(1)}, {"elevator", TheElevator()}, {"warehouse", TheWarehouse()}};
    }
    static dv::Vector2 ScreenOf(dv::Vector3 inWorld) {
        const dv::Vector3 s = dv::Camera::Main()->WorldToScreenPoint(inWorld);
        return {s.X, s.Y};
    }
    /// The hand's fingertip: the top of its picture, where the animation presses.
    static dv::Vector3 Fingertip(TutorialHand* inHand) {
        const auto* art = inHand->Owner()->GetComponentInChildren<dv::SpriteRenderer>(true);
        const dv::Rect r = art->WorldBounds();
        return {art->Owner()->Position().X, r.YMax(), 0};
    }
    static bool OnInterface(dv::Vector2 inScreen) {
        const dv::SceneObject* hit = InputManager::Instance()->GetHitObject(inScreen);
        return hit && hit->GetComponent<dv::RectTransform>();
    }
    static int Moving(BaseFacility* inFacility) {
        int n = 0;
        for (const auto& m : inFacility->Miners())
            if (m.Get() && m->CurrentState() != MinerState::Idle) ++n;
        return n;
    }
    void Click(dv::Vector2 inAt) {
        Input.PushMouseButton(0, true, inAt);
        Frames(1);
        Input.PushMouseButton(0, false, inAt);
        Frames(1);
    }
    dv::InputSystem& Input = TheEngine->SystemAs<dv::InputSystem>(dv::ESystem::Input);
};

TEST_F(TapAreaTest, EachHandPointsAtASpotWhoseTapSendsTheCrewAndPaysNothing) {
    for (const Target& t : Facilities()) {
        ASSERT_NE(t.Facility, nullptr) << t.Name;
        TutorialHand* hand = t.Facility->_tutorialHand.Get();
        ASSERT_NE(hand, nullptr) << t.Name;
        ASSERT_TRUE(hand->Owner()->ActiveInHierarchy()) << t.Name << ": a new player sees the hand";
        const WorldTapArea* tap = t.Facility->_btnClick.Get();
        ASSERT_NE(tap, nullptr) << t.Name;
        // Over a whole press of the animation the fingertip stays on the facility and off the
        // panels: a player who taps where it is at any moment sends the crew.
        dv::Vector3 pressed = Fingertip(hand);
        for (int f = 0; f < 60; ++f) {
            const dv::Vector3 tip = Fingertip(hand);
            EXPECT_TRUE(tap->Contains(tip)) << t.Name << " frame " << f << " tip " << tip.X << "," << tip.Y;
            EXPECT_FALSE(OnInterface(ScreenOf(tip))) << t.Name << " frame " << f;
            if (tip.Y > pressed.Y) pressed = tip;
            Frames(1);
        }
        // Nothing to tap straight above it either, so the hand does not seem to point at a button.
        for (float above = 0; above <= 60; above += 10)
            EXPECT_FALSE(OnInterface(ScreenOf(pressed + dv::Vector3{0, above, 0})))
                << t.Name << " +" << above;
    }
    for (const Target& t : Facilities()) {
        const BigNumber gold = Facade()->GetCurrentGold();
        ASSERT_EQ(Moving(t.Facility), 0) << t.Name;
        Click(ScreenOf(Fingertip(t.Facility->_tutorialHand.Get())));
        EXPECT_GT(Moving(t.Facility), 0) << t.Name << ": the tap the hand teaches sends the crew";
        EXPECT_EQ(Facade()->GetCurrentGold(), gold) << t.Name << ": and buys nothing";
        EXPECT_FALSE(t.Facility->_tutorialHand->Owner()->ActiveInHierarchy()) << t.Name << ": lesson learnt";
    }
}

TEST_F(TapAreaTest, TapAreasCoverTheMinerTheBuildingAndTheStorage) {
    struct Part {
        const char* Facility;
        BaseFacility* Owner;
        const char* Sprite;
    };
    const std::vector<Part> parts = {
        {"shaft 1", ShaftAt(1), "Room"},
        {"shaft 1", ShaftAt(1), "Bin"},
        {"elevator", TheElevator(), "Head Frame"},
        {"elevator", TheElevator(), "Cage"},
        {"elevator", TheElevator(), "Platform Bin"},
        {"warehouse", TheWarehouse(), "Building"},
    };
    for (const Part& p : parts) {
        const WorldTapArea* tap = p.Owner->_btnClick.Get();
        const dv::SpriteRenderer* sprite = nullptr;
        for (auto* s : p.Owner->Owner()->GetComponentsInChildren<dv::SpriteRenderer>(true))
            if (s->Owner()->Name() == p.Sprite) sprite = s;
        ASSERT_NE(sprite, nullptr) << p.Facility << " " << p.Sprite;
        // The picture's padding aside: a tenth in from each edge must be tappable.
        const dv::Rect r = sprite->WorldBounds();
        for (float fx : {0.1f, 0.5f, 0.9f})
            for (float fy : {0.1f, 0.5f, 0.9f}) {
                const dv::Vector3 at{r.X + r.W * fx, r.Y + r.H * fy, 0};
                EXPECT_TRUE(tap->Contains(at)) << p.Facility << " " << p.Sprite << " at " << fx << "," << fy;
            }
    }
    // A tap on a miner's body sends its crew, wherever it stands.
    for (const Target& t : Facilities()) {
        ASSERT_FALSE(t.Facility->Miners().empty()) << t.Name;
        BaseMiner* miner = t.Facility->Miners().front().Get();
        const auto* body = miner->Owner()->GetComponentInChildren<dv::SpriteRenderer>();
        const dv::Rect r = body->WorldBounds();
        Click(ScreenOf({r.Center().X, r.Center().Y, 0}));
        EXPECT_GT(Moving(t.Facility), 0) << t.Name;
    }
}

}  // namespace
}  // namespace deepvein
