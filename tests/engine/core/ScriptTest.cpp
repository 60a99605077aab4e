/*
 * Tests the timed scripts that drive the engine: text is parsed into lines of a time and an
 * action, which run as game time passes them. Bad text must throw an error carrying its line
 * number, and good lines must run by time whatever their order in the text.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Script.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

class ScriptTest : public test::EngineTest {
protected:
    // Parsing checks action names and argument counts, so the actions must be registered before a
    // script is parsed.
    ScriptTest() { ScriptActions::RegisterCoreActions(); }
};

TEST_F(ScriptTest, BadLinesAreRejectedWithTheirNumber) {
    struct Case {
        const char* Text;
        int Line;
        const char* Fragment;
    };
    const Case cases[] = {
        {"0 focus\n1 jump", 2, "unknown action 'jump'"},
        {"# comment\n\nabc focus", 3, "'abc' is not a time"},
        {"-1 focus", 1, "is not a time"},
        {"1 quit now", 1, "'quit' takes 0 argument(s), got 1"},
        {"5", 1, "expected 'TIME ACTION"},
    };
    for (const auto& c : cases) {
        try {
            Script::Parse(c.Text);
            // Reached only when Parse did not throw.
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.Line, c.Line) << c.Text;
            EXPECT_NE(std::string(e.what()).find(c.Fragment), std::string::npos) << e.what();
        }
    }
}

TEST_F(ScriptTest, LinesRunAtTheirTimeInAnyFileOrder) {
    auto script = Script::Parse("0.5 quit   # last\n0.1 focus-lost\n0.2 focus\n");
    ASSERT_EQ(script.Lines().size(), 3u);
    // The engine is given a pointer to this local script, so it is unset at the end of the test,
    // before the script goes away.
    TheEngine->SetSystem(ESystem::Script, &script);
    // At 0.15 only the line for 0.1 is due. The next run reaches 0.25 and passes the one for 0.2.
    TheEngine->RunFor(0.15);
    EXPECT_FALSE(Application::IsFocused());
    TheEngine->RunFor(0.1);
    EXPECT_TRUE(Application::IsFocused());
    TheEngine->RunFor(1.0);
    EXPECT_TRUE(TheEngine->HasQuit());
    // Quitting ends the run early: the clock stops within one 1/60 frame of 0.5 instead of going
    // on to 1.25.
    EXPECT_NEAR(Time::GameTime(), 0.5, 1.0 / 60.0);
    TheEngine->SetSystem(ESystem::Script, nullptr);
}

}  // namespace
}  // namespace dv
