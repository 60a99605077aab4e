#pragma once
// Tweens: values driven from a start to an end over time. A tween plays as
// soon as it is made and is stepped by the frame loop in the tweens-and-
// animators stage, on game time or on unscaled time. Tweens of scene objects
// keep the object's id, never a pointer: once the object is destroyed the
// tween ends quietly at its next step, without its callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace dv {

class SceneObject;
class Sequence;

/// How a looping tween starts its next loop.
enum class ELoopType : std::uint8_t {
    Restart,  ///< from the start again
    Yoyo,     ///< backwards, then forwards again
};

/// How a rotation tween reaches its end angle.
enum class ERotateMode : std::uint8_t {
    Shortest,  ///< the short way round to the end angle
    Beyond,    ///< through every degree between start and end, so 720 turns twice
};

/// How a path tween joins its points.
enum class EPathType : std::uint8_t { Linear, CatmullRom };

/// Base of every tween. Held by shared pointer; the tween system keeps playing
/// tweens alive, so dropping the pointer does not stop one.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings, chainable ------------------------------------------------
    Tween& SetEase(EEase inEase, float inOvershoot = DEFAULT_OVERSHOOT);
    /// Seconds to wait before the tween starts (and reads its start values).
    Tween& SetDelay(float inSeconds);
    /// Number of plays; -1 loops for ever.
    Tween& SetLoops(int inCount, ELoopType inType = ELoopType::Restart);
    /// Steps on unscaled frame time instead of game time.
    Tween& SetUnscaled(bool inUnscaled = true);
    /// The end value is an offset from the start value.
    Tween& SetRelative(bool inRelative = true);
    /// The object the tween belongs to: its destruction ends the tween, and kills by target find it.
    Tween& SetTarget(ObjectId inTarget);
    /// Whether the tween is dropped when it completes (the default); otherwise it waits, paused, for a
    /// rewind.
    Tween& SetAutoKill(bool inAutoKill);
    Tween& OnStart(Callback inCallback);
    Tween& OnUpdate(Callback inCallback);
    Tween& OnComplete(Callback inCallback);
    /// Runs when the tween is killed or dropped after completing.
    Tween& OnKill(Callback inCallback);

    // --- control ------------------------------------------------------------
    /// Stops the tween for good; with inComplete it first jumps to its end and completes.
    void Kill(bool inComplete = false);
    /// Jumps to the end of the last loop and completes.
    void Complete();
    /// Back to the start values, paused.
    void Rewind();
    /// Back to the start and playing.
    void Restart();
    void Pause() { _playing = false; }
    void Play() { _playing = true; }
    /// Moves to a time (delay excluded, loops included).
    void Goto(float inSeconds, bool inAndPlay = false);

    // --- state --------------------------------------------------------------
    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return _playing && !_killed; }
    bool IsComplete() const { return _complete; }
    /// Length of one loop.
    float Duration() const { return _duration; }
    /// Length of all loops, delay excluded; a negative value for endless loops.
    float FullDuration() const;
    /// Time played since the start, delay excluded.
    float Elapsed() const;
    /// Loops finished so far.
    int CompletedLoops() const;
    EEase Ease() const { return _ease; }
    float Delay() const { return _delay; }
    bool Unscaled() const { return _unscaled; }
    ObjectId Target() const { return _target; }
    bool InSequence() const { return _sequence != nullptr; }

protected:
    explicit Tween(float inDuration);
    /// Reads the start values, once, when the delay has passed.
    virtual void Begin() {}
    /// Shows the state at eased progress inEased (overshoots past 0..1 with back and elastic eases).
    virtual void Apply(float inEased) = 0;
    /// Called on a rewind after Apply(0): put the object back where Begin found it.
    virtual void Reset() {}
    /// Whether everything this tween writes to still exists.
    virtual bool TargetAlive() const;
    void SetDuration(float inDuration) { _duration = inDuration; }
    bool IsRelative() const { return _relative; }

private:
    friend class Sequence;
    friend class TweenSystem;

    // Advances by a frame; false once the tween should leave the system.
    bool Step(float inDeltaTime);
    // Shows the tween at a position (delay included) and runs the callbacks that passes.
    void Render(float inPosition);
    void Finish();
    float SpanWithDelay() const;

    float _duration = 0;
    float _delay = 0;
    float _position = 0;  // delay included
    float _overshoot = DEFAULT_OVERSHOOT;
    int _loops = 1;
    int _lastLoop = 0;
    EEase _ease = EEase::OutQuad;
    ELoopType _loopType = ELoopType::Restart;
    ObjectId _target;
    bool _hasTarget = false;
    bool _unscaled = false;
    bool _relative = false;
    bool _autoKill = true;
    bool _playing = true;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    Sequence* _sequence = nullptr;
    Callback _onStart, _onUpdate, _onComplete, _onKill;
};

