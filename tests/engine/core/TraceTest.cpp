// A trace file is written from text made without building objects; it must hold the very bytes
// the object path dumps, whatever the members hold.
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

class TraceTest : public test::EngineTest {
protected:
    // The sink is set through static calls and would stay in place after a test, so it is emptied
    // here even when a test stops early.
    ~TraceTest() override { Trace::SetSink({}); }

    // The line each path gives for one event.
    template <class EmitFn>
    std::pair<std::string, std::string> BothWays(EmitFn inEmit) {
        // Runs the same emit twice, first into a line sink and then into an object sink. No frame
        // passes between the two, so the frame number in both headers agrees. Setting the object
        // sink must also end the line sink, or the second emit would add another line and break
        // the count of one.
        std::vector<std::string> lines, objects;
        Trace::SetLineSink([&](std::string_view inLine) { lines.emplace_back(inLine); });
        inEmit();
        Trace::SetSink([&](const nlohmann::ordered_json& inEvent) {
            objects.push_back(inEvent.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        });
        inEmit();
        // Both sinks refer to the local vectors, so none may stay set once this returns.
        Trace::SetSink({});
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_EQ(objects.size(), 1u);
        // A failed EXPECT goes on, so an empty vector must not be indexed here.
        return {lines.empty() ? "" : lines[0], objects.empty() ? "" : objects[0]};
    }
};

TEST_F(TraceTest, PlainMembersGiveTheBytesTheObjectDumps) {
    Frames(7);  // a game time and frame other than zero
    const std::string quoted = "say \"hi\"\\", unicode = "광산 Mina", broken = "a\xff\xfe b",
                      control = "line\nnext\t";
    const auto [line, object] = BothWays([&] {
        // The numbers sit where a careless conversion shows: 9007199254740993 is 2^53 + 1, which a
        // double rounds to ...992, and 18446744073709551615 would print as -1 if taken as signed.
        Trace::Emit("mixed", {{"ascii", "Walking"},
                              {"quoted", quoted},
                              {"unicode", unicode},
                              {"broken", broken},
                              {"control", control},
                              {"empty", ""},
                              {"int", -42},
                              {"big", 9007199254740993LL},
                              {"unsigned", static_cast<std::size_t>(18446744073709551615ULL)},
                              {"third", 1.0 / 3.0},
                              {"whole", 2.0},
                              {"small", 1e-7},
                              {"yes", true},
                              {"no", false}});
    });
    EXPECT_EQ(line, object);
    EXPECT_NE(line.find("\"frame\":7"), std::string::npos) << line;
    EXPECT_NE(line.find("a\xef\xbf\xbd"), std::string::npos) << "broken bytes are replaced: " << line;
}

TEST_F(TraceTest, AMemberNamedLikeTheHeaderReplacesItOnBothPaths) {
    const auto [line, object] = BothWays([] {
        Trace::Emit("sound", {{"event", "event:/ui/click"}, {"n", 1}});
    });
    EXPECT_EQ(line, object);
    // Parsing keeps the last of two equal keys, so this alone would miss a doubled "event"; the
    // comparison of the raw text above catches that.
    EXPECT_EQ(nlohmann::json::parse(line)["event"], "event:/ui/click");
}

TEST_F(TraceTest, EventsWithoutMembersAndWithObjectMembersStillReachALineSink) {
    auto [bare, bareObject] = BothWays([] { Trace::Emit("quit"); });
    EXPECT_EQ(bare, bareObject);
    auto [nested, nestedObject] = BothWays([] {
        Trace::Emit("report", nlohmann::ordered_json{{"list", {1, 2}}, {"name", "x"}});
    });
    EXPECT_EQ(nested, nestedObject);
    EXPECT_FALSE(Trace::Enabled());
}

}  // namespace
}  // namespace dv
