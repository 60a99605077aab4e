#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

namespace dv {
namespace {

TEST(EventTest, RaisesInOrderWithArguments) {
    Event<int> e;
    std::vector<int> seen;
    e.Add([&](int v) { seen.push_back(v); });
    e.Add([&](int v) { seen.push_back(v * 10); });
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(EventTest, RemovingDuringRaiseSkipsLaterHandlersAddingWaitsForNextRaise) {
    Event<> e;
    std::vector<std::string> seen;
    EventToken second = 0;
    e.Add([&] {
        seen.push_back("first");
        e.Remove(second);
        e.Add([&] { seen.push_back("added"); });
    });
    second = e.Add([&] { seen.push_back("second"); });
    e.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    seen.clear();
    e.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(e.Count(), 3u);
}

TEST(EventTest, HandlerMayRemoveItself) {
    Event<> e;
    int calls = 0;
    EventToken self = 0;
    self = e.Add([&] {
        ++calls;
        e.Remove(self);
    });
    e.Raise();
    e.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.Count(), 0u);
}

}  // namespace
}  // namespace dv
