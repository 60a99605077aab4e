#pragma once
// Animators: named states on layers, each playing a clip of some length (sprite
// frames, transform and colour curves, events at times), with triggers that
// move between states. Clips and controllers are plain data that templates
// build. Stepped by the frame loop in the tweens-and-animators stage.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dv {

struct Sprite;

/// A value at a time of a clip (seconds from its start).
template <class T>
struct Keyframe {
    float Time = 0;
    T Value{};
};

/// A call, at a time of a clip, to a named handler of the animator's object.
struct AnimationEvent {
    float Time = 0;
    std::string FunctionName;
};

/// What a state plays.
struct AnimationClip {
    AnimationClip() = default;
    AnimationClip(std::string inName, float inLength, bool inLoop = false)
        : Name(std::move(inName)), Length(inLength), Loop(inLoop) {}

    std::string Name;
    float Length = 1;
    bool Loop = false;
    std::vector<AnimationEvent> Events;
    /// Pictures shown one after another, evenly over the length.
    std::vector<std::shared_ptr<const Sprite>> SpriteFrames;
    /// Curves of the object's local position, local scale, rotation (degrees) and sprite tint.
    std::vector<Keyframe<Vector3>> PositionCurve;
    std::vector<Keyframe<Vector3>> ScaleCurve;
    std::vector<Keyframe<float>> RotationCurve;
    std::vector<Keyframe<Color>> ColorCurve;
};

/// A move from one state to another: on a trigger, or when the state reaches an exit time.
struct AnimatorTransition {
    /// "" means from any state of the layer.
    std::string From;
    std::string To;
    /// "" means at ExitTime (normalised) without a trigger.
    std::string Trigger;
    float ExitTime = 1;
    int Layer = 0;
};

/// States and transitions of a kind of character; shared by every animator that plays them.
struct AnimatorController {
    struct StateDef {
        std::string Name;
        AnimationClip Clip;
        int Layer = 0;
        /// Multiplies the animator's speed for this state.
        float Speed = 1;
    };
    std::string Name;
    /// The first state of each layer is where the layer starts.
    std::vector<StateDef> States;
    std::vector<AnimatorTransition> Transitions;

    /// Every clip of the controller, in state order.
    std::vector<const AnimationClip*> Clips() const;
};

/// What a layer is playing now.
struct AnimatorStateInfo {
    int ShortNameHash = 0;
    float NormalizedTime = 0;  ///< 0 at the start, 1 at the end of the first play; grows past 1 when looping
    float Length = 0;
    bool Loop = false;
};

/// A component that handles animation events by name (the way a character
/// answers the hit moment of its swing).
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    /// True when the handler of this name exists and ran.
    virtual bool OnAnimationEvent(std::string_view inFunctionName) = 0;
};

/// Plays states on layers.
class Animator : public Component {
public:
    /// The hash the animator keys states by.
    static int StringToHash(std::string_view inName);

    /// Uses a controller's states and transitions; every layer goes to its first state.
    void SetController(std::shared_ptr<const AnimatorController> inController);
    /// The controller in use (one of the animator's own once states were added directly).
    const AnimatorController* Controller() const { return _controller.get(); }
    /// Adds (or replaces) a state on a layer.
    void AddState(std::string inName, AnimationClip inClip, int inLayer = 0);
    void AddTransition(AnimatorTransition inTransition);
    bool HasState(int inHash, int inLayer = 0) const;
    /// Plays a state from a normalised time; an unknown state is logged and ignored.
    void Play(std::string_view inName, int inLayer = 0, float inNormalizedTime = 0);
    void Play(int inHash, int inLayer = 0, float inNormalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int inLayer) const;
    /// Advances every layer by seconds (0 shows a change at once); the frame loop calls it with the frame's
    /// delta.
    void Advance(float inDeltaTime);
    /// Puts every layer back to its first state at time 0, triggers cleared.
    void Rebind();
    /// Arms a trigger; it stays armed until a transition uses it or it is reset.
    void SetTrigger(std::string_view inName);
    void ResetTrigger(std::string_view inName);
    bool IsTriggerSet(std::string_view inName) const;
    /// Runs a handler for an animation event name before the object's receivers are asked.
    void SetEventHandler(std::string inFunctionName, std::function<void()> inHandler);
    /// The sprite tint the colour curve gives now (white without one).
    Color CurrentColor() const { return _color; }

    float Speed = 1;
    /// Steps on unscaled time instead of game time.
    bool UnscaledTime = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::string Name;
        // Shared, so a step holds on to it cheaply while a handler may replace the state.
        std::shared_ptr<const AnimationClip> Clip;
        float Speed = 1;
    };
    struct Layer {
        std::unordered_map<int, State> States;
        int Default = 0;
        int Current = 0;
        // The state of Current, or null while it has none (states live in map nodes, which stay put).
        const State* Playing = nullptr;
        float Time = 0;
        bool FireAtStart = false;  // events exactly at the play time fire on the next advance
        std::uint64_t PlaySerial = 0;
    };
    Layer& LayerAt(int inLayer);
    static void SetCurrent(Layer& ioLayer, int inHash);
    AnimatorController& OwnController();
    void BuildLayers();
    void FireEvents(Layer& ioLayer, const AnimationClip& inClip, float inFrom, float inTo,
                    bool inIncludeFrom);
    void FireEvent(const std::string& inFunctionName);
    void Sample(const AnimationClip& inClip, float inLocalTime);
    bool TakeTransition(int inLayerIndex, Layer& ioLayer);

    std::shared_ptr<const AnimatorController> _controller;
    std::shared_ptr<AnimatorController> _own;  // set while the controller is the animator's own
    struct TransitionKey {
        bool AnyFrom;
        int From;
        int To;
    };
    std::vector<Layer> _layers;
    std::vector<TransitionKey> _transitionKeys;  // the controller's transitions by state hash
    bool _exitTransitions = false;               // one of them needs no trigger
    std::map<std::string, bool, std::less<>> _triggers;
    int _armedTriggers = 0;  // triggers set to true: none armed, no lookups
    std::map<std::string, std::function<void()>, std::less<>> _handlers;
    Color _color = Color::White();
    std::uint64_t _playSerial = 0;
};

}  // namespace dv
