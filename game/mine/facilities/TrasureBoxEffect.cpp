#include "game/mine/facilities/TrasureBoxEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/assets/MineArt.h"
#include "game/mine/facilities/Shaft.h"
#include "game/mine/facilities/WorldTapArea.h"
#include "game/sound/SoundHelper.h"

namespace deepvein {

void TrasureBoxEffect::Awake() {
    dv::Handle<TrasureBoxEffect> self(this);
    if (WorldTapArea* tap = _button.Get())
        tap->OnClick.Add([self] {
            if (TrasureBoxEffect* box = self.Get()) box->Open();
        });
}

void TrasureBoxEffect::OnDestroy() {
    // A box tapped and not yet paid (a scene change in the middle of "Open") still pays; a box
    // that goes with its shaft leaves the mine free for the next one.
    if (_opening && !_paid) PlayRewards();
    if (_waiting) Shaft::SetRewardBox(false);
}

void TrasureBoxEffect::Initialize(RewardCallback inCallback, BigNumber inReward) {
    // A box showing or opening keeps the reward it showed until it is paid and put away.
    if (_waiting || _opening) return;
    _callback = std::move(inCallback);
    _reward = std::move(inReward);
    _waiting = true;
    _paid = false;
    Owner()->SetActive(true);
    if (WorldTapArea* tap = _button.Get()) tap->SetEnabled(true);
    if (dv::Text* text = _txtReward.Get()) {
        text->Content = _reward.ToString();
        text->Owner()->SetActive(true);
    }
    if (dv::Animator* animator = _animator.Get()) animator->Play("Idle");
    Shaft::SetRewardBox(true);
}

void TrasureBoxEffect::Open() {
    if (!_waiting) return;
    _waiting = false;
    // The mine counts the box as showing until EndRewards: a swing during "Open" must not
    // show a new one over the reward not yet paid.
    _opening = true;
    if (WorldTapArea* tap = _button.Get()) tap->SetEnabled(false);
    if (SoundHelper* sound = SoundHelper::Instance()) sound->BoxOpen();
    if (dv::Animator* animator = _animator.Get()) {
        animator->Play("Open");
        animator->Advance(0);
    } else {
        PlayRewards();
        EndRewards();
    }
}

void TrasureBoxEffect::PlayRewards() {
    if (_paid) return;
    _paid = true;
    if (dv::Text* text = _txtReward.Get()) text->Owner()->SetActive(false);
    if (_callback) _callback(_reward);
    // Paid: the mine may show the next box, this shaft's too, while the clip plays out.
    if (_opening) {
        _opening = false;
        Shaft::SetRewardBox(false);
    }
}

void TrasureBoxEffect::EndRewards() {
    // The end of an old clip never puts away a box shown since.
    if (_waiting) return;
    if (_opening) PlayRewards();
    if (dv::Animator* animator = _animator.Get()) animator->Play("Idle");
    Owner()->SetActive(false);
}

bool TrasureBoxEffect::OnAnimationEvent(std::string_view inFunctionName) {
    if (inFunctionName == "PlayRewards")
        PlayRewards();
    else if (inFunctionName == "EndRewards")
        EndRewards();
    else
        return false;
    return true;
}

std::shared_ptr<const dv::AnimatorController> TrasureBoxEffect::MakeController(float inOpenLength) {
    auto controller = std::make_shared<dv::AnimatorController>();
    controller->Name = "TreasureBox";
    dv::AnimationClip idle("Idle", 1.2f, true);
    idle.SpriteFrames = {MineArt::TreasureBox(false)};
    idle.PositionCurve = {{0, {0, 0, 0}}, {0.6f, {0, 6, 0}}, {1.2f, {0, 0, 0}}};
    dv::AnimationClip open("Open", inOpenLength, false);
    open.SpriteFrames = {MineArt::TreasureBox(false), MineArt::TreasureBox(true), MineArt::TreasureBox(true)};
    open.ScaleCurve = {{0, {1, 1, 1}},
                       {0.15f * inOpenLength, {1.25f, 0.8f, 1}},
                       {0.35f * inOpenLength, {0.9f, 1.2f, 1}},
                       {0.5f * inOpenLength, {1.1f, 1.1f, 1}},
                       {inOpenLength, {1, 1, 1}}};
    open.Events = {{0.4f * inOpenLength, "PlayRewards"}, {inOpenLength, "EndRewards"}};
    controller->States = {{"Idle", idle, 0, 1}, {"Open", open, 0, 1}};
    return controller;
}

}  // namespace deepvein
