// The pointer reaches the top-most element and the right handlers, in order.
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace dv::test {
namespace {

/// Writes down every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { Log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { Log.push_back("click"); }
    // Begin logs where the press happened and drag logs where the pointer is now, both cut to
    // whole pixels. A press at x 100 dragged to 111 therefore reads "begin 100", then "drag 111".
    void OnBeginDrag(PointerEventData& d) override { Log.push_back("begin " + std::to_string(static_cast<int>(d.PressPosition.X))); }
    void OnDrag(PointerEventData& d) override { Log.push_back("drag " + std::to_string(static_cast<int>(d.Position.X))); }
    void OnEndDrag(PointerEventData&) override { Log.push_back("end"); }
    std::vector<std::string> Log;
};

/// Takes only drags, like a scroll view.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { Log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { Log.push_back("end"); }
    std::vector<std::string> Log;
};

using EventSystemTest = UiTest;

// The upper canvas is made first, so creation order cannot be what puts its popup in front: the
// number passed to MakeCanvas has to decide.
TEST_F(EventSystemTest, TheTopMostElementAcrossCanvasesIsHit) {
    Canvas* upper = MakeCanvas("Upper", 5);
    Canvas* lower = MakeCanvas("Lower", 0);
    Image* back = MakeImage(lower->Owner(), "Back", {0, 0}, {540, 960});
    Image* front = MakeImage(lower->Owner(), "Front", {100, 100}, {100, 100});  // later sibling: drawn on top
    Image* popup = MakeImage(upper->Owner(), "Popup", {150, 150}, {100, 100});
    Image* label = MakeImage(upper->Owner(), "Label", {150, 150}, {100, 100});
    // The label covers the popup exactly and is the later sibling, so it would be hit first if it
    // still took the pointer.
    label->RaycastTarget = false;

    struct Case {
        Vector2 At;
        Image* Expected;
    };
    // (160, 160) lies inside all four images, (120, 120) is short of the popup's edge at 150 and
    // so meets Front and Back, and (400, 800) is only on Back.
    const Case cases[] = {{{160, 160}, popup}, {{120, 120}, front}, {{400, 800}, back}};
    for (const auto& c : cases) {
        const auto hits = EventSystem::RaycastAll(c.At);
        // Stops the test here, since front() on an empty vector is undefined.
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().Object, c.Expected->Owner()) << c.Expected->Owner()->Name();
    }
    // Popup, Front and Back are all listed, not just the top one; the label is missing from the
    // list.
    EXPECT_EQ(EventSystem::RaycastAll({160, 160}).size(), 3u);

    // A group that lets the pointer through, or a switched-off canvas, takes nothing.
    popup->Owner()->AddComponent<CanvasGroup>()->BlocksRaycasts = false;
    EXPECT_EQ(EventSystem::RaycastAll({160, 160}).front().Object, front->Owner());
    // Front and Back go with their canvas while the popup is still let through by its group, so
    // nothing is left to hit.
    lower->SetEnabled(false);
    EXPECT_TRUE(EventSystem::RaycastAll({160, 160}).empty());
}

// The pointer reuses the layout of the last drawing only while the tree is unchanged.
TEST_F(EventSystemTest, ThePointerSeesWhatChangedSinceTheLastDrawing) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* under = MakeButton(canvas->Owner(), "Under", {100, 100}, {100, 100});
    // Both buttons share one rectangle, so whichever counter moves tells which of them the pointer
    // found on top.
    Button* over = MakeButton(canvas->Owner(), "Over", {100, 100}, {100, 100});
    int underClicks = 0, overClicks = 0;
    under->OnClick.Add([&] { ++underClicks; });
    over->OnClick.Add([&] { ++overClicks; });
    Frames(1);
    // The frame above was drawn with Over on top. Reusing that layout would send the click to a
    // button that is now inactive.
    over->Owner()->SetActive(false);
    Click({150, 150});
    EXPECT_EQ(underClicks, 1) << "switched off after the drawing";
    over->Owner()->SetActive(true);
    Click({150, 150});
    EXPECT_EQ(overClicks, 1);
    Button* late = MakeButton(canvas->Owner(), "Late", {100, 100}, {100, 100});
    int lateClicks = 0;
    late->OnClick.Add([&] { ++lateClicks; });
    Click({150, 150});
    EXPECT_EQ(lateClicks, 1) << "made after the drawing";
    SceneObject::Destroy(late->Owner());
    // Unlike the earlier steps, a frame is run between the change and the click. The click must
    // then fall to Over again, not to Under.
    Frames(1);
    Click({150, 150});
    EXPECT_EQ(overClicks, 2) << "destroyed after the drawing";
    EXPECT_EQ(underClicks, 1);
}

