#pragma once
// The one interface of a platform: what the host asks of the desktop, of a
// headless run and (later) of the browser. A platform is chosen once at start.
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/core/Clock.h"

namespace dv {

class Engine;

/// A platform that cannot start (no display, no offscreen target); the message says why.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The services of one platform for one run.
class IPlatform {
public:
    virtual ~IPlatform() = default;
    /// The clock source the engine runs on: real time, or a simulated clock.
    virtual std::unique_ptr<IClockSource> MakeClock() = 0;
    /// Puts the platform's backends into a freshly made engine: its events, drawing, sound and
    /// web requests. Throws PlatformError when it cannot.
    virtual void Attach(Engine& inEngine) = 0;
    /// Takes the backends out again, before the engine goes.
    virtual void Detach(Engine& inEngine) = 0;
    /// Calls the frame function until it returns false: the desktop paces it to the target
    /// frame rate, a headless run calls it as fast as it can. A browser build calls it from its
    /// frame callback instead and never blocks.
    virtual void RunLoop(const std::function<bool()>& inFrame) = 0;
};

}  // namespace dv
