#pragma once
// Where frame time comes from. A window runs on the real clock; headless runs
// and tests run on a simulated one, so an hour of game time takes milliseconds
// and every run repeats exactly. The date and time of day come from the same
// source: on the simulated clock they advance with its frames from a set start.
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
    /// The UTC date and time now.
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
};

/// The date and time of the machine's clock. Only clock sources (and Time outside a
/// running engine) read it; everything else asks Time.
std::chrono::system_clock::time_point SystemUtcNow();

/// How far the machine's time zone is ahead of UTC at a moment.
std::chrono::seconds LocalUtcOffset(std::chrono::system_clock::time_point inAt);

/// The wall clock.
class RealClock final : public IClockSource {
public:
    RealClock();
    double BeginFrame() override;
    double RealtimeSinceStartup() const override;
    std::chrono::system_clock::time_point UtcNow() const override { return SystemUtcNow(); }

private:
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _last;
    bool _first = true;
};

/// Every frame lasts exactly `step` seconds, however fast the processor runs it.
class SimulatedClock final : public IClockSource {
public:
    /// The date starts at the machine's time now; SetStartTime moves it.
    explicit SimulatedClock(double inStep = 1.0 / 60.0) : _step(inStep), _start(SystemUtcNow()) {}
    double BeginFrame() override {
        _now += _step;
        return _step;
    }
    double RealtimeSinceStartup() const override { return _now; }
    std::chrono::system_clock::time_point UtcNow() const override {
        return _start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::duration<double>(_now));
    }
    void SetStep(double inStep) { _step = inStep; }
    double Step() const { return _step; }
    /// The UTC date and time of the clock's start (before its first frame).
    void SetStartTime(std::chrono::system_clock::time_point inUtc) { _start = inUtc; }
    /// The process stood still for inSeconds (a suspended phone, a hidden tab): the date moves
    /// on by that much, game time does not.
    void Suspend(double inSeconds) {
        _start += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(inSeconds));
    }

private:
    double _step;
    std::chrono::system_clock::time_point _start;
    double _now = 0;
};

}  // namespace dv