TEST_F(EventSystemTest, AClickIsDownUpClickOnTheSameElement) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* rec = MakeImage(canvas->Owner(), "Target", {100, 100}, {100, 100})->Owner()->AddComponent<Recorder>();
    // The label child is hit, the handler sits on its parent.
    Image* child = MakeImage(rec->Owner(), "Inner", {10, 10}, {20, 20});
    // Inner spans 110 to 130 on both axes, so this point is on the child, yet the parent's
    // recorder gets all three events.
    Click({115, 115});
    EXPECT_EQ(rec->Log, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(EventSystem::RaycastAll({115, 115}).front().Object, child->Owner());

    // Released somewhere else: no click.
    rec->Log.clear();
    Input.PushMouseButton(0, true, {150, 150});
    Frames(1);
    // Five pixels stay below the drag threshold, so no "begin" is expected. The release then
    // happens at (500, 900), outside the target's 100 to 200: the pressed element still gets its
    // "up", but no click.
    Input.PushMouseMove({155, 150});
    Input.PushMouseButton(0, false, {500, 900});
    Frames(2);
    EXPECT_EQ(rec->Log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndEndsAfterTheRelease) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* rec = MakeImage(canvas->Owner(), "Target", {0, 0}, {540, 960})->Owner()->AddComponent<Recorder>();
    Input.PushMouseButton(0, true, {100, 100});
    Frames(1);
    Input.PushMouseMove({110, 100});  // exactly the threshold: not yet
    Frames(1);
    EXPECT_EQ(rec->Log, (std::vector<std::string>{"down"}));
    // Eleven pixels from the press is the first distance past the threshold of ten. The distance
    // counts from the press at 100, not from the previous move, which was only one pixel away.
    Input.PushMouseMove({111, 100});
    Frames(1);
    // Releasing where the pointer already is adds no second "drag" to the log.
    Input.PushMouseButton(0, false, {111, 100});
    Frames(1);
    // The pressed element itself takes the drag, so its click still comes.
    EXPECT_EQ(rec->Log, (std::vector<std::string>{"down", "begin 100", "drag 111", "up", "click", "end"}));
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheClick) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* list = MakeImage(canvas->Owner(), "List", {0, 0}, {540, 960})->Owner()->AddComponent<DragOnly>();
    Button* button = MakeButton(list->Owner(), "Row", {100, 100}, {200, 50});
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    Input.PushMouseButton(0, true, {150, 120});
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    // Forty pixels up starts the drag, which goes to the list because the button does not take it.
    // The point is also off the row, which spans 100 to 150 in height, so releasing back on the
    // row is what proves the click was cancelled and not just missed.
    Input.PushMouseMove({150, 160});
    Frames(1);
    EXPECT_FALSE(button->IsPressed());
    Input.PushMouseButton(0, false, {150, 120});  // back over the button: still no click
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(list->Log, (std::vector<std::string>{"begin", "drag", "end"}));
    // A plain click on the row still works.
    Click({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonsReactOnlyWhileInteractable) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton(canvas->Owner(), "Button", {100, 100}, {100, 100});
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    button->Interactable = false;
    Click({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->TargetGraphic->StateTint(), button->Colors.Disabled);
    button->Interactable = true;
    // The button's own flag is on again here, so only the group on its parent can hold the click
    // back.
    auto* group = canvas->Owner()->AddComponent<CanvasGroup>();
    group->Interactable = false;
    Click({150, 150});
    EXPECT_EQ(clicks, 0);
    group->Interactable = true;
    // Press and release are pushed separately, with a frame after each, so that the pressed tint
    // can be seen in between.
    Input.PushMouseButton(0, true, {150, 150});
    Frames(1);
    EXPECT_EQ(button->TargetGraphic->StateTint(), button->Colors.Pressed);
    Input.PushMouseButton(0, false, {150, 150});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // The pointer still rests on the button, yet the tint goes back to Normal once it is released.
    EXPECT_EQ(button->TargetGraphic->StateTint(), button->Colors.Normal);
    // The group's alpha reaches what is drawn.
    group->Alpha = 0.5f;
    Frames(1);
    ASSERT_EQ(Null.Commands().size(), 1u);
    EXPECT_FLOAT_EQ(Null.Commands()[0].Tint.A, 0.5f);
}

TEST_F(EventSystemTest, TogglesInAGroupKeepOneOn) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* group = canvas->Owner()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        Image* box = MakeImage(canvas->Owner(), "Toggle" + std::to_string(i), {static_cast<float>(i) * 100, 0}, {80, 80});
        Image* mark = MakeImage(box->Owner(), "Check", {20, 20}, {40, 40});
        auto* t = box->Owner()->AddComponent<Toggle>();
        t->Checkmark = mark;
        t->SetGroup(group);
        // The index is captured by value because the loop variable changes and ends before the
        // callbacks run; the list is shared by reference so that the order across toggles is kept.
        t->OnValueChanged.Add([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(t);
    }
    // A change made from code is reported like a click and gives the "0 on" entry.
    toggles[0]->SetIsOn(true);
    // (140, 40) is inside the second box, 100 to 180, and also inside its check mark, 120 to 160,
    // so the toggle must react even when its child lies under the pointer.
    Click({140, 40});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->Checkmark->Enabled());
    EXPECT_TRUE(toggles[1]->Checkmark->Enabled());
    Click({140, 40});  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    // The old toggle reports off before the new one reports on, and the second click on the lit
    // toggle adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"0 on", "0 off", "1 on"}));
    // The same click that was refused above now turns the last toggle off and leaves the group
    // with none on.
    group->AllowSwitchOff = true;
    Click({140, 40});
    EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
}  // namespace dv::test