/// Tween of any value with a getter and a setter (float, Vector3 or Color).
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    /// Turns the start and the asked end into the end to reach (rotation modes use it).
    using EndRule = std::function<T(const T& inFrom, const T& inEnd)>;

    ValueTween(Getter inGetter, Setter inSetter, T inEnd, float inDuration, ObjectId inTarget = {},
               EndRule inEndRule = {})
        : Tween(inDuration),
          _getter(std::move(inGetter)),
          _setter(std::move(inSetter)),
          _end(inEnd),
          _endRule(std::move(inEndRule)) {
        if (!inTarget.IsNone()) SetTarget(inTarget);
    }
    /// Starts from this value instead of the value found when the tween starts.
    ValueTween& SetFrom(T inFrom) {
        _from = inFrom;
        _hasFrom = true;
        return *this;
    }
    T StartValue() const { return _from; }
    T EndValue() const { return _to; }

protected:
    void Begin() override {
        if (!_hasFrom) _from = _getter();
        _to = _end;
        if constexpr (requires(T a) { a + a; }) {
            if (IsRelative()) _to = _from + _end;
        }
        if (_endRule) _to = _endRule(_from, _to);
    }
    void Apply(float inEased) override { _setter(LerpUnclamped(_from, _to, inEased)); }

private:
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Color LerpUnclamped(Color a, Color b, float t) {
        return {LerpUnclamped(a.R, b.R, t), LerpUnclamped(a.G, b.G, t), LerpUnclamped(a.B, b.B, t),
                LerpUnclamped(a.A, b.A, t)};
    }

    Getter _getter;
    Setter _setter;
    T _end;
    T _from{};
    T _to{};
    EndRule _endRule;
    bool _hasFrom = false;
};

/// Moves along points from where the object is when the tween starts, at an even speed.
class PathTween final : public Tween {
public:
    /// Catmull-Rom paths are sampled with this many points per segment.
    static constexpr int POINTS_PER_SEGMENT = 10;

    PathTween(std::function<Vector3()> inGetter, std::function<void(const Vector3&)> inSetter,
              std::vector<Vector3> inPoints, float inDuration, EPathType inType, ObjectId inTarget = {});
    /// The sampled path (start point included) once the tween has started.
    const std::vector<Vector3>& Samples() const { return _samples; }
    /// The point of a path at a fraction of its length.
    static Vector3 PointAt(const std::vector<Vector3>& inSamples, const std::vector<float>& inLengths,
                           float inFraction);
    /// Samples a path through the points (POINTS_PER_SEGMENT per segment for Catmull-Rom).
    static std::vector<Vector3> Sample(const std::vector<Vector3>& inPoints, EPathType inType);

protected:
    void Begin() override;
    void Apply(float inEased) override;

private:
    std::function<Vector3()> _getter;
    std::function<void(const Vector3&)> _setter;
    std::vector<Vector3> _points;
    EPathType _type;
    std::vector<Vector3> _samples;
    std::vector<float> _lengths;  // cumulative, one per sample
};

/// Shakes a position about where it was, ending back there.
class ShakeTween final : public Tween {
public:
    ShakeTween(std::function<Vector3()> inGetter, std::function<void(const Vector3&)> inSetter,
               float inDuration, Vector3 inStrength, int inVibrato, float inRandomness, bool inFadeOut,
               ObjectId inTarget = {});

protected:
    void Begin() override;
    void Apply(float inEased) override;

private:
    std::function<Vector3()> _getter;
    std::function<void(const Vector3&)> _setter;
    Vector3 _strength;
    int _vibrato;
    float _randomness;
    bool _fadeOut;
    Vector3 _origin;
    std::vector<Vector3> _offsets;  // key offsets, the last one zero
};

/// A tween that only takes time: delays and timed callbacks.
class IntervalTween final : public Tween {
public:
    explicit IntervalTween(float inDuration) : Tween(inDuration) { SetEase(EEase::Linear); }

protected:
    void Apply(float /*inEased*/) override {}
};

/// Tweens placed on one timeline and played as one. The tweens placed in it
/// stop playing on their own; the sequence drives them.
class Sequence final : public Tween {
public:
    Sequence();
    /// Places a tween after everything placed so far.
    Sequence& Append(const std::shared_ptr<Tween>& inTween);
    /// Places a tween at the start of the last appended or joined one.
    Sequence& Join(const std::shared_ptr<Tween>& inTween);
    /// Places a tween at a time.
    Sequence& Insert(float inAtSeconds, const std::shared_ptr<Tween>& inTween);
    /// Extends the end by a pause.
    Sequence& AppendInterval(float inSeconds);
    /// Moves everything placed so far later by a pause.
    Sequence& PrependInterval(float inSeconds);
    Sequence& AppendCallback(Callback inCallback);
    Sequence& InsertCallback(float inAtSeconds, Callback inCallback);

protected:
    void Apply(float inEased) override;
    void Reset() override;
    bool TargetAlive() const override;

private:
    struct Item {
        float Start = 0;
        std::shared_ptr<Tween> Child;  // null for a callback
        Callback Call;
        bool Done = false;
    };
    void Place(float inStart, const std::shared_ptr<Tween>& inTween);
    void Extend(float inEnd);

