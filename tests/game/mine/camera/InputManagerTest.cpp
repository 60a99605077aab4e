// Pointer to touch and drag events: thresholds, event order, hit objects.
#include "game/mine/camera/InputManager.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "tests/engine/render/RenderFixture.h"

namespace deepvein {
namespace {

using dv::SceneObject;
using dv::Vector2;

// Turns each event of the manager into a line of text in one shared list, so a test can check the
// kind, the order and the object hit in a single comparison.
class InputManagerTest : public dv::test::RenderTest {
protected:
    InputManagerTest() {
        MakeCamera({0, 0, -10}, 480);  // one world unit per pixel; screen centre (270, 480) is world (0, 0)
        Manager = InputManager::Instance();
        // The object may be null when nothing lies under the pointer, and is then written as
        // "none". Each listener holds its own copy of this lambda, which is gone when the
        // constructor returns.
        auto name = [](SceneObject* o) { return std::string(o ? o->Name() : "none"); };
        Manager->OnTouchBegan.Add(
            [=, this](Vector2, SceneObject* o) { Events.push_back("began " + name(o)); });
        Manager->OnTouchMoved.Add(
            [=, this](Vector2, SceneObject* o) { Events.push_back("moved " + name(o)); });
        Manager->OnTouchEnded.Add(
            [=, this](Vector2, SceneObject* o) { Events.push_back("ended " + name(o)); });
        // The position is where the press began, not where the threshold was passed. It is cut to
        // a whole number, while the dragging line prints the current x with six decimals, hence
        // 270 and 270.000000.
        Manager->OnDragBegan.Add([=, this](Vector2 s, SceneObject* o) {
            Events.push_back("drag began " + name(o) + " at " + std::to_string(static_cast<int>(s.X)));
        });
        Manager->OnDragging.Add([=, this](Vector2, Vector2 c, SceneObject* o) {
            Events.push_back("dragging " + name(o) + " to " + std::to_string(c.X));
        });
        Manager->OnDragEnded.Add(
            [=, this](Vector2, SceneObject* o) { Events.push_back("drag ended " + name(o)); });
    }
    /// A static box collider of a size around a world point.
    SceneObject* MakeBox(const std::string& inName, Vector2 inAt, Vector2 inSize) {
        auto* o = SceneObject::Create(inName);
        o->SetPosition({inAt.X, inAt.Y, 0});
        o->AddComponent<dv::BoxCollider2D>()->Size = inSize;
        return o;
    }
    InputManager* Manager = nullptr;
    std::vector<std::string> Events;
};

TEST_F(InputManagerTest, ADragStartsOnlyPastTheThreshold) {
    MakeBox("Rock", {0, 0}, {500, 500});
    struct Case {
        float Distance;
        bool Drags;
    };
    // The distance must be greater than 10 pixels, in either direction: exactly 10 is still a
    // touch. Each round ends with a release, so no drag carries over into the next.
    for (const Case c : {Case{10.f, false}, Case{10.5f, true}, Case{-10.f, false}, Case{-10.5f, true}}) {
        Input.PushMouseButton(0, true, {270, 480});
        Frames(1);
        Input.PushMouseMove({270 + c.Distance, 480});
        Frames(1);
        EXPECT_EQ(Manager->IsDragging(), c.Drags) << c.Distance;
        Input.PushMouseButton(0, false, {270 + c.Distance, 480});
        Frames(1);
        EXPECT_FALSE(Manager->IsDragging());
    }
    // Diagonal: 8 and 6 make exactly 10.
    Input.PushMouseButton(0, true, {270, 480});
    Frames(1);
    Input.PushMouseMove({278, 486});
    Frames(1);
    // The straight-line distance counts, not the sum of the axes, which would be 14 and start a
    // drag.
    EXPECT_FALSE(Manager->IsDragging());
}

TEST_F(InputManagerTest, EventsComeInTheirOrderWhenADragStartsAndEnds) {
    MakeBox("Rock", {0, 0}, {100, 100});
    Input.PushMouseButton(0, true, {270, 480});
    Frames(1);
    // The frame of the press raises both events, so a listener gets a moved event before the
    // pointer has moved at all.
    EXPECT_EQ(Events, (std::vector<std::string>{"began Rock", "moved Rock"}));
    Events.clear();
    Input.PushMouseMove({270, 500});
    Frames(1);
    // Twenty pixels pass the threshold, and one frame raises all three: the drag begins, reports
    // its first step, and the touch still reports its move. A listener can therefore set up its
    // drag before the first dragging event arrives.
    EXPECT_EQ(Events, (std::vector<std::string>{"drag began Rock at 270", "dragging Rock to 270.000000",
                                                "moved Rock"}));
    Events.clear();
    // Released off the rock: the drag ends with the pressed object, the touch with what is under the pointer.
    Input.PushMouseButton(0, false, {500, 900});
    Frames(1);
    EXPECT_EQ(Events, (std::vector<std::string>{"drag ended Rock", "ended none"}));
    // Cleared on release, so the next press does not inherit the old object.
    EXPECT_EQ(Manager->DraggedObject(), nullptr);
    Events.clear();
    Frames(3);
    EXPECT_TRUE(Events.empty());  // nothing while the pointer is up
}

TEST_F(InputManagerTest, HeldFramesRaiseMovedEvenWhenStill) {
    MakeBox("Rock", {0, 0}, {100, 100});
    Input.PushMouseButton(0, true, {270, 480});
    Frames(4);
    // Four held frames give four events, the frame of the press included.
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "moved Rock"), 4);
}

