#pragma once
// The engine's side of routines. Routines are a module of their own above core;
// the frame runs their passes, and a component that goes stops its own, through this.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"

namespace dv {

/// What the engine asks of the routine scheduler it owns.
class IRoutineRunner {
public:
    virtual ~IRoutineRunner() = default;
    /// After the updates: frame, time and predicate waits.
    virtual void RunFramePass(std::int64_t inFrame, double inGameTime, double inRealTime) = 0;
    /// At the end of the frame: end-of-frame waits.
    virtual void RunEndOfFramePass() = 0;
    /// Ends the routines the component started; their tails never run.
    virtual void StopOwned(ObjectId inOwner) = 0;
    /// Ends the routines the component started under this name.
    virtual void StopOwned(ObjectId inOwner, std::string_view inName) = 0;
    /// Routines started and not yet ended.
    virtual std::size_t Count() const = 0;
    /// Ends every routine without running tails.
    virtual void Clear() = 0;
};

}  // namespace dv
