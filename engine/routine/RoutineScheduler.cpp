/*
 * Drives coroutines across frames: starting one registers a state and runs it at once up to its
 * first wait, and later passes resume those whose wait is due. An awaitable writes its wait into
 * the top-level state through Suspend, and the passes read it back to decide. The frame pass
 * serves frame, time and predicate waits, the end-of-frame pass its own kind. A routine stopped
 * while it executes is only flagged and is retired once it suspends. Ended states leave the list
 * only when _passDepth is back at zero, so indices hold during a walk.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace dv {

// --- Routine ---------------------------------------------------------------

co::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    co::coroutine_handle<promise_type> inHandle) noexcept {
    auto& promise = inHandle.promise();
    // A nested routine hands control straight to its awaiter, which goes on inside the same
    // resume() call, so finishing a child costs no frame.
    if (promise.Continuation) return promise.Continuation;
    if (promise.Root) promise.Root->Done = true;
    // Control returns to Resume. The frame rests at its final suspend point, so the stored error
    // can still be read before the frame is destroyed.
    return co::noop_coroutine();
}

co::coroutine_handle<> Routine::await_suspend(Handle inAwaiter) noexcept {
    auto& child = _handle.promise();
    // The root is passed down level by level, so a wait made several routines deep still finds the
    // one state the scheduler knows.
    child.Root = inAwaiter.promise().Root;
    child.Continuation = inAwaiter;
    // The child was created suspended; returning its handle starts its body now.
    return _handle;
}

// Serials count per engine: a handle kept past its engine must not name a routine of the next
// one. Owners are generational ids over every engine, so a live owner means the same engine.
bool RoutineHandle::IsRunning() const {
    auto* engine = Engine::CurrentOrNull();
    return _serial != 0 && engine && Object::Resolve(_owner) &&
           RoutineScheduler::Of(*engine).IsRunning(_serial);
}

void RoutineHandle::Stop() noexcept {
    if (auto* engine = Engine::CurrentOrNull(); engine && _serial != 0 && Object::Resolve(_owner))
        RoutineScheduler::Of(*engine).Stop(_serial);
    // With the serial at zero a second Stop does nothing and IsRunning gives false.
    _serial = 0;
}

void NextFrame::await_suspend(Routine::Handle inHandle) const {
    RoutineScheduler::Suspend(inHandle, ERoutineWait::NextFrame, 0);
}

void WaitSeconds::await_suspend(Routine::Handle inHandle) const {
    // The deadline is fixed when the wait begins: 0.5 seconds awaited at game time 10 gives 10.5.
    RoutineScheduler::Suspend(inHandle, ERoutineWait::Seconds, Time::GameTime() + Seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle inHandle) const {
    RoutineScheduler::Suspend(inHandle, ERoutineWait::RealSeconds, Time::RealtimeSinceStartup() + Seconds);
}

void EndOfFrame::await_suspend(Routine::Handle inHandle) const {
    RoutineScheduler::Suspend(inHandle, ERoutineWait::EndOfFrame, 0);
}

void WaitUntil::await_suspend(Routine::Handle inHandle) {
    // The predicate moves into the state, since the frame pass polls it from there.
    RoutineScheduler::Suspend(inHandle, ERoutineWait::Predicate, 0, std::move(Predicate));
}

// --- the component's routine calls ------------------------------------------

RoutineHandle Component::StartRoutine(Routine inRoutine, std::string inName) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("[Routine] cannot start a routine on an inactive component of " +
                     (_owner ? _owner->Name() : std::string("(no object)")));
        // The coroutine never ran, because it starts suspended; its frame dies with the parameter,
        // and the empty handle reports not running.
        return {};
    }
    _ownsRoutines = true;
    return RoutineScheduler::Of(Engine::Current()).Start(Id(), std::move(inRoutine), std::move(inName));
}

void Component::StopRoutine(RoutineHandle& inHandle) {
    inHandle.Stop();
}

// --- RoutineScheduler --------------------------------------------------------

RoutineScheduler& RoutineScheduler::Of(Engine& inEngine) {
    // The engine holds no other kind: its table makes a RoutineScheduler.
    return static_cast<RoutineScheduler&>(inEngine.Routines());
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Suspend(Routine::Handle inHandle, ERoutineWait inWait, double inUntil,
                               std::function<bool()> inPredicate) {
    RoutineState* root = inHandle.promise().Root;
    // Root is set by Start or by the awaiting parent, so a frame driven in another way ends up
    // here.
    if (!root) throw std::logic_error("a routine awaited outside a started routine");
    // The next resume must enter the innermost frame, not the top-level body that is waiting for
    // it.
    root->Current = inHandle;
    root->Wait = inWait;
    root->Until = inUntil;
    root->Predicate = std::move(inPredicate);
    auto& engine = Engine::Current();
    // These two stamps keep a pass from resuming a wait that was made during that same pass.
    root->SuspendFrame = engine.Clock().FrameCount;
    root->SuspendPass = Of(engine)._endPass;
}

RoutineHandle RoutineScheduler::Start(ObjectId inOwner, Routine inRoutine, std::string inName) {
    if (!inRoutine.IsValid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->Serial = ++_nextSerial;
    state->Owner = inOwner;
    state->Name = std::move(inName);
    state->Body = std::move(inRoutine);
    state->Body.Raw().promise().Root = state.get();
    state->Current = state->Body.Raw();
    RoutineState* raw = state.get();
    _states.push_back(std::move(state));
    // Copied before Resume, because a routine that ends in its first stretch may be compacted away
    // there and raw would dangle.
    const std::uint64_t serial = raw->Serial;
    Resume(*raw);
    return {serial, inOwner};
}

void RoutineScheduler::Resume(RoutineState& inState) {
    // Cleared before resuming, since the next await inside resume() writes its new wait into these
    // same fields.
    inState.Wait = ERoutineWait::None;
    inState.Predicate = nullptr;
    // While this is set, stopping only flags the routine; destroying a coroutine that is executing
    // is undefined behaviour.
    inState.Running = true;
    ++_passDepth;
    inState.Current.resume();
    --_passDepth;
    inState.Running = false;
    if (inState.Done) {
        // The error is logged and goes no further, so one failing routine does not break off the
        // pass for the others.
        if (auto error = inState.Body.Raw().promise().Error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("[Routine] " + (inState.Name.empty() ? std::string("routine") : inState.Name) +
                           " ended with an error: " + e.what());
            } catch (...) {
                Log::Error("[Routine] routine ended with an unknown error");
            }
        }
        Retire(inState);
    } else if (inState.Stopped) {
        Retire(inState);
    }
}

void RoutineScheduler::Retire(RoutineState& inState) {
    // Set before the frames are destroyed, so a destructor in them that stops this routine again
    // finds it stopped already.
    inState.Stopped = true;
    inState.Body = Routine();  // destroys the whole chain of frames; tails never run
    inState.Current = {};
    if (_passDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    // A running state stays, because Resume still holds a reference to it.
    std::erase_if(_states, [](const std::unique_ptr<RoutineState>& s) { return s->Stopped && !s->Running; });
}

RoutineState* RoutineScheduler::Find(std::uint64_t inSerial) const {
    // Started in serial order and compacted in place, so the states stay sorted by serial.
    const auto it = std::lower_bound(_states.begin(), _states.end(), inSerial,
                                     [](const auto& s, std::uint64_t serial) { return s->Serial < serial; });
    return it != _states.end() && (*it)->Serial == inSerial ? it->get() : nullptr;
}

void RoutineScheduler::Stop(std::uint64_t inSerial) {
    RoutineState* s = Find(inSerial);
    if (!s || s->Stopped) return;
    if (s->Running)
        s->Stopped = true;  // retired once it suspends
    else
        Retire(*s);
}

void RoutineScheduler::StopOwned(ObjectId inOwner) {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        auto& s = *_states[i];
        if (s.Owner != inOwner || s.Stopped) continue;
        if (s.Running)
            s.Stopped = true;
        else {
            ++_passDepth;  // keep indices stable while walking
            Retire(s);
            --_passDepth;
        }
    }
    if (_passDepth == 0) Compact();
}

// Names need not be unique: each live routine of the owner with this name is stopped.
void RoutineScheduler::StopOwned(ObjectId inOwner, std::string_view inName) {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        auto& s = *_states[i];
        if (s.Owner != inOwner || s.Stopped || s.Name != inName) continue;
        if (s.Running)
            s.Stopped = true;
        else {
            ++_passDepth;
            Retire(s);
            --_passDepth;
        }
    }
    if (_passDepth == 0) Compact();
}

bool RoutineScheduler::IsRunning(std::uint64_t inSerial) const {
    const RoutineState* s = Find(inSerial);
    return s && !s->Stopped && !s->Done;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_states.begin(), _states.end(), [](auto& s) { return !s->Stopped && !s->Done; }));
}

namespace {
// A routine whose owner is gone or being destroyed never runs again. Only components
// start routines, so a live owner is one.
bool OwnerAlive(ObjectId inOwner) {
    auto* owner = static_cast<Component*>(Object::Resolve(inOwner));
    return owner && !owner->IsDestroying();
}
}  // namespace

void RoutineScheduler::RunFramePass(std::int64_t inFrame, double inGameTime, double inRealTime) {
    ++_passDepth;
    // By index: a resumed routine may start others (they run at once and wait for a later frame).
    for (std::size_t i = 0; i < _states.size(); ++i) {
        RoutineState& s = *_states[i];
        // A routine suspended in frame 10 is passed over by the pass for frame 10 and first looked
        // at in frame 11, so even a zero-second wait takes a frame.
        if (s.Stopped || s.Done || s.Running || s.SuspendFrame >= inFrame) continue;
        if (!OwnerAlive(s.Owner)) {
            Retire(s);
            continue;
        }
        bool due = false;
        switch (s.Wait) {
            case ERoutineWait::NextFrame:
                due = true;
                break;
            case ERoutineWait::Seconds:
                // The small tolerance keeps rounding in the clock sum from putting a due wait off
                // by another frame.
                due = inGameTime + 1e-9 >= s.Until;
                break;
            case ERoutineWait::RealSeconds:
                due = inRealTime + 1e-9 >= s.Until;
                break;
            case ERoutineWait::Predicate:
                due = !s.Predicate || s.Predicate();
                break;
            // End-of-frame waits land here and stay pending for the other pass.
            default:
                break;
        }
        if (due) Resume(s);
    }
    --_passDepth;
    if (_passDepth == 0) Compact();
}

void RoutineScheduler::RunEndOfFramePass() {
    // Raised before the walk: if this is pass 5, waits made earlier carry 4 and are due, while
    // those made during it carry 5 and are left for pass 6.
    const std::uint64_t pass = ++_endPass;
    ++_passDepth;
    for (std::size_t i = 0; i < _states.size(); ++i) {
        RoutineState& s = *_states[i];
        if (s.Stopped || s.Done || s.Running || s.Wait != ERoutineWait::EndOfFrame) continue;
        if (s.SuspendPass >= pass) continue;
        if (!OwnerAlive(s.Owner))
            Retire(s);
        else
            Resume(s);
    }
    --_passDepth;
    if (_passDepth == 0) Compact();
}

void RoutineScheduler::Clear() {
    // The raised depth keeps Retire from compacting the vector this loop is walking.
    ++_passDepth;
    for (auto& s : _states)
        if (!s->Running) Retire(*s);
    --_passDepth;
    _states.clear();
}

}  // namespace dv
