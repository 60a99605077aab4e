// The trace tells who closed a popup: the button a script pressed, or "none" when the game
// closed it (a scene change, the back key, code).
#include "game/shell/ShellTracer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Trace.h"
#include "tests/game/ui/PopupFixture.h"

namespace deepvein {
namespace {

class ShellTracerTest : public test::PopupTest {
protected:
    ShellTracerTest() {
        dv::Trace::SetSink([this](const nlohmann::ordered_json& inEvent) {
            if (inEvent.value("event", "") == "popup") Events.push_back(inEvent);
        });
        Tracer = ShellTracer::Instance();
    }
    ~ShellTracerTest() override { dv::Trace::SetSink(nullptr); }

    // The "closed" member of every closing event, in order.
    std::vector<std::string> ClosedBy() const {
        std::vector<std::string> out;
        for (const auto& e : Events)
            if (e.contains("closed"))
                out.push_back(e["kind"].get<std::string>() + ":" + e["closed"].get<std::string>());
        return out;
    }

    ShellTracer* Tracer = nullptr;
    std::vector<nlohmann::ordered_json> Events;
};

TEST_F(ShellTracerTest, APopupClosedByTheGameIsClosedByNoneAndOneClosedByAScriptNamesItsButton) {
    test::TestPopup* byGame = ShowTest("game");
    Settle();
    byGame->Exit();
    Settle();

    SimplePopup::Alert("t", "main", nullptr, nullptr, "OK", false, false);
    Settle();
    ASSERT_TRUE(Tracer->QueueClick(ShellTracer::EButton::Ok));
    Settle();

    SimplePopup::Confirm("t", "main", "", nullptr, nullptr, nullptr);
    Settle();
    Manager->RemoveTopPopup(false);  // as a scene change or the back key does
    Settle();

    EXPECT_EQ(ClosedBy(), (std::vector<std::string>{"TestPopup:none", "alert:ok", "confirm:none"}));
    EXPECT_TRUE(Manager->HasNoPopup());
    EXPECT_FALSE(Tracer->QueueClick(ShellTracer::EButton::Ok)) << "no popup to press";
}

}  // namespace
}  // namespace deepvein
