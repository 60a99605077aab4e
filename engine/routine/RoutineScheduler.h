#pragma once
// Runs the routines of one engine: resumes each at the frame stage its wait names.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RoutineRunner.h"
#include "engine/routine/Routine.h"

namespace dv {

class Engine;

/// Owned by the engine; components reach it through Component::StartRoutine.
class RoutineScheduler final : public IRoutineRunner {
public:
    /// The scheduler of the engine (made with it from the engine's table of systems).
    static RoutineScheduler& Of(Engine& inEngine);

    RoutineScheduler() = default;
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// inOwner is the component the routine runs for.
    RoutineHandle Start(ObjectId inOwner, Routine inRoutine, std::string inName);
    void Stop(std::uint64_t inSerial);
    void StopOwned(ObjectId inOwner) override;
    void StopOwned(ObjectId inOwner, std::string_view inName) override;
    bool IsRunning(std::uint64_t inSerial) const;
    /// Routines started and not yet ended.
    std::size_t Count() const override;

    /// After the updates: frame, time and predicate waits.
    void RunFramePass(std::int64_t inFrame, double inGameTime, double inRealTime) override;
    /// At the end of the frame: end-of-frame waits.
    void RunEndOfFramePass() override;
    /// Ends every routine without running tails.
    void Clear() override;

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
