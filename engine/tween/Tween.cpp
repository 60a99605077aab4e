/*
 * Animates values over time. The system steps its tweens once per animate pass; a tween turns its
 * position into a loop and a progress within it, eases that and hands it to Apply, which paths,
 * shakes and sequences implement in their own ways. Begin runs at the first render past the delay,
 * and there paths and shakes read their starting value. A sequence is itself a tween whose Apply
 * renders its children by time, so the system no longer steps them. The Tweens functions build
 * tweens around an object handle and register them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"

namespace dv {

void TweenSystem::OnAnimate() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // By index over the tweens there were when the pass began: callbacks make tweens (they start
    // next frame) and kill some (they leave after the pass); none leaves during it.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The raw pointer survives growth of the vector when a callback adds tweens, because only
        // the shared pointers move.
        Tween* tween = _tweens[i].get();
        if (tween->_killed) continue;
        try {
            if (!tween->Step(tween->_unscaled ? unscaled : scaled)) tween->_killed = true;
        } catch (const std::exception& e) {
            Log::Error(std::string("[Tween] Error in a tween callback: ") + e.what());
            // Marked directly and not through Finish, so OnKill does not run after a failed
            // callback.
            tween->_killed = true;
        }
    }
    // Tweens placed in a sequence leave too; the sequence keeps them alive and renders them from
    // then on.
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return t->_killed || t->_sequence; });
}

// --- Tween --------------------------------------------------------------------

Tween::Tween(float inDuration) : _duration(std::max(0.f, inDuration)) {}

Tween& Tween::SetEase(EEase inEase, float inOvershoot) {
    _ease = inEase;
    _overshoot = inOvershoot;
    return *this;
}
Tween& Tween::SetDelay(float inSeconds) {
    _delay = std::max(0.f, inSeconds);
    return *this;
}
Tween& Tween::SetLoops(int inCount, ELoopType inType) {
    // Any negative count means endless and is stored as -1, while 0 becomes a single loop.
    _loops = inCount < 0 ? -1 : std::max(1, inCount);
    _loopType = inType;
    return *this;
}
Tween& Tween::SetUnscaled(bool inUnscaled) {
    _unscaled = inUnscaled;
    return *this;
}
Tween& Tween::SetRelative(bool inRelative) {
    _relative = inRelative;
    return *this;
}
Tween& Tween::SetTarget(ObjectId inTarget) {
    _target = inTarget;
    // The flag tells a tween without a target, which always counts as alive, from one whose target
    // is gone.
    _hasTarget = !inTarget.IsNone();
    return *this;
}
Tween& Tween::SetAutoKill(bool inAutoKill) {
    _autoKill = inAutoKill;
    return *this;
}
Tween& Tween::OnStart(Callback inCallback) {
    _onStart = std::move(inCallback);
    return *this;
}
Tween& Tween::OnUpdate(Callback inCallback) {
    _onUpdate = std::move(inCallback);
    return *this;
}
Tween& Tween::OnComplete(Callback inCallback) {
    _onComplete = std::move(inCallback);
    return *this;
}
Tween& Tween::OnKill(Callback inCallback) {
    _onKill = std::move(inCallback);
    return *this;
}

// All loops without the delay, 6 for three loops of 2 seconds; -1 stands for endless.
float Tween::FullDuration() const {
    return _loops < 0 ? -1.f : _duration * static_cast<float>(_loops);
}

// The room a tween takes in a sequence: delay 1, duration 2 and three loops give 7.
float Tween::SpanWithDelay() const {
    // Inside a sequence an endless tween plays one loop.
    return _delay + (_loops < 0 ? _duration : _duration * static_cast<float>(_loops));
}

float Tween::Elapsed() const {
    return std::max(0.f, _position - _delay);
}

int Tween::CompletedLoops() const {
    // A finished tween reports its loop count directly, so the result does not hang on dividing a
    // position that may lie on or past the end.
    if (_complete) return _loops < 0 ? 0 : _loops;
    if (_duration <= 0) return 0;
    return static_cast<int>(std::floor(Elapsed() / _duration));
}

bool Tween::TargetAlive() const {
    return !_hasTarget || Object::Resolve(_target) != nullptr;
}

// Shows the tween at an absolute position, delay included, whether that lies ahead or behind. With
// delay 1, duration 2 and three loops, position 6 gives elapsed 5, loop 2, local 1 and progress
// 0.5. Sequences call this directly, so it does not look at _playing.
void Tween::Render(float inPosition) {
    _position = std::max(0.f, inPosition);
    if (_position < _delay) {
        // Back before the start (a rewinding sequence): show the start values again.
        if (_started) Apply(Evaluate(_ease, 0, _overshoot));
        return;
    }
    if (!_started) {
        // Set before the callback, so an OnStart that moves this tween does not begin it a second
        // time.
        _started = true;
        Begin();
        if (_onStart) _onStart();
    }
    const float elapsed = _position - _delay;
    bool done = false;
    int loop = 0;
    float local = 0;
    // A tween without length is done at its first render; progress is then set to 1 without
    // dividing by the duration.
    if (_duration <= 0) {
        done = true;
    } else if (_loops >= 0 && elapsed >= _duration * static_cast<float>(_loops)) {
        done = true;
        // A position past the end is held at the end of the last loop, so the final value is
        // reached exactly however far the step overshot. With two yoyo loops the last index is 1,
        // an odd loop, and the tween ends on its start value.
        loop = _loops - 1;
        local = _duration;
    } else {
        loop = static_cast<int>(std::floor(elapsed / _duration));
        local = elapsed - static_cast<float>(loop) * _duration;
    }
    const bool yoyo = _loopType == ELoopType::Yoyo;
    if (loop > _lastLoop) {
        // Close the loop just left, so sequences run its last callbacks and values reach its end.
        Apply(Evaluate(_ease, yoyo && (_lastLoop % 2 == 1) ? 0.f : 1.f, _overshoot));
    }
    _lastLoop = loop;
    const float progress = _duration <= 0 ? 1.f : local / _duration;
    // Odd yoyo loops mirror the progress before easing, so the way back retraces the same curve.
    Apply(Evaluate(_ease, yoyo && (loop % 2 == 1) ? 1 - progress : progress, _overshoot));
    if (_onUpdate) _onUpdate();
    // The flag lets OnComplete run once per completion; Rewind, or a sequence going back, clears
    // it.
    if (done && !_complete) {
        _complete = true;
        if (_onComplete) _onComplete();
    }
}

// The result says whether the system keeps the tween: false for one that is killed, finished or
// placed in a sequence, true also for one that is paused.
bool Tween::Step(float inDeltaTime) {
    if (_killed || _sequence) return false;
    if (!TargetAlive()) {
        _killed = true;  // quietly: the callbacks would speak of an object that is gone
        return false;
    }
    // The end was already reached before this step, for instance through Complete or Goto. With
    // auto-kill the tween finishes now, otherwise it stays listed and can be restarted.
    if (_complete) {
        if (!_autoKill) return true;
        Finish();
        return false;
    }
    if (!_playing) return true;
    Render(_position + inDeltaTime);
    if (_complete) {
        if (_autoKill) {
            Finish();
            return false;
        }
        // A finished tween that is kept stands still until Restart or Goto sets it playing again.
        _playing = false;
    }
    return true;
}

void Tween::Finish() {
    if (_killed) return;
    // Set before the callback, so a Kill made inside OnKill returns at once.
    _killed = true;
    if (_onKill) _onKill();
}

void Tween::Kill(bool inComplete) {
    if (_killed) return;
    // Completing comes first, so OnComplete runs before OnKill. An endless tween has no end to
    // jump to and just stops where it is.
    if (inComplete && TargetAlive()) Complete();
    Finish();
}

void Tween::Complete() {
    if (_killed || _loops < 0 || _complete) return;
    if (!TargetAlive()) return;
    // A tween that has not begun does so inside this render, so its start is still read and
    // OnStart still runs.
    Render(_delay + FullDuration());
}

void Tween::Rewind() {
    // A tween that never started has no start values to show. Otherwise they are applied before
    // Reset clears what a sequence knows about its items.
    if (_started && TargetAlive()) {
        Apply(Evaluate(_ease, 0, _overshoot));
        Reset();
    }
    _position = 0;
    _lastLoop = 0;
    // The next render past the delay runs Begin and OnStart again, so paths and shakes take a
    // fresh start from their getter.
    _started = false;
    _complete = false;
    _playing = false;
}

// The position is back at zero, so the delay runs again too.
void Tween::Restart() {
    Rewind();
    _playing = true;
}

void Tween::Goto(float inSeconds, bool inAndPlay) {
    if (_killed || !TargetAlive()) return;
    // Seconds count from the end of the delay, so 0 lands on the first moment of the first loop
    // and not inside the wait.
    Render(_delay + std::max(0.f, inSeconds));
    _playing = inAndPlay && !_complete;
}

// --- PathTween ----------------------------------------------------------------

PathTween::PathTween(std::function<Vector3()> inGetter, std::function<void(const Vector3&)> inSetter,
                     std::vector<Vector3> inPoints, float inDuration, EPathType inType, ObjectId inTarget)
    : Tween(inDuration),
      _getter(std::move(inGetter)),
      _setter(std::move(inSetter)),
      _points(std::move(inPoints)),
      _type(inType) {
    // Progress is a share of the path's length, so a linear curve means constant speed.
    SetEase(EEase::Linear);
    if (!inTarget.IsNone()) SetTarget(inTarget);
}

// Turns the points into the polyline the tween follows. The curved form is a Catmull-Rom spline,
// which passes through each given point; linear paths, and lists too short to have a segment, come
// back unchanged.
std::vector<Vector3> PathTween::Sample(const std::vector<Vector3>& inPoints, EPathType inType) {
    if (inPoints.size() < 2 || inType == EPathType::Linear) return inPoints;
    std::vector<Vector3> out;
    const std::size_t n = inPoints.size();
    out.reserve((n - 1) * POINTS_PER_SEGMENT + 1);
    // The ends get mirrored neighbours, so the curve leaves and arrives along the first and last segment.
    auto at = [&](std::ptrdiff_t i) {
        // With first points at x 1 and 3, the mirrored neighbour lies at -1.
        if (i < 0) return inPoints[0] * 2 - inPoints[1];
        if (i >= static_cast<std::ptrdiff_t>(n)) return inPoints[n - 1] * 2 - inPoints[n - 2];
        return inPoints[static_cast<std::size_t>(i)];
    };
    for (std::size_t s = 0; s + 1 < n; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        const Vector3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Each segment yields its start but not its end, which the next segment supplies; the very
        // last point is added after the loops. Three points thus give two segments' worth of
        // samples plus one.
        for (int j = 0; j < POINTS_PER_SEGMENT; ++j) {
            const float t = static_cast<float>(j) / POINTS_PER_SEGMENT;
            const float t2 = t * t, t3 = t2 * t;
            // At t = 0 this gives p1, and it nears p2 as t nears 1.
            out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                           (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                          0.5f);
        }
    }
    out.push_back(inPoints.back());
    return out;
}

// Finds the point at a share of the length, where inLengths holds the running distance to each
// sample. With lengths 0, 2 and 6 and fraction 0.5 the distance is 3, which falls in the second
// span at t = 0.25.
Vector3 PathTween::PointAt(const std::vector<Vector3>& inSamples, const std::vector<float>& inLengths,
                           float inFraction) {
    if (inSamples.empty()) return {};
    const float total = inLengths.empty() ? 0.f : inLengths.back();
    // Samples that all coincide have no length to divide, so the last one stands for the path.
    if (total <= 0) return inSamples.back();
    const float distance = std::clamp(inFraction, 0.f, 1.f) * total;
    auto it = std::upper_bound(inLengths.begin(), inLengths.end(), distance);
    if (it == inLengths.end()) return inSamples.back();
    // The first length is 0 and the distance is not below it, so upper_bound lands past the first
    // entry and i - 1 is a valid index.
    const auto i = static_cast<std::size_t>(it - inLengths.begin());
    const float from = inLengths[i - 1];
    const float span = inLengths[i] - from;
    const float t = span > 0 ? (distance - from) / span : 0.f;
    return Vector3::Lerp(inSamples[i - 1], inSamples[i], t);
}

void PathTween::Begin() {
    std::vector<Vector3> points;
    points.reserve(_points.size() + 1);
    // The current position is the first point of the path; callers pass only the points after it.
    points.push_back(_getter());
    points.insert(points.end(), _points.begin(), _points.end());
    _samples = Sample(points, _type);
    _lengths.assign(_samples.size(), 0.f);
    for (std::size_t i = 1; i < _samples.size(); ++i)
        _lengths[i] = _lengths[i - 1] + Vector3::Distance(_samples[i - 1], _samples[i]);
}

void PathTween::Apply(float inEased) {
    // PointAt clamps its fraction, so a curve that overshoots rests at the path's ends and does
    // not leave them.
    _setter(PointAt(_samples, _lengths, inEased));
}

// --- ShakeTween ---------------------------------------------------------------

ShakeTween::ShakeTween(std::function<Vector3()> inGetter, std::function<void(const Vector3&)> inSetter,
                       float inDuration, Vector3 inStrength, int inVibrato, float inRandomness,
                       bool inFadeOut, ObjectId inTarget)
    : Tween(inDuration),
      _getter(std::move(inGetter)),
      _setter(std::move(inSetter)),
      _strength(inStrength),
      _vibrato(std::max(1, inVibrato)),
      _randomness(std::clamp(inRandomness, 0.f, 180.f)),
      _fadeOut(inFadeOut) {
    // Linear progress spaces the shakes evenly in time.
    SetEase(EEase::Linear);
    if (!inTarget.IsNone()) SetTarget(inTarget);
}

void ShakeTween::Begin() {
    _origin = _getter();
    // Repeatable runs: shakes draw from the engine's seeded generator.
    auto& random = Random::Generator();
    std::uniform_real_distribution<float> spread(-_randomness, _randomness);
    std::uniform_real_distribution<float> first(0.f, 360.f);
    // Vibrato counts shakes per second: 10 over half a second gives 5 segments. At least 2 are
    // needed for one offset to lie between the two fixed ends.
    const int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(_vibrato) * Duration())));
    // One entry more than there are segments. The loop below leaves the first and last at zero, so
    // the shake starts and ends exactly on the origin.
    _offsets.assign(static_cast<std::size_t>(count) + 1, Vector3{});
    float angle = first(random);
    for (int i = 1; i < count; ++i) {
        // With 5 segments a fading shake has strengths 0.8, 0.6, 0.4 and 0.2.
        const float strength = _fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.f;
        const float radians = angle * Mathf::DEG_TO_RAD;
        _offsets[static_cast<std::size_t>(i)] = Vector3{std::cos(radians) * _strength.X * strength,
                                                        std::sin(radians) * _strength.Y * strength, 0};
        // Each shake swings back across the start, turned by up to the randomness.
        angle += 180.f + spread(random);
    }
}

void ShakeTween::Apply(float inEased) {
    // Scales progress to segments: with 6 offsets, 0.5 becomes 2.5, halfway between offsets 2 and
    // 3.
    const float t = std::clamp(inEased, 0.f, 1.f) * static_cast<float>(_offsets.size() - 1);
    // At progress 1 the index would be the last entry; holding it one lower keeps i + 1 in range,
    // and the interpolation then yields the last offset.
    const auto i = std::min(static_cast<std::size_t>(t), _offsets.size() - 2);
    const Vector3 offset = Vector3::Lerp(_offsets[i], _offsets[i + 1], t - static_cast<float>(i));
    // Written from the stored origin each time, so offsets do not add up from frame to frame.
    _setter(_origin + offset);
}

// --- Sequence -----------------------------------------------------------------

Sequence::Sequence() : Tween(0) {
    // With a linear curve, time inside the sequence runs evenly and the children's own curves show
    // unchanged.
    SetEase(EEase::Linear);
}

void Sequence::Extend(float inEnd) {
    // The length only grows here, so a short tween joined to a long one does not cut it off.
    SetDuration(std::max(Duration(), inEnd));
}

void Sequence::Place(float inStart, const std::shared_ptr<Tween>& inTween) {
    if (!inTween) return;
    if (inTween->_sequence || inTween.get() == this)
        throw std::logic_error("a tween can be placed in one sequence only, once");
    // From here on Step refuses the child and the system drops it at its next pass; the item's
    // shared pointer keeps it alive.
    inTween->_sequence = this;
    inTween->_playing = true;
    Item item;
    item.Start = std::max(0.f, inStart);
    item.Child = inTween;
    // The upper bound puts an item behind those with the same start, so equal starts run in the
    // order they were added.
    auto at = std::upper_bound(_items.begin(), _items.end(), item.Start,
                               [](float s, const Item& i) { return s < i.Start; });
    _items.insert(at, std::move(item));
    // The child's span is taken now, so delay and loops should be set before it is placed. A child
    // of delay 1 and duration 2 placed at 3 extends the sequence to 6.
    Extend(std::max(0.f, inStart) + inTween->SpanWithDelay());
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& inTween) {
    // Remembered for Join: after appending tweens of 2 and 3 seconds, a joined one starts at 2,
    // beside the second. Insert, intervals and callbacks at the end leave this mark alone.
    _lastStart = Duration();
    Place(_lastStart, inTween);
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& inTween) {
    Place(_lastStart, inTween);
    return *this;
}

Sequence& Sequence::Insert(float inAtSeconds, const std::shared_ptr<Tween>& inTween) {
    Place(inAtSeconds, inTween);
    return *this;
}

Sequence& Sequence::AppendInterval(float inSeconds) {
    Extend(Duration() + std::max(0.f, inSeconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float inSeconds) {
    const float shift = std::max(0.f, inSeconds);
    // Shifting all starts by the same amount keeps the list sorted; _lastStart moves along so a
    // later Join still lines up.
    for (auto& item : _items) item.Start += shift;
    _lastStart += shift;
    SetDuration(Duration() + shift);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback inCallback) {
    return InsertCallback(Duration(), std::move(inCallback));
}

Sequence& Sequence::InsertCallback(float inAtSeconds, Callback inCallback) {
    Item item;
    const float start = std::max(0.f, inAtSeconds);
    item.Start = start;
    item.Call = std::move(inCallback);
    auto at = std::upper_bound(_items.begin(), _items.end(), start,
                               [](float s, const Item& i) { return s < i.Start; });
    _items.insert(at, std::move(item));
    // A callback has no length of its own, so the sequence must reach at least its start for it to
    // run.
    Extend(start);
    return *this;
}

bool Sequence::TargetAlive() const {
    return Tween::TargetAlive();
}

// Brings the items to the time the progress stands for. Forward, it runs due callbacks and renders
// children that have begun; backward, it undoes what lies later. Done marks items that need no
// more work going forward, and _lastTime tells the direction.
void Sequence::Apply(float inEased) {
    const float time = inEased * Duration();
    if (time >= _lastTime) {
        for (auto& item : _items) {
            if (time < item.Start) break;  // sorted by start: nothing after it has begun either
            if (item.Done) continue;
            if (!item.Child) {
                // Marked before the call, so a callback that moves the sequence on does not run
                // itself again.
                item.Done = true;
                if (item.Call) item.Call();
                continue;
            }
            Tween& child = *item.Child;
            const float span = child.SpanWithDelay();
            // Held to the child's span, so a step that jumps past its end still renders the end:
            // start 1, span 2 and time 4 render position 2.
            if (child.TargetAlive()) child.Render(std::min(time - item.Start, span));
            // A child whose target is gone counts as done and does not hold up the rest.
            if (time >= item.Start + span || !child.TargetAlive()) item.Done = true;
        }
    } else {
        // Going back (a yoyo or a new loop): undo, latest first, what lies after the new time.
        // Reverse iterators rather than views::reverse: clang 14 cannot build libstdc++ 12's ranges.
        for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
            // Latest first matters when two children drive the same value: the earliest writes
            // last, and its start value is the one that stays.
            Item& item = *it;
            if (!item.Child) {
                // Going back calls no callbacks; it only arms those after the new time to run
                // again on the next way forward.
                if (item.Start > time) item.Done = false;
                continue;
            }
            Tween& child = *item.Child;
            const float span = child.SpanWithDelay();
            if (item.Start + span <= time) continue;
            item.Done = false;
            if (child._started && child.TargetAlive()) {
                // Cleared so the child can complete again, with its OnComplete, when the sequence
                // next passes its end.
                child._complete = false;
                child.Render(std::max(0.f, time - item.Start));
            }
        }
    }
    _lastTime = time;
}

void Sequence::Reset() {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        Item& item = *it;
        // Rewound latest first as well, so the earliest child's start value is the one left in
        // place.
        if (item.Child) item.Child->Rewind();
        item.Done = false;
    }
    // Lies below time 0, so an Apply at 0 counts as going forward and runs the callbacks placed
    // there.
    _lastTime = -1;
}

// --- Tweens -------------------------------------------------------------------

namespace {

template <class T>
std::shared_ptr<T> Started(std::shared_ptr<T> inTween) {
    Tweens::Adopt(inTween);
    return inTween;
}

// Rejects null at creation. The getters and setters keep the returned handle and test it at each
// use, since the object may be gone before the tween is.
Handle<SceneObject> Hold(SceneObject* inObject) {
    if (!inObject) throw std::invalid_argument("a tween needs an object");
    return {inObject};
}

// Picks the end angle at most half a turn away: from 350 to 10 the remainder is -340, which
// becomes 20, so the end is 370. The result may therefore lie outside 0..360.
float ShortestEnd(const float& inFrom, const float& inEnd) {
    float delta = std::fmod(inEnd - inFrom, 360.f);
    if (delta > 180.f) delta -= 360.f;
    if (delta < -180.f) delta += 360.f;
    return inFrom + delta;
}

}  // namespace

void Tweens::Adopt(const std::shared_ptr<Tween>& inTween) {
    if (inTween) TweenSystem::Get().Add(inTween);
}

std::shared_ptr<ValueTween<float>> Tweens::To(std::function<float()> inGetter,
                                              std::function<void(const float&)> inSetter, float inEnd,
                                              float inDuration, ObjectId inTarget) {
    return Started(std::make_shared<ValueTween<float>>(std::move(inGetter), std::move(inSetter), inEnd,
                                                       inDuration, inTarget));
}

std::shared_ptr<ValueTween<Vector3>> Tweens::To(std::function<Vector3()> inGetter,
                                                std::function<void(const Vector3&)> inSetter, Vector3 inEnd,
                                                float inDuration, ObjectId inTarget) {
    return Started(std::make_shared<ValueTween<Vector3>>(std::move(inGetter), std::move(inSetter), inEnd,
                                                         inDuration, inTarget));
}

std::shared_ptr<ValueTween<Color>> Tweens::To(std::function<Color()> inGetter,
                                              std::function<void(const Color&)> inSetter, Color inEnd,
                                              float inDuration, ObjectId inTarget) {
    return Started(std::make_shared<ValueTween<Color>>(std::move(inGetter), std::move(inSetter), inEnd,
                                                       inDuration, inTarget));
}

std::shared_ptr<ValueTween<float>> Tweens::Fade(std::function<float()> inGetter,
                                                std::function<void(const float&)> inSetter, float inEnd,
                                                float inDuration, ObjectId inTarget) {
    return To(std::move(inGetter), std::move(inSetter), inEnd, inDuration, inTarget);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Move(SceneObject* inObject, Vector3 inEnd, float inDuration) {
    auto h = Hold(inObject);
    return To([h] { return h ? h->Position() : Vector3{}; },
              [h](const Vector3& v) {
                  if (h) h->SetPosition(v);
              },
              inEnd, inDuration, inObject->Id());
}

std::shared_ptr<ValueTween<float>> Tweens::MoveX(SceneObject* inObject, float inEnd, float inDuration) {
    auto h = Hold(inObject);
    return To([h] { return h ? h->Position().X : 0.f; },
              [h](const float& x) {
                  if (!h) return;
                  // The position is read anew for each write and only X is replaced, so another
                  // tween can move the other axes at the same time.
                  Vector3 p = h->Position();
                  p.X = x;
                  h->SetPosition(p);
              },
              inEnd, inDuration, inObject->Id());
}

std::shared_ptr<ValueTween<float>> Tweens::MoveY(SceneObject* inObject, float inEnd, float inDuration) {
    auto h = Hold(inObject);
    return To([h] { return h ? h->Position().Y : 0.f; },
              [h](const float& y) {
                  if (!h) return;
                  Vector3 p = h->Position();
                  p.Y = y;
                  h->SetPosition(p);
              },
              inEnd, inDuration, inObject->Id());
}

std::shared_ptr<ValueTween<Vector3>> Tweens::LocalMove(SceneObject* inObject, Vector3 inEnd,
                                                       float inDuration) {
    auto h = Hold(inObject);
    return To([h] { return h ? h->LocalPosition() : Vector3{}; },
              [h](const Vector3& v) {
                  if (h) h->SetLocalPosition(v);
              },
              inEnd, inDuration, inObject->Id());
}

std::shared_ptr<ValueTween<float>> Tweens::LocalMoveX(SceneObject* inObject, float inEnd, float inDuration) {
    auto h = Hold(inObject);
    return To([h] { return h ? h->LocalPosition().X : 0.f; },
              [h](const float& x) {
                  if (!h) return;
                  Vector3 p = h->LocalPosition();
                  p.X = x;
                  h->SetLocalPosition(p);
              },
              inEnd, inDuration, inObject->Id());
}

std::shared_ptr<ValueTween<float>> Tweens::LocalMoveY(SceneObject* inObject, float inEnd, float inDuration) {
    auto h = Hold(inObject);
    return To([h] { return h ? h->LocalPosition().Y : 0.f; },
              [h](const float& y) {
                  if (!h) return;
                  Vector3 p = h->LocalPosition();
                  p.Y = y;
                  h->SetLocalPosition(p);
              },
              inEnd, inDuration, inObject->Id());
}

std::shared_ptr<ValueTween<float>> Tweens::Rotate(SceneObject* inObject, float inEndDegrees, float inDuration,
                                                  ERotateMode inMode) {
    auto h = Hold(inObject);
    // Built directly because To takes no end rule. The shortest mode passes ShortestEnd, which
    // needs the start angle; other modes pass an empty rule.
    return Started(std::make_shared<ValueTween<float>>([h] { return h ? h->Rotation() : 0.f; },
                                                       [h](const float& d) {
                                                           if (h) h->SetRotation(d);
                                                       },
                                                       inEndDegrees, inDuration, inObject->Id(),
                                                       inMode == ERotateMode::Shortest
                                                           ? ValueTween<float>::EndRule(ShortestEnd)
                                                           : ValueTween<float>::EndRule{}));
}

std::shared_ptr<ValueTween<float>> Tweens::LocalRotate(SceneObject* inObject, float inEndDegrees,
                                                       float inDuration, ERotateMode inMode) {
    auto h = Hold(inObject);
    return Started(std::make_shared<ValueTween<float>>([h] { return h ? h->LocalRotation() : 0.f; },
                                                       [h](const float& d) {
                                                           if (h) h->SetLocalRotation(d);
                                                       },
                                                       inEndDegrees, inDuration, inObject->Id(),
                                                       inMode == ERotateMode::Shortest
                                                           ? ValueTween<float>::EndRule(ShortestEnd)
                                                           : ValueTween<float>::EndRule{}));
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Scale(SceneObject* inObject, Vector3 inEnd, float inDuration) {
    auto h = Hold(inObject);
    return To(
        [h] {
            return h ? h->LocalScale() : Vector3{1, 1, 1};
        },
        [h](const Vector3& v) {
            if (h) h->SetLocalScale(v);
        },
        inEnd, inDuration, inObject->Id());
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Scale(SceneObject* inObject, float inEnd, float inDuration) {
    auto h = Hold(inObject);
    return Started(std::make_shared<ValueTween<Vector3>>(
        [h] {
            return h ? h->LocalScale() : Vector3{1, 1, 1};
        },
        [h](const Vector3& v) {
            if (h) h->SetLocalScale(v);
        },
        Vector3{inEnd, inEnd, 0}, inDuration, inObject->Id(),
        [](const Vector3& inFrom, const Vector3& inTo) {
            // The end's Z of 0 is only a filler; the start's Z is put in its place. Scaling {1, 1,
            // 3} to 2 ends at {2, 2, 3}.
            return Vector3{inTo.X, inTo.Y, inFrom.Z};
        }));
}

std::shared_ptr<PathTween> Tweens::Path(SceneObject* inObject, std::vector<Vector3> inPoints,
                                        float inDuration, EPathType inType) {
    auto h = Hold(inObject);
    return Started(std::make_shared<PathTween>([h] { return h ? h->Position() : Vector3{}; },
                                               [h](const Vector3& v) {
                                                   if (h) h->SetPosition(v);
                                               },
                                               std::move(inPoints), inDuration, inType, inObject->Id()));
}

std::shared_ptr<PathTween> Tweens::LocalPath(SceneObject* inObject, std::vector<Vector3> inPoints,
                                             float inDuration, EPathType inType) {
    auto h = Hold(inObject);
    return Started(std::make_shared<PathTween>([h] { return h ? h->LocalPosition() : Vector3{}; },
                                               [h](const Vector3& v) {
                                                   if (h) h->SetLocalPosition(v);
                                               },
                                               std::move(inPoints), inDuration, inType, inObject->Id()));
}

// Works on the local position, so the stored origin does not fight a parent that moves during the
// shake.
std::shared_ptr<ShakeTween> Tweens::ShakePosition(SceneObject* inObject, float inDuration, Vector3 inStrength,
                                                  int inVibrato, float inRandomness, bool inFadeOut) {
    auto h = Hold(inObject);
    return Started(std::make_shared<ShakeTween>([h] { return h ? h->LocalPosition() : Vector3{}; },
                                                [h](const Vector3& v) {
                                                    if (h) h->SetLocalPosition(v);
                                                },
                                                inDuration, inStrength, inVibrato, inRandomness, inFadeOut,
                                                inObject->Id()));
}

std::shared_ptr<Sequence> Tweens::MakeSequence() {
    // Registered while still empty: a sequence of zero length completes at its first rendered
    // step, so its items should be added before the next animate pass.
    return Started(std::make_shared<Sequence>());
}

std::shared_ptr<Tween> Tweens::DelayedCall(float inSeconds, Tween::Callback inCallback, bool inUnscaled) {
    auto tween = std::make_shared<IntervalTween>(inSeconds);
    // The call hangs on completion, so killing the tween without completing it drops the call.
    tween->SetUnscaled(inUnscaled).OnComplete(std::move(inCallback));
    return Started(std::shared_ptr<Tween>(tween));
}

int Tweens::Kill(ObjectId inTarget, bool inComplete) {
    int killed = 0;
    // A copy of the list, so callbacks that add tweens during the kills do not disturb the loop;
    // tweens they add are not killed.
    auto tweens = TweenSystem::Get().All();
    for (auto& tween : tweens) {
        // Children of a sequence are skipped, as their sequence drives them, and an empty id
        // matches nothing, not even tweens without a target.
        if (!tween->IsActive() || tween->InSequence() || !(tween->Target() == inTarget) || inTarget.IsNone())
            continue;
        tween->Kill(inComplete);
        ++killed;
    }
    return killed;
}

int Tweens::KillAll(bool inComplete) {
    int killed = 0;
    auto tweens = TweenSystem::Get().All();
    for (auto& tween : tweens) {
        if (!tween->IsActive() || tween->InSequence()) continue;
        tween->Kill(inComplete);
        ++killed;
    }
    return killed;
}

bool Tweens::IsTweening(ObjectId inTarget) {
    if (inTarget.IsNone()) return false;
    auto& all = TweenSystem::Get().All();
    return std::any_of(all.begin(), all.end(), [&](const auto& t) {
        return t->IsActive() && !t->InSequence() && t->Target() == inTarget;
    });
}

// A sequence counts as one, whatever number of children it holds.
std::size_t Tweens::ActiveCount() {
    auto& all = TweenSystem::Get().All();
    return static_cast<std::size_t>(std::count_if(
        all.begin(), all.end(), [](const auto& t) { return t->IsActive() && !t->InSequence(); }));
}

}  // namespace dv
