#pragma once
// The reward box that a dig swing sometimes reveals at a shaft. Tapping it
// plays its "Open" clip, whose events hand the reward out (PlayRewards) and put
// the box away (EndRewards). One box shows in the whole mine at a time, from its
// showing until its reward is paid, and each box pays once the reward it showed.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "game/common/BigNumber.h"

namespace dv {
class Text;
}

namespace deepvein {

class WorldTapArea;

/// A shaft's reward box.
class TrasureBoxEffect : public dv::Component, public dv::IAnimationEventReceiver {
public:
    using RewardCallback = std::function<void(const BigNumber&)>;

    // --- template -----------------------------------------------------------
    /// The box's animator, with "Idle" and "Open" (events PlayRewards, then EndRewards).
    dv::Handle<dv::Animator> _animator;
    /// The tap on the box.
    dv::Handle<WorldTapArea> _button;
    /// The reward as text.
    dv::Handle<dv::Text> _txtReward;

    /// Shows the box with a reward and the call that pays it.
    void Initialize(RewardCallback inCallback, BigNumber inReward);
    /// The tap: the box opens, once.
    void Open();
    /// Called by "Open": pays the reward.
    void PlayRewards();
    /// Called at the end of "Open": hides the box.
    void EndRewards();
    /// Whether the box waits for its tap.
    bool IsWaiting() const { return _waiting; }
    /// Tapped and not yet paid: no box shows in the mine until the reward is paid, once.
    bool IsOpening() const { return _opening; }
    const BigNumber& Reward() const { return _reward; }
    bool OnAnimationEvent(std::string_view inFunctionName) override;

    /// The box's clips: a bobbing "Idle" and an "Open" of inOpenLength seconds whose reward
    /// moment comes at 40 % and its end at the last frame.
    static std::shared_ptr<const dv::AnimatorController> MakeController(float inOpenLength = 0.9f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    RewardCallback _callback;
    BigNumber _reward;
    bool _waiting = false;
    bool _opening = false;
    bool _paid = false;
};

}  // namespace deepvein
