// SDL's Android application events reach the engine's application events, each once, in the order
// a phone sends them, and the back key is the engine's Escape.
#include "engine/platform/android/AndroidEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

// Every callback adds one word here in the order it arrives, and the tests compare the whole list,
// so an extra, repeated or misplaced event fails just as a missing one does.
std::vector<std::string> gHeard;

class Listener : public Component {
protected:
    void OnApplicationFocus(bool inHasFocus) override {
        gHeard.push_back(inHasFocus ? "focus" : "focus-lost");
    }
    void OnApplicationPause(bool inPaused) override { gHeard.push_back(inPaused ? "pause" : "resume"); }
    void OnApplicationLowMemory() override { gHeard.push_back("low-memory"); }
    void OnApplicationQuit() override { gHeard.push_back("quit"); }
};

class AndroidEventsTest : public test::EngineTest {
protected:
    AndroidEventsTest() {
        // The list is cleared after the listener is added, so anything heard while it is being set
        // up does not count for the test.
        SceneObject::Create("listener")->AddComponent<Listener>();
        gHeard.clear();
    }
    ~AndroidEventsTest() override {
        // The application's state is the process's; the next test starts in front.
        Application::SetFocus(true);
        Application::SetPause(false);
    }
    // One name can stand for several SDL events, which are delivered in the order given. An empty
    // result means the name is unknown. ASSERT leaves only this helper, so the calling test still
    // runs on to its own checks.
    void Send(const std::vector<std::string>& inMoments) {
        for (const auto& name : inMoments) {
            const auto events = AndroidEventsNamed(name);
            ASSERT_FALSE(events.empty()) << name;
            for (const SDL_Event& e : events) DeliverAndroidEvent(e);
        }
    }
};

TEST_F(AndroidEventsTest, EachMomentOfAPhonesLifecycleIsHeardOnceInOrder) {
    struct Case {
        const char* What;
        std::vector<std::string> Moments;
        std::vector<std::string> Heard;
    };
    // Several SDL moments make up one engine event: the six moments of the home key give four
    // words. In the second case the window never reports its focus, so the loss has to be added
    // ahead of the pause, and no "focus" follows because nothing says it came back.
    const Case cases[] = {
        {"home key: the window loses focus before the activity pauses",
         {"focus-lost", "will-enter-background", "did-enter-background", "will-enter-foreground",
          "did-enter-foreground", "focus-gained"},
         {"focus-lost", "pause", "resume", "focus"}},
        {"no focus event from the window: leaving still loses focus before the pause",
         {"will-enter-background", "did-enter-background", "did-enter-foreground"},
         {"focus-lost", "pause", "resume"}},
        {"a dialog over the game: focus only", {"focus-lost", "focus-gained"}, {"focus-lost", "focus"}},
        {"focus back before the foreground events",
         {"will-enter-background", "did-enter-background", "focus-gained", "will-enter-foreground",
          "did-enter-foreground"},
         {"focus-lost", "pause", "focus", "resume"}},
        {"a low-memory warning is heard at once", {"low-memory"}, {"low-memory"}},
    };
    for (const Case& c : cases) {
        gHeard.clear();
        Send(c.Moments);
        EXPECT_EQ(gHeard, c.Heard) << c.What;
        // A case may end with focus still lost, as the second one does, so the state is put back
        // by hand. Words this adds to the list are dropped by the clear at the start of the next
        // case.
        Application::SetFocus(true);
        Application::SetPause(false);
    }
}

TEST_F(AndroidEventsTest, TheActivitysEndQuitsAtTheEndOfTheFrameOnce) {
    Send({"terminating"});
    // The quitting flag is already set when Send returns, while the listener hears of it only once
    // a frame has run.
    EXPECT_TRUE(gHeard.empty()) << "quit is delivered at the end of the frame";
    EXPECT_TRUE(Application::IsQuitting());
    Frames(1);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"quit"})) << "SDL_QUIT and SDL_APP_TERMINATING are one quit";
    EXPECT_TRUE(TheEngine->HasQuit());
}

TEST_F(AndroidEventsTest, TheBackKeyIsEscapeAndOtherEventsAreLeftToTheWindow) {
    // Everything is delivered before the first frame, yet the press and the release must be seen
    // in separate frames. If both landed in one, game code asking once a frame could miss the
    // press.
    Send({"back"});
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(EKeyCode::Escape)) << "the press reads as a press";
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(EKeyCode::Escape)) << "then the release";

    // The first event of the pair is the press. SDL sets repeat to a non-zero value on the key
    // events it sends while a key is held.
    SDL_Event repeat = AndroidEventsNamed("back").front();
    repeat.key.repeat = 1;
    EXPECT_TRUE(DeliverAndroidEvent(repeat)) << "a held back key is taken";
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(EKeyCode::Escape)) << "but does not press again";

    // A false result leaves the event to the caller. The space key has the same event type as the
    // back key's press, so this shows that the choice is made by key and not by type alone.
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_SPACE;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    for (const SDL_Event& e : {other, motion, resized}) EXPECT_FALSE(DeliverAndroidEvent(e)) << e.type;
    EXPECT_TRUE(gHeard.empty());
}

TEST_F(AndroidEventsTest, TheEventsSurviveSdlsOwnQueue) {
    // What the phone's window does each frame: SDL's queue, then the driver.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on failure, so asking for exactly 1 also catches an event dropped without an error.
    for (const char* name :
         {"will-enter-background", "did-enter-background", "low-memory", "did-enter-foreground"})
        for (SDL_Event e : AndroidEventsNamed(name)) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    SDL_Event e;
    while (SDL_PollEvent(&e)) DeliverAndroidEvent(e);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"focus-lost", "pause", "low-memory", "resume"}));
}

TEST_F(AndroidEventsTest, TheScriptActionReplaysANamedMomentAndRefusesUnknownNames) {
    // This comes before any parsing, because the moment's name is already checked by
    // Script::Parse: the unknown name at the end of the test fails there, without a frame being
    // run.
    RegisterAndroidScriptActions();
    Script script =
        Script::Parse("0 android-event will-enter-background\n0 android-event did-enter-background\n");
    // The engine is handed a pointer to a local object, so it is taken out again before the test
    // ends. Both script lines are due at second 0, which is why one frame plays them.
    TheEngine->SetSystem(ESystem::Script, &script);
    Frames(1);
    TheEngine->SetSystem(ESystem::Script, nullptr);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"focus-lost", "pause"}));
    try {
        Script::Parse("1 android-event sleep\n");
        FAIL() << "an unknown moment must be a bad line";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.Line, 1);
        EXPECT_NE(std::string(e.what()).find("'sleep' is not one of focus-lost"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace dv