TEST_F(InputManagerTest, APressOverNothingNeverBecomesADrag) {
    Input.PushMouseButton(0, true, {10, 10});
    Frames(1);
    // The pointer travels 290 pixels, far past the threshold, so only the lack of a pressed object
    // can hold the drag back.
    Input.PushMouseMove({10, 300});
    Frames(1);
    EXPECT_FALSE(Manager->IsDragging());
    // Matching the start of the text covers "drag began", "dragging" and "drag ended" together.
    EXPECT_EQ(std::count_if(Events.begin(), Events.end(), [](auto& e) { return e.rfind("drag", 0) == 0; }),
              0);
    EXPECT_EQ(Events.back(), "moved none");
}

TEST_F(InputManagerTest, TheInterfaceIsHitBeforeTheWorld) {
    MakeBox("Rock", {0, 0}, {540, 960});
    // The rock fills the whole 540 by 960 view, so any point the interface does not cover must
    // fall through to it. This first query also shows that the world answers before there is an
    // event system.
    EXPECT_EQ(Manager->GetHitObject({270, 480})->Name(), "Rock");
    SceneObject::Create("EventSystem")->AddComponent<dv::EventSystem>();
    auto* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<dv::RectTransform>();
    canvas->AddComponent<dv::Canvas>();
    auto* button = SceneObject::Create("Button", canvas);
    // From (200, 400) with a size of 140 by 160 the button spans 200 to 340 and 400 to 560. Its
    // centre is (270, 480), and (100, 100) lies outside.
    button->AddComponent<dv::RectTransform>()->Place({0, 0}, {200, 400}, {140, 160}, {0, 0});
    button->AddComponent<dv::Image>();
    EXPECT_EQ(Manager->GetHitObject({270, 480})->Name(), "Button");
    EXPECT_EQ(Manager->GetHitObject({100, 100})->Name(), "Rock");
}

