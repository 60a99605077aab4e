#pragma once
// Runs the routines of one engine: resumes each at the frame stage its wait names.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

namespace dv {

class Component;

/// Owned by the engine; components reach it through Component::StartRoutine.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// inOwner is the component the routine runs for.
    RoutineHandle Start(ObjectId inOwner, Routine inRoutine, std::string inName);
    void Stop(std::uint64_t inSerial);
    void StopOwned(ObjectId inOwner);
    void StopOwned(ObjectId inOwner, std::string_view inName);
    bool IsRunning(std::uint64_t inSerial) const;
    /// Routines started and not yet ended.
    std::size_t Count() const;

    /// After the updates: frame, time and predicate waits.
    void RunFramePass(std::int64_t inFrame, double inGameTime, double inRealTime);
    /// At the end of the frame: end-of-frame waits.
    void RunEndOfFramePass();
    /// Ends every routine without running tails.
    void Clear();

    /// The routine a waiting frame belongs to records its wait here.
    static void Suspend(Routine::Handle inHandle, ERoutineWait inWait, double inUntil,
                        std::function<bool()> inPredicate = {});

private:
    void Resume(RoutineState& inState);
    void Retire(RoutineState& inState);
    void Compact();
    RoutineState* Find(std::uint64_t inSerial) const;

    std::vector<std::unique_ptr<RoutineState>> _states;
    std::uint64_t _nextSerial = 0;
    std::uint64_t _endPass = 0;
    int _passDepth = 0;
};

}  // namespace dv
