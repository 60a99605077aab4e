#pragma once
// Animators: named states, each playing a clip of some length, on layers.
// Stepped by the frame loop in the tweens-and-animators stage.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace dv {

/// A clip as a state plays it.
struct AnimationClip {
    std::string Name;
    float Length = 1;
    bool Loop = false;
};

/// What a layer is playing now.
struct AnimatorStateInfo {
    int ShortNameHash = 0;
    float NormalizedTime = 0;  ///< 0 at the start, 1 at the end of the first play; grows past 1 when looping
    float Length = 0;
    bool Loop = false;
};

/// Plays states on layers.
class Animator : public Component {
public:
    /// The hash the animator keys states by.
    static int StringToHash(std::string_view inName);

    /// Adds (or replaces) a state on a layer.
    void AddState(std::string inName, AnimationClip inClip, int inLayer = 0);
    bool HasState(int inHash, int inLayer = 0) const;
    /// Plays a state from a normalised time; an unknown state is logged and ignored.
    void Play(std::string_view inName, int inLayer = 0, float inNormalizedTime = 0);
    void Play(int inHash, int inLayer = 0, float inNormalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int inLayer) const;
    /// Advances every layer; the frame loop calls it with the frame's delta.
    void Advance(float inDeltaTime);

    float Speed = 1;
    /// Steps on unscaled time instead of game time.
    bool UnscaledTime = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::string Name;
        AnimationClip Clip;
    };
    struct Layer {
        std::unordered_map<int, State> States;
        int Current = 0;
        float Time = 0;
    };
    Layer& LayerAt(int inLayer);
    std::vector<Layer> _layers;
};

}  // namespace dv