TEST_F(InputManagerTest, WorldPositionOnAPlane) {
    // The point is 100 pixels right of and 100 below the centre (270, 480), which at one unit per
    // pixel gives (100, -100). The second argument is the z of the plane and comes back unchanged.
    const dv::Vector3 ortho = Manager->GetWorldPosition({370, 380}, 5);
    EXPECT_FLOAT_EQ(ortho.X, 100);
    EXPECT_FLOAT_EQ(ortho.Y, -100);
    EXPECT_FLOAT_EQ(ortho.Z, 5);
    dv::Camera* cam = dv::Camera::Main();
    cam->Orthographic = false;
    cam->FieldOfView = 90;
    const dv::Vector3 hit =
        Manager->GetWorldPosition({270, 960}, 0);  // top edge looks up 45 degrees, plane 10 away
    EXPECT_NEAR(hit.Y, 10, 1e-4);
    EXPECT_NEAR(hit.Z, 0, 1e-4);
    // The camera stands at z -10 and looks towards larger z, so its ray cannot reach -20. The
    // result is the zero vector, which a real hit at the origin would give as well.
    EXPECT_EQ(Manager->GetWorldPosition({270, 960}, -20), dv::Vector3());  // behind the camera
}

TEST_F(InputManagerTest, OnAPhoneThePrimaryTouchIsThePointer) {
    MakeBox("Rock", {0, 0}, {540, 960});
    Input.PushMouseMove({10, 20});
    Frames(1);
    EXPECT_EQ(Manager->GetCurrentPointerPosition(), Vector2(10, 20));  // a desktop reads the mouse

    // The application info is shared by the whole process, so it is put back before the last
    // checks. The checks in between are EXPECTs, which do not leave the test early, so the restore
    // is reached even when one fails.
    const dv::ApplicationInfo saved = dv::Application::Info();
    dv::ApplicationInfo phone = saved;
    phone.Platform = dv::EPlatform::Android;
    dv::Application::Configure(phone);
    Input.SetTouchSupported(true);
    Events.clear();
    // The finger has id 4, so the primary touch need not be number 0.
    Input.PushTouch(4, dv::ETouchPhase::Began, {270, 480});
    Input.PushMouseButton(0, true, {10, 20});  // a mouse on a phone is not the pointer
    Frames(1);
    EXPECT_EQ(Manager->GetCurrentPointerPosition(), Vector2(270, 480));
    // Forty pixels up pass the drag threshold, as with the mouse.
    Input.PushTouch(4, dv::ETouchPhase::Moved, {270, 520});
    Frames(1);
    Input.PushTouch(4, dv::ETouchPhase::Ended, {270, 520});
    Frames(1);
    dv::Application::Configure(saved);
    // The same order as with the mouse, so listeners need not know the device. The finger is
    // lifted over the rock, so the touch ends with it and not with none.
    const std::vector<std::string> expected{"began Rock",
                                            "moved Rock",
                                            "drag began Rock at 270",
                                            "dragging Rock to 270.000000",
                                            "moved Rock",
                                            "drag ended Rock",
                                            "ended Rock"};
    EXPECT_EQ(Events, expected);
    EXPECT_EQ(Manager->GetCurrentPointerPosition(), Vector2(10, 20));  // back on the desktop
}

TEST_F(InputManagerTest, TheCameraIsTakenAgainAfterASceneLoad) {
    dv::Camera* first = Manager->MainCamera();
    ASSERT_NE(first, nullptr);
    // The scene brings its own main camera under another name, so the check below can tell it from
    // the fixture's camera.
    dv::SceneManager::Register("InputManagerTestScene", [] {
        auto* c = SceneObject::Create("Next Camera")->AddComponent<dv::Camera>();
        c->IsMain = true;
    });
    dv::SceneManager::LoadScene("InputManagerTestScene");
    Frames(1);
    ASSERT_NE(Manager->MainCamera(), nullptr);
    EXPECT_EQ(Manager->MainCamera()->Owner()->Name(), "Next Camera");
    // Only the camera reference is renewed. Instance still returns the object from before the
    // load, so a pointer kept to the manager stays valid.
    EXPECT_EQ(InputManager::Instance(), Manager);  // the manager itself lives on
}

}  // namespace
}  // namespace deepvein
