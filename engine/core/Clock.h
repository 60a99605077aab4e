#pragma once
// Where frame time comes from. A window runs on the real clock; headless runs
// and tests run on a simulated one, so an hour of game time takes milliseconds
// and every run repeats exactly.
#include <chrono>

namespace dv {

/// Source of frame durations and of real time since start-up.
class IClockSource {
public:
    virtual ~IClockSource() = default;
    /// Called once at the start of every frame: seconds since the previous frame began.
    virtual double BeginFrame() = 0;
    /// Seconds since the clock was made; on a simulated clock the sum of its frames.
    virtual double RealtimeSinceStartup() const = 0;
};

/// The wall clock.
class RealClock final : public IClockSource {
public:
    RealClock();
    double BeginFrame() override;
    double RealtimeSinceStartup() const override;

private:
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _last;
    bool _first = true;
};

/// Every frame lasts exactly `step` seconds, however fast the processor runs it.
class SimulatedClock final : public IClockSource {
public:
    explicit SimulatedClock(double inStep = 1.0 / 60.0) : _step(inStep) {}
    double BeginFrame() override {
        _now += _step;
        return _step;
    }
    double RealtimeSinceStartup() const override { return _now; }
    void SetStep(double inStep) { _step = inStep; }
    double Step() const { return _step; }

private:
    double _step;
    double _now = 0;
};

}  // namespace dv
