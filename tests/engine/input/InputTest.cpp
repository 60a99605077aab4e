// Raw events become per-frame input state; scripts drive the same path.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Script.h"
#include "tests/support/EngineFixture.h"

namespace dv::test {
namespace {

class InputTest : public EngineTest {
protected:
    /// The left button as this frame reads it: held, down, up.
    std::tuple<bool, bool, bool> Left() const {
        return {Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)};
    }
    InputSystem& Raw = TheEngine->SystemAs<InputSystem>(ESystem::Input);
};

TEST_F(InputTest, APressAndReleaseInOneFrameReadAsTwoFrames) {
    Raw.PushMouseButton(0, true, {10, 20});
    Raw.PushMouseButton(0, false, {30, 40});
    Raw.PushMouseMove({50, 60});
    Frames(1);
    EXPECT_EQ(Left(), std::make_tuple(true, true, false));
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
    Frames(1);
    EXPECT_EQ(Left(), std::make_tuple(false, false, true));
    EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));  // the move after the release came with it
    Frames(1);
    EXPECT_EQ(Left(), std::make_tuple(false, false, false));
}

TEST_F(InputTest, KeysAndWheelLastOneFrame) {
    Raw.PushWheel({0, 1});
    Raw.PushWheel({0, 2});
    Raw.PushKey(EKeyCode::Escape, true);
    Raw.PushKey(EKeyCode::Escape, false);
    Raw.PushWheel({0, 5});  // behind the release, so it comes with it
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(EKeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(EKeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(EKeyCode::Space));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 3));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(EKeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(EKeyCode::Escape));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 5));
    Frames(1);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    Raw.PushTouch(7, ETouchPhase::Began, {100, 100});
    Raw.PushTouch(9, ETouchPhase::Began, {200, 100});
    Raw.PushTouch(7, ETouchPhase::Moved, {110, 100});  // still Began this frame
    Raw.PushTouch(7, ETouchPhase::Ended, {110, 100});  // waits: a touch lasts a frame at least
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).Phase, ETouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(110, 100));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).Phase, ETouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).Phase, ETouchPhase::Stationary);
    Raw.PushTouch(9, ETouchPhase::Moved, {220, 90});
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);  // the ended one is gone
    EXPECT_EQ(Input::GetTouch(0).Phase, ETouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(20, -10));
    EXPECT_EQ(Input::GetTouch(5).FingerId, 0);  // out of range reads idle
}

TEST_F(InputTest, ScriptActionsFeedThePointer) {
    InputSystem::RegisterScriptActions();
    Script script = Script::Parse(
        "0 press 10 20\n"
        "0.1 move 15 25\n"
        "0.2 release 15 25\n"
        "0.3 click 300 400\n"
        "0.4 key escape\n"
        "0.5 wheel -2\n");
    TheEngine->SetSystem(ESystem::Script, &script);
    std::vector<std::string> seen;
    auto note = [&] {
        if (Input::GetMouseButtonDown(0))
            seen.push_back("down " + std::to_string(static_cast<int>(Input::MousePosition().X)));
        if (Input::GetMouseButtonUp(0))
            seen.push_back("up " + std::to_string(static_cast<int>(Input::MousePosition().X)));
        if (Input::GetKeyDown(EKeyCode::Escape)) seen.push_back("escape");
        if (Input::MouseScrollDelta().Y != 0)
            seen.push_back("wheel " + std::to_string(static_cast<int>(Input::MouseScrollDelta().Y)));
    };
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        note();
    }
    TheEngine->SetSystem(ESystem::Script, nullptr);
    const std::vector<std::string> expected{"down 10", "up 15", "down 300", "up 300", "escape", "wheel -2"};
    EXPECT_EQ(seen, expected);

    // Bad arguments are caught before the first frame.
    EXPECT_THROW(Script::Parse("0 click 10\n"), ScriptError);
    EXPECT_THROW(Script::Parse("0 press ten 20\n"), ScriptError);
    EXPECT_THROW(Script::Parse("0 key tab\n"), ScriptError);
}

// A scripted drag, frame by frame: the press, moves only on every n-th frame (the pointer rests
// in between), and the release with the last move; a second drag waits for the first.
TEST_F(InputTest, AScriptedDragPlaysOneFrameAtATime) {
    Raw.PlayDrag({100, 100}, {100, 700}, 6, 4);
    Raw.PlayDrag({50, 0}, {50, 20}, 1);  // too short for a drag: stretched to two frames
    struct Frame {
        float Y;
        bool Held, Down, Up;
    };
    const Frame frames[] = {
        {100, true, true, false},   // pressed where it starts
        {100, true, false, false},  // frames 1-3: no event, the pointer rests
        {100, true, false, false}, {100, true, false, false}, {500, true, false, false},  // frame 4 of 6
        {500, true, false, false}, {700, false, false, true},  // the last move comes with the release
        {0, true, true, false},                                // the next drag
        {10, true, false, false},  {20, false, false, true},  {20, false, false, false},  // nothing more
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        Frames(1);
        const Frame& f = frames[i];
        EXPECT_FLOAT_EQ(Input::MousePosition().Y, f.Y) << "frame " << i;
        EXPECT_EQ(Left(), std::make_tuple(f.Held, f.Down, f.Up)) << "frame " << i;
        EXPECT_EQ(Raw.IsPlayingDrag(), i + 1 < 10) << "frame " << i;
    }
}

TEST(InputWithoutSystemTest, EverythingReadsIdle) {
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::MousePresent());
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));
}

}  // namespace
}  // namespace dv::test
