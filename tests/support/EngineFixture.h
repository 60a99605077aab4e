#pragma once
// A fresh engine on a simulated clock for each test, with log capture.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace dv::test {

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(double inStep = 1.0 / 60.0) {
        auto clock = std::make_unique<SimulatedClock>(inStep);
        Clock = clock.get();
        TheEngine = std::make_unique<Engine>(std::move(clock));
    }
    ~EngineTest() override { TheEngine.reset(); }

    void Frames(int inCount) { TheEngine->RunFrames(inCount); }

    LogCapture Logs;
    SimulatedClock* Clock = nullptr;
    std::unique_ptr<Engine> TheEngine;
};

}  // namespace dv::test
