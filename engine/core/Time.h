#pragma once
// The one clock service of the game. Scaled game time drives foreman timers,
// autosave and routines; unscaled time drives gauges and tweens.
#include <chrono>
#include <cstdint>

namespace dv {

class Engine;

/// Read-only view of the running engine's clock (see Engine for who advances it).
class Time {
public:
    /// Scaled game time since start, seconds.
    static double GameTime();
    /// Unscaled time since start, seconds.
    static double UnscaledTime();
    /// Scaled duration of this frame; inside a fixed step, the fixed delta.
    static float DeltaTime();
    /// Unscaled duration of this frame.
    static float UnscaledDeltaTime();
    /// A smoothed frame duration, for displays.
    static float SmoothDeltaTime();
    /// Real time since start-up (simulated in headless runs).
    static double RealtimeSinceStartup();
    /// The scale of game time; the game keeps it at 1.
    static float TimeScale();
    static void SetTimeScale(float inScale);
    /// Length of one physics step, seconds; a frame due several takes fewer, longer ones (see
    /// MAXIMUM_FIXED_STEP), and inside a step DeltaTime is its own length.
    static float FixedDeltaTime();
    /// Frames begun since start; the first frame is 1.
    static std::int64_t FrameCount();
    /// The UTC date and time now, from the running engine's clock source (simulated in headless
    /// runs, so it advances with game time). Outside an engine, the machine's clock.
    static std::chrono::system_clock::time_point UtcNow();
    /// The local date and time now: what a clock on the wall of the player's time zone shows.
    static std::chrono::local_time<std::chrono::system_clock::duration> LocalNow();

    /// A frame never counts as longer than this, so a stall does not flood the physics steps.
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;
    static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;
    /// The longest step a frame due several fixed steps merges them into: at a low frame rate the
    /// steps cost per step, not per second. Much longer, a body resting under a strong pull would
    /// gain enough speed between two contacts to bounce off the ground it lies on.
    static constexpr float MAXIMUM_FIXED_STEP = 1.0f / 30.0f;
};

/// The clock state an engine owns; Time reads the current engine's.
struct TimeState {
    double GameTime = 0;
    double UnscaledTime = 0;
    float DeltaTime = 0;
    float UnscaledDeltaTime = 0;
    float SmoothDeltaTime = 0;
    float TimeScale = 1;
    float FixedDeltaTime = Time::DEFAULT_FIXED_DELTA_TIME;
    std::int64_t FrameCount = 0;
    bool InFixedStep = false;
};

}  // namespace dv
