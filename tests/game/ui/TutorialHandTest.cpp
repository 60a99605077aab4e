// The tutorial hand: its states and the targets it lifts and shows with it.
#include "game/ui/TutorialHand.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UiTemplates.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

// A hand built from its template is given two targets, one with a canvas of its own and one
// without, and its animation is read back as a state name. Targets are collected first; SetVisible
// then switches them together with the hand, and raises the sorting of the one that has a canvas.
// The _toActive flag decides whether the targets' own visibility is touched.
class TutorialHandTest : public dv::test::EngineTest {
protected:
    TutorialHandTest() {
        Hand = UiTemplates::BuildTutorialHand(nullptr)->GetComponent<TutorialHand>();
        auto* canvas = dv::SceneObject::Create("Canvas");
        canvas->AddComponent<dv::RectTransform>();
        canvas->AddComponent<dv::Canvas>();
        auto* withCanvas = UiTemplates::Rect("Lifted", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
        Lifted = withCanvas->AddComponent<dv::Canvas>();
        Plain = UiTemplates::Rect("Plain", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10})
                    ->GetComponent<dv::RectTransform>();
    }
    // The animator gives only a hash, so each known name is hashed and compared. An unknown state
    // gives "?", which makes a failed comparison readable.
    std::string State() const {
        const int hash = Hand->_animator->GetCurrentAnimatorStateInfo(0).ShortNameHash;
        for (const char* name : {"CENTER", "LEFT", "RIGHT", "UP", "DOWN", TutorialHand::HIDE_IDLE})
            if (hash == dv::Animator::StringToHash(name)) return name;
        return "?";
    }
    TutorialHand* Hand;
    dv::Canvas* Lifted;
    dv::RectTransform* Plain;
};

TEST_F(TutorialHandTest, EachPlayShowsItsState) {
    // CENTER comes last, after HIDE_IDLE, so it has to be entered anew and can't pass merely as a
    // state left from the start. No frame runs between a call and its check.
    const std::pair<void (TutorialHand::*)(), const char*> plays[] = {
        {&TutorialHand::LeftPlay, "LEFT"},      {&TutorialHand::RightPlay, "RIGHT"},
        {&TutorialHand::UpPlay, "UP"},          {&TutorialHand::DownPlay, "DOWN"},
        {&TutorialHand::HideIdle, "HIDE_IDLE"}, {&TutorialHand::CenterPlay, "CENTER"}};
    // Called through a local: GCC's null check misreads a member-function pointer called on a member.
    TutorialHand* hand = Hand;
    for (const auto& [play, name] : plays) {
        (hand->*play)();
        EXPECT_EQ(State(), name);
    }
}

TEST_F(TutorialHandTest, ShownItLiftsItsTargetsAndHidesThemAgain) {
    Hand->SetTargetList(Lifted->Owner()->GetComponent<dv::RectTransform>());
    Hand->SetTargetList(Plain);
    // SetTargetList adds to the list with each call and doesn't replace it.
    EXPECT_EQ(Hand->GetTargetListCount(), 2);
    // Leaves CENTER first, so that finding it below proves SetVisible started it.
    Hand->HideIdle();
    Hand->SetVisible(true);
    EXPECT_EQ(Lifted->SortingLayerName, "UI");
    EXPECT_EQ(Lifted->SortingOrder, 999);
    EXPECT_TRUE(Plain->Owner()->ActiveSelf());
    // The plain target was added later, yet the one with the canvas is returned.
    EXPECT_EQ(Hand->GetRectTransform(), Lifted->Owner()->GetComponent<dv::RectTransform>());
    EXPECT_EQ(State(), "CENTER");
    EXPECT_TRUE(Hand->Owner()->ActiveSelf());

    Hand->SetVisible(false);
    EXPECT_FALSE(Lifted->Owner()->ActiveSelf());
    EXPECT_FALSE(Plain->Owner()->ActiveSelf());
    EXPECT_FALSE(Hand->Owner()->ActiveSelf());

    Hand->ClearTargetList();
    EXPECT_EQ(Hand->GetTargetListCount(), 0);
}

TEST_F(TutorialHandTest, WithoutToActiveTheTargetsKeepTheirVisibility) {
    Hand->_toActive = false;
    Hand->SetTargetList(Plain);
    // Switched off by hand beforehand, so that any activation by SetVisible would show.
    Plain->Owner()->SetActive(false);
    Hand->SetVisible(true);
    EXPECT_FALSE(Plain->Owner()->ActiveSelf());
    EXPECT_TRUE(Hand->Owner()->ActiveSelf());
    EXPECT_EQ(Hand->GetRectTransform(), nullptr) << "only a target with its own canvas is remembered";
}

}  // namespace
}  // namespace deepvein
