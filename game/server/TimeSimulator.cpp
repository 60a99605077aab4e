/*
 * Keeps an estimate of the server's time between answers. Simulate compares the latest stamp in
 * GSDatas with the one it last took: a new stamp sets fresh marks, an unchanged one moves
 * ServerTime on from those marks. StartClock runs it once directly and then each second through
 * Co_Update, until Stop ends the routine.
 */
#include "game/server/TimeSimulator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/records/LocalUserFacilityForeman.h"
#include "game/server/GSDatas.h"
#include "game/server/GSRequestManager.h"

namespace deepvein {

bool TimeSimulator::StartClock() {
    if (IsRunning()) return false;
    // Cleared before the first step, so a clock without a stamp logs once per start, not twice.
    _isShowErrorPopup = false;
    Simulate();
    if (dv::Component* runner = _sequenceRunner.Get())
        _updateSequence = runner->StartRoutine(Co_Update(), "TimeSimulator");
    return true;
}

bool TimeSimulator::IsRunning() const {
    return _updateSequence.IsRunning();
}

dv::Routine TimeSimulator::Co_Update() {
    for (;;) {
        co_await dv::WaitSeconds(1.0);
        Simulate();
    }
}

void TimeSimulator::Simulate() {
    const double stamp = GSDatas::Instance()->LatestServerTime;
    // Zero stands for no stamp yet; ServerTime is left as it is.
    if (stamp == 0) {
        GSRequestManager* requests = GSRequestManager::Instance();
        const bool noError =
            !requests || requests->LastErrorMsgs.DetailCodeType == ErrorMsgs::ErrorCodeType::NONE;
        if (noError && !_isShowErrorPopup) {
            _isShowErrorPopup = true;
            dv::Log::Error("[TimeSimulator.Simulate] not initialed GSDatas");
        }
        return;
    }
    const double now = dv::Time::RealtimeSinceStartup();
    // The time is worked out from the mark, not added to the last value, so late or missed steps
    // build up no error. Marked at 100.0 and now at 102.5, it adds 2,500,000 microseconds.
    if (stamp == _latestServerTime) {
        const auto passed =
            static_cast<TimeSpan::rep>(std::llround((now - _markedRealtimeSinceStartup) * 1e6));
        ServerTime = _markedServerTime + TimeSpan(passed);
        return;
    }
    _latestServerTime = stamp;
    _markedServerTime = TimeManager::GetTimeFromUnixTimeStamp(stamp, false);
    _markedRealtimeSinceStartup = now;
    ServerTime = _markedServerTime;
    // From now on the foremen are stamped on the server's clock, which the device cannot set back.
    auto replaced = LocalUserFacilityForeman::SetClockSource(
        [stamp, now] { return stamp + (dv::Time::RealtimeSinceStartup() - now); });
    // Only the first replaced clock is kept. Later stamps replace this object's own clock, and
    // storing that would lose the one the destructor has to give back.
    if (!_ownsForemanClock) _foremanClockBefore = std::move(replaced);
    _ownsForemanClock = true;
}

TimeSimulator::~TimeSimulator() {
    if (_ownsForemanClock) LocalUserFacilityForeman::SetClockSource(std::move(_foremanClockBefore));
}

void TimeSimulator::Stop() {
    if (dv::Component* runner = _sequenceRunner.Get()) runner->StopRoutine(_updateSequence);
    // The empty handle lets StartClock run again; the marks stay.
    _updateSequence = {};
}

}  // namespace deepvein
