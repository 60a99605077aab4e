#pragma once
// Routines: work spread over frames, written as C++20 coroutines in functions
// named Co_... . A routine awaits NextFrame, WaitSeconds, WaitRealSeconds,
// EndOfFrame, WaitUntil or another routine. Routines are started by a component,
// which owns them: stopping the handle, disabling or destroying the component
// ends the routine at once, and its tail never runs (put cleanup in a scope guard).
// Coroutine parameters are taken by value; never write a coroutine lambda with captures.
// g++ 12 destroys a lambda temporary inside a co_await operand twice: a lambda whose
// captures have destructors (shared_ptr, string, function) is named before the co_await:
//     WaitUntil done([tween] { return !tween->IsActive(); });
//     co_await done;
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"

namespace dv {

struct RoutineState;

/// The return type of a routine function. Move-only; owns the coroutine frame.
class Routine {
public:
    struct promise_type {
        RoutineState* Root = nullptr;          // the top-level routine this frame runs under
        co::coroutine_handle<> Continuation;  // the routine awaiting this one, if nested
        std::exception_ptr Error;

        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> inHandle) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle inHandle) : _handle(inHandle) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return _handle && _handle.done(); }
    Handle Raw() const { return _handle; }

    // Awaiting a routine runs it nested, to its end; its errors pass to the awaiter.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    co::coroutine_handle<> await_suspend(Handle inAwaiter) noexcept;
    void await_resume() const {
        if (_handle && _handle.promise().Error) std::rethrow_exception(_handle.promise().Error);
    }

private:
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

/// What a suspended routine waits for.
enum class ERoutineWait : std::uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Predicate };

/// Bookkeeping of one started routine; owned by the engine's scheduler.
struct RoutineState {
    std::uint64_t Serial = 0;
    ObjectId Owner;
    std::string Name;
    Routine Body;
    co::coroutine_handle<> Current;  // the innermost frame, the one to resume
    ERoutineWait Wait = ERoutineWait::None;
    double Until = 0;
    std::function<bool()> Predicate;
    std::int64_t SuspendFrame = 0;
    std::uint64_t SuspendPass = 0;
    bool Running = false;
    bool Stopped = false;
    bool Done = false;
};

/// Names a started routine so its owner can stop it. Move-only; dropping it
/// does not stop the routine (the component owns it; see ScopedRoutine for one that does).
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::uint64_t inSerial, ObjectId inOwner) : _serial(inSerial), _owner(inOwner) {}
    RoutineHandle(RoutineHandle&& o) noexcept : _serial(std::exchange(o._serial, 0)), _owner(o._owner) {}
    RoutineHandle& operator=(RoutineHandle&& o) noexcept {
        _serial = std::exchange(o._serial, 0);
        _owner = o._owner;
        return *this;
    }
    RoutineHandle(const RoutineHandle&) = delete;
    RoutineHandle& operator=(const RoutineHandle&) = delete;

    /// Still started and not yet finished or stopped.
    bool IsRunning() const;
    /// Ends the routine at once; its tail never runs.
    void Stop() noexcept;
    std::uint64_t Serial() const { return _serial; }

private:
    std::uint64_t _serial = 0;
    ObjectId _owner;
};

// --- what a routine can await ---------------------------------------------

/// The one routine a component keeps for one purpose (a trip, a fade). Move-only:
/// assigning a new routine stops the old one, and destroying the handle stops it.
class ScopedRoutine {
public:
    ScopedRoutine() = default;
    /// Takes the routine a StartRoutine call returned.
    ScopedRoutine(RoutineHandle&& inHandle) noexcept
        : _handle(std::move(inHandle)) {}  // NOLINT(google-explicit-constructor)
    ScopedRoutine(ScopedRoutine&& o) noexcept = default;
    ScopedRoutine& operator=(ScopedRoutine&& o) noexcept {
        if (this != &o) {
            Stop();
            _handle = std::move(o._handle);
        }
        return *this;
    }
    /// Stops the routine held so far (it has already run up to its first wait), then keeps this one.
    ScopedRoutine& operator=(RoutineHandle&& inHandle) noexcept {
        Stop();
        _handle = std::move(inHandle);
        return *this;
    }
    ScopedRoutine(const ScopedRoutine&) = delete;
    ScopedRoutine& operator=(const ScopedRoutine&) = delete;
    ~ScopedRoutine() { Stop(); }

    /// Still started and not yet finished or stopped.
    bool IsRunning() const { return _handle.IsRunning(); }
    /// Ends the routine at once; its tail never runs.
    void Stop() noexcept { _handle.Stop(); }

private:
    RoutineHandle _handle;
};

/// Resumes in the next frame, after the updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle inHandle) const;
    void await_resume() const noexcept {}
};

/// Resumes once this many seconds of scaled game time have passed (at least one frame).
struct WaitSeconds {
    double Seconds;
    explicit WaitSeconds(double inSeconds) : Seconds(inSeconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle inHandle) const;
    void await_resume() const noexcept {}
};

/// Resumes once this many seconds of real time have passed (at least one frame).
struct WaitRealSeconds {
    double Seconds;
    explicit WaitRealSeconds(double inSeconds) : Seconds(inSeconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle inHandle) const;
    void await_resume() const noexcept {}
};

/// Resumes at the end of this frame, after the late updates.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle inHandle) const;
    void await_resume() const noexcept {}
};

/// Resumes on the first frame the predicate holds; does not wait when it already does.
struct WaitUntil {
    std::function<bool()> Predicate;
    explicit WaitUntil(std::function<bool()> inPredicate) : Predicate(std::move(inPredicate)) {}
    bool await_ready() const { return Predicate(); }
    void await_suspend(Routine::Handle inHandle);
    void await_resume() const noexcept {}
};

}  // namespace dv
