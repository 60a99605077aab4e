#pragma once
// The server clock: the last server time stamp, advanced by the application's
// real running time (which keeps counting while the game clock is paused or scaled).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/server/TimeManager.h"

namespace deepvein {

/// Keeps ServerTime running between answers; updated once a second by its runner.
class TimeSimulator {
public:
    /// The routine runs on the given component (the owning server data holder).
    explicit TimeSimulator(dv::Component* inSequenceRunner) : _sequenceRunner(inSequenceRunner) {}
    /// Gives the foremen back the clock they had when this one gave them its own.
    ~TimeSimulator();
    TimeSimulator(const TimeSimulator&) = delete;
    TimeSimulator& operator=(const TimeSimulator&) = delete;

    /// The current server time (the default moment until a time stamp arrives).
    DateTime ServerTime{};

    /// Starts the once-a-second update; false when it runs already.
    bool StartClock();
    /// Takes a new time stamp (and stamps the foremen on it from then on), or advances the marked time by
    /// the real time passed.
    void Simulate();
    /// Stops the update.
    void Stop();
    bool IsRunning() const;

private:
    dv::Routine Co_Update();

    DateTime _markedServerTime{};
    double _markedRealtimeSinceStartup = 0;
    double _latestServerTime = 0;
    bool _isShowErrorPopup = false;
    bool _ownsForemanClock = false;
    std::function<double()> _foremanClockBefore;  // the foremen's clock before the server's took over
    dv::Handle<dv::Component> _sequenceRunner;
    dv::RoutineHandle _updateSequence;
};

}  // namespace deepvein
