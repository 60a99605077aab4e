#pragma once
// One shaft of the column: open (miners dig at its rock face) or closed (a
// placeholder below the last open shaft, with the buy button on the next one).
#include <memory>
#include <vector>

#include "game/mine/facilities/BaseFacility.h"

namespace deepvein {

class DustEffect;
class JiggleEffect;
class RockBreak;
class RockHitEffect;
class TrasureBoxEffect;

/// A shaft.
class Shaft : public BaseFacility {
public:
    /// Chance in percent that a swing reveals the reward box.
    static constexpr int _rewardProbability = 25;
    /// A reward box is showing somewhere in the mine: the running engine's, none in a new one.
    static bool IsRewardBox();
    /// Marks a reward box as showing or gone.
    static void SetRewardBox(bool inShowing);

    // --- template -----------------------------------------------------------
    dv::Handle<dv::SceneObject> _rtShaftOpen;
    dv::Handle<dv::SceneObject> _rtShaftClose;
    dv::Handle<dv::Text> _txtShaftNumber;
    /// The buy-next-shaft button and its greyed twin; both try to buy.
    dv::Handle<dv::Button> _btnNewShaft;
    dv::Handle<dv::Button> _btnNewShaftDisable;
    dv::Handle<dv::Text> _txtNewShaftGold;
    dv::Handle<dv::Text> _txtNewShaftGoldDisable;
    dv::Handle<TrasureBoxEffect> _trasureBoxEffect;
    dv::Handle<RockBreak> _targetRockBreak;
    /// The stone that jiggles under each hit.
    dv::Handle<JiggleEffect> _targetStone;
    dv::Handle<RockHitEffect> _targetRockHitEffect;
    dv::Handle<dv::ParticleSystem> _dustEffect;
    /// The rock around the room, tinted darker the deeper the shaft.
    std::vector<dv::Handle<dv::SpriteRenderer>> _strata;

    void Initialize(FacilityPtr inData, dv::Vector3 inPosition) override;
    void SyncData(FacilityPtr inData) override;
    void UpdateShaftVisuals() override;
    void CreateNewMiner() override { AddMiner(0); }
    void RemoveLastMiner() override;
    /// The base effect, then a hit on the rock and the reward-box chance.
    void PlayEffect() override;

    /// Creates one shaft miner; with a foreman the idle crew is sent, later ones after a wait.
    void AddMiner(int inIndex) override;
    /// Number, next-shaft price and which shaft shows the buy button.
    void SetShaftUI();
    /// Either buy button: pays the next shaft and has the manager open it.
    void AddShaft();
    /// Shows the reward box, one in the whole mine at a time, by chance.
    void CheckForReward();
    /// The box was opened: coins fly and the player gets the reward.
    void OnRewardCount(const BigNumber& inReward);
    /// The camera shake's partner: dust at this shaft.
    void PlayNewShaftEffect();
    dv::Vector3 GetLocalPosition() const;
    /// The step of the next shaft to buy as this shaft last saw it (-1 before SetShaftUI).
    int NextStep() const { return _nextStep; }
    /// Whether the buy button (or its twin) is up on this shaft.
    bool ShowsBuyButton() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DecideBuyButtons(const BigNumber& inGold);

    BigNumber _prevShaftGold{-1};
    int _nextStep = -1;
    dv::RoutineHandle _rockHit;
};

}  // namespace deepvein
