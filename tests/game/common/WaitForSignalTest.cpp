/*
 * Runs a coroutine that waits on a WaitForSignal and checks when it resumes and which signal it
 * saw. Begin starts the wait, a signal or simulated frames of 0.25 s may end it, and the component
 * then holds the outcome.
 */
#include <gtest/gtest.h>

#include "game/common/WaitForSignal.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

struct Waiter : dv::Component {
    bool Ended = false;
    std::int64_t EndFrame = 0;
    // The coroutine keeps these pointers while suspended, so both objects must outlive a pending
    // wait.
    static dv::Routine Co_Wait(Waiter* inSelf, WaitForSignal* inFlag, float inTimeout) {
        co_await inFlag->Wait(inTimeout);
        inSelf->Ended = true;
        inSelf->EndFrame = dv::Time::FrameCount();
    }
    void Begin(WaitForSignal& ioFlag, float inTimeout) {
        Ended = false;
        StartRoutine(Co_Wait(this, &ioFlag, inTimeout));
    }
};

class WaitForSignalTest : public dv::test::EngineTest {
protected:
    WaitForSignalTest() : EngineTest(0.25) { waiter = dv::SceneObject::Create("w")->AddComponent<Waiter>(); }
    Waiter* waiter;
    WaitForSignal flag;
};

TEST_F(WaitForSignalTest, SignalBeforeWaitEndsAtOnceAndIsConsumed) {
    flag.Signal();
    waiter->Begin(flag, 0);
    EXPECT_TRUE(waiter->Ended) << "no frame waited";
    EXPECT_TRUE(flag.WasTrueSignal());
    EXPECT_FALSE(flag.HasSignal());
    // A timeout of 0 means no limit, so this wait goes on until the next signal.
    waiter->Begin(flag, 0);
    Frames(3);
    EXPECT_FALSE(waiter->Ended) << "a second wait needs a new signal";
    flag.Signal(false);
    Frames(1);
    EXPECT_TRUE(waiter->Ended);
    EXPECT_TRUE(flag.WasFalseSignal());
}

TEST_F(WaitForSignalTest, TimeoutEndsWhenSummedTimeExceedsIt) {
    waiter->Begin(flag, 2.0f);
    // 0.25 is exact in binary, so eight frames sum to 2.0 without rounding and the ninth reaches
    // 2.25.
    Frames(8);  // exactly 2.0 s: not yet greater
    EXPECT_FALSE(waiter->Ended);
    Frames(1);
    EXPECT_TRUE(waiter->Ended);
    EXPECT_EQ(waiter->EndFrame, 9);
    EXPECT_FALSE(flag.WasTrueSignal());
    EXPECT_FALSE(flag.WasFalseSignal());
}

TEST_F(WaitForSignalTest, FalseSignalWithoutLimitAndLastOfTwoSignalsWins) {
    flag.FalseSignal();
    waiter->Begin(flag, 0);
    EXPECT_TRUE(flag.WasFalseSignal());
    flag.FalseSignal();
    flag.TrueSignal();
    // The later true signal has replaced the pending false one, and the wait ends without a frame.
    waiter->Begin(flag, 0);
    EXPECT_TRUE(flag.WasTrueSignal());
    flag.Reset();
    EXPECT_FALSE(flag.WasTrueSignal());
}

}  // namespace
}  // namespace deepvein