    std::vector<Item> _items;  // sorted by start, placing order within a start
    float _lastStart = 0;
    float _lastTime = -1;  // last time shown, seconds within the loop
};

/// Makes tweens and finds them again. Every tween made here plays at once.
class Tweens {
public:
    /// Any value through a getter and a setter; inTarget, when given, ends it with its object.
    static std::shared_ptr<ValueTween<float>> To(std::function<float()> inGetter,
                                                 std::function<void(const float&)> inSetter, float inEnd,
                                                 float inDuration, ObjectId inTarget = {});
    static std::shared_ptr<ValueTween<Vector3>> To(std::function<Vector3()> inGetter,
                                                   std::function<void(const Vector3&)> inSetter,
                                                   Vector3 inEnd, float inDuration, ObjectId inTarget = {});
    static std::shared_ptr<ValueTween<Color>> To(std::function<Color()> inGetter,
                                                 std::function<void(const Color&)> inSetter, Color inEnd,
                                                 float inDuration, ObjectId inTarget = {});
    /// An alpha (0..1) through a getter and a setter, for anything that can fade.
    static std::shared_ptr<ValueTween<float>> Fade(std::function<float()> inGetter,
                                                   std::function<void(const float&)> inSetter, float inEnd,
                                                   float inDuration, ObjectId inTarget = {});

    /// World position.
    static std::shared_ptr<ValueTween<Vector3>> Move(SceneObject* inObject, Vector3 inEnd, float inDuration);
    static std::shared_ptr<ValueTween<float>> MoveX(SceneObject* inObject, float inEnd, float inDuration);
    static std::shared_ptr<ValueTween<float>> MoveY(SceneObject* inObject, float inEnd, float inDuration);
    static std::shared_ptr<ValueTween<Vector3>> LocalMove(SceneObject* inObject, Vector3 inEnd,
                                                          float inDuration);
    static std::shared_ptr<ValueTween<float>> LocalMoveX(SceneObject* inObject, float inEnd,
                                                         float inDuration);
    static std::shared_ptr<ValueTween<float>> LocalMoveY(SceneObject* inObject, float inEnd,
                                                         float inDuration);
    /// Rotation about z in degrees, world or local.
    static std::shared_ptr<ValueTween<float>> Rotate(SceneObject* inObject, float inEndDegrees,
                                                     float inDuration,
                                                     ERotateMode inMode = ERotateMode::Shortest);
    static std::shared_ptr<ValueTween<float>> LocalRotate(SceneObject* inObject, float inEndDegrees,
                                                          float inDuration,
                                                          ERotateMode inMode = ERotateMode::Shortest);
    /// Local scale, to a vector or evenly on x and y (z kept).
    static std::shared_ptr<ValueTween<Vector3>> Scale(SceneObject* inObject, Vector3 inEnd, float inDuration);
    static std::shared_ptr<ValueTween<Vector3>> Scale(SceneObject* inObject, float inEnd, float inDuration);
    /// World or local position along points, from where the object is at the start.
    static std::shared_ptr<PathTween> Path(SceneObject* inObject, std::vector<Vector3> inPoints,
                                           float inDuration, EPathType inType = EPathType::CatmullRom);
    static std::shared_ptr<PathTween> LocalPath(SceneObject* inObject, std::vector<Vector3> inPoints,
                                                float inDuration, EPathType inType = EPathType::CatmullRom);
    /// Shakes the local position: inVibrato shakes per second, inRandomness in degrees (0..180).
    static std::shared_ptr<ShakeTween> ShakePosition(SceneObject* inObject, float inDuration,
                                                     Vector3 inStrength, int inVibrato = 10,
                                                     float inRandomness = 90, bool inFadeOut = true);
    /// An empty sequence to fill.
    static std::shared_ptr<Sequence> MakeSequence();
    /// Runs a callback after some seconds.
    static std::shared_ptr<Tween> DelayedCall(float inSeconds, Tween::Callback inCallback,
                                              bool inUnscaled = false);

    /// Kills every tween of the target; returns how many.
    static int Kill(ObjectId inTarget, bool inComplete = false);
    static int KillAll(bool inComplete = false);
    /// Playing or paused tweens of the target, sequences' own tweens excluded.
    static bool IsTweening(ObjectId inTarget);
    /// Tweens held by the system.
    static std::size_t ActiveCount();

    /// Hands a tween made elsewhere to the system, which plays it.
    static void Adopt(const std::shared_ptr<Tween>& inTween);
};

}  // namespace dv
