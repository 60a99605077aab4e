/*
 * Checks how Event behaves when its handlers change the list during a raise or throw out of it.
 * Handlers call Add and Remove on the event that is running them and log their calls in locals
 * captured by reference, so those locals must outlive each raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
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
    // Captured by reference, since the first handler is added before the second one's token
    // exists.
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
    // The first handler plus two "added" ones, one from each raise; the second raise also removes
    // an already removed token without effect.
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

// A handler that throws must still end the raise: handlers removed after it are let go (what they
// hold is freed), and one added during it runs from the next raise on.
TEST(EventTest, AThrowingHandlerStillEndsTheRaise) {
    Event<> e;
    std::vector<std::string> seen;
    bool thrown = false;
    e.Add([&] {
        seen.push_back("thrower");
        if (!thrown) {
            thrown = true;
            e.Add([&] { seen.push_back("added"); });
            throw std::runtime_error("handler failed");
        }
    });
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    // The handler becomes the sole owner of the value, so watch expires only once the event
    // destroys the handler itself.
    const EventToken later = e.Add([held = std::move(held)] {});
    EXPECT_THROW(e.Raise(), std::runtime_error);
    e.Remove(later);
    EXPECT_TRUE(watch.expired()) << "a removed handler is still kept";
    seen.clear();
    e.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"thrower", "added"}));
    EXPECT_EQ(e.Count(), 2u);
}

}  // namespace
}  // namespace dv
