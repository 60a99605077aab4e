/*
 * Runs one mine shaft, either open and worked by a crew or closed and offering itself for sale.
 * SyncData fills the crew through SyncCrew, which makes miners by way of AddMiner. SetShaftUI
 * works out whether this shaft carries the buy buttons, and Update then swaps the payable button
 * and its twin as the gold changes. PlayEffect shows a dig hit and draws for a treasure box, whose
 * gold comes back through OnRewardCount. The flag for a showing box is shared by all shafts of the
 * engine.
 */
#include "game/mine/facilities/Shaft.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/assets/MineArt.h"
#include "game/mine/effects/EffectManager.h"
#include "game/mine/effects/JiggleEffect.h"
#include "game/mine/effects/RockBreak.h"
#include "game/mine/effects/RockHitEffect.h"
#include "game/mine/facilities/ShaftManager.h"
#include "game/mine/facilities/TrasureBoxEffect.h"
#include "game/mine/foreman/ForemanUI.h"
#include "game/mine/miners/ShaftMiner.h"
#include "game/mine/trip/TripRules.h"
#include "game/server/GSDatas.h"
#include "game/sound/SoundHelper.h"

namespace deepvein {
namespace {
// Switches the whole object that carries the component; an empty handle is skipped, so a template
// may leave parts out.
template <class T>
void ShowOwner(const dv::Handle<T>& inComponent, bool inVisible) {
    if (T* c = inComponent.Get()) c->Owner()->SetActive(inVisible);
}
void Show(const dv::Handle<dv::SceneObject>& inObject, bool inVisible) {
    if (dv::SceneObject* o = inObject.Get()) o->SetActive(inVisible);
}
// Kept in the engine's store rather than in a shaft, so one showing box stops the draws of every
// shaft.
struct RewardBox {
    bool Showing = false;
};
}  // namespace

bool Shaft::IsRewardBox() {
    return dv::Engine::Current().Store<RewardBox>().Showing;
}

void Shaft::SetRewardBox(bool inShowing) {
    dv::Engine::Current().Store<RewardBox>().Showing = inShowing;
}

void Shaft::Awake() {
    BaseFacility::Awake();
    // The buttons hold a handle, not a raw pointer, so a click that arrives after the shaft is
    // gone does nothing.
    dv::Handle<Shaft> self(this);
    for (const auto& button : {_btnNewShaft, _btnNewShaftDisable})
        if (dv::Button* b = button.Get())
            b->OnClick.Add([self] {
                if (Shaft* s = self.Get()) s->AddShaft();
            });
    ShowOwner(_btnNewShaft, false);
    ShowOwner(_btnNewShaftDisable, false);
    ShowOwner(_trasureBoxEffect, false);
}

void Shaft::OnDestroy() {
    StopRoutine(_rockHit);
    BaseFacility::OnDestroy();
}

void Shaft::Initialize(FacilityPtr inData, dv::Vector3 inPosition) {
    BaseFacility::Initialize(std::move(inData), inPosition);
    _prevMinerCnt = _currentStatic ? _currentStatic->cnt : 0;
    SetShaftUI();
}

void Shaft::SyncData(FacilityPtr inData) {
    BaseFacility::SyncData(std::move(inData));
    if (!_data) return;
    SyncCrew();
}

void Shaft::UpdateShaftVisuals() {
    const bool open = _data && _data->IsOpen;
    if (_data)
        for (const auto& rock : _strata)
            if (dv::SpriteRenderer* r = rock.Get()) r->Tint = MineArt::StrataTint(_data->Step);
    Show(_rtShaftOpen, open);
    Show(_rtShaftClose, !open);
    ShowOwner(_targetRockBreak, open);
    ShowOwner(_txtShaftNumber, open);
    ShowOwner(_txtDepositGold, open);
    SetForemanPanelActive(open);
    // A closed shaft is only a promise: no foreman offer on it.
    ShowOwner(_foremanUI, open);
    // Only hides the upgrade pair; choosing which of the two shows on an open shaft is left to
    // DecideUpgradeButtons.
    if (!open) {
        ShowOwner(_btnUpgrade, false);
        ShowOwner(_btnUpgradeDisable, false);
    }
}

void Shaft::AddMiner(int inIndex) {
    ShaftMiner* miner = CreateMiner<ShaftMiner>();
    if (!miner) return;
    miner->CurrentShaft = this;
    // Any foreman counts here, even one whose boost is not running; without one the new miner is
    // not sent off.
    if (!HasForeman()) return;
    SendIdleMiners(inIndex, TripRules::ShaftSendDelay(inIndex));
}

void Shaft::RemoveLastMiner() {
    if (_miners.empty()) return;
    if (BaseMiner* miner = _miners.back().Get()) dv::SceneObject::Destroy(miner->Owner());
    // The entry and the count go even when the miner's object is already destroyed, so both keep
    // matching.
    _miners.pop_back();
    --_currentMinerCount;
}

void Shaft::SetShaftUI() {
    if (!_data) return;
    if (dv::Text* t = _txtShaftNumber.Get()) t->Content = std::to_string(_data->Step);
    ShaftManager* manager = ShaftManager::Instance();
    const std::optional<BigNumber> cost = manager ? manager->NextShaftCost() : std::nullopt;
    const std::string price = cost ? cost->ToString() : "";
    for (const auto& text : {_txtNewShaftGold, _txtNewShaftGoldDisable})
        if (dv::Text* t = text.Get()) t->Content = price;
    GameDataManager* facade = Facade();
    _nextStep = facade ? facade->GetNextShaftStep(_data->MapId) : -1;
    const bool closedShows = _rtShaftClose.Get() ? _rtShaftClose->ActiveSelf() : !_data->IsOpen;
    // Only the closed shaft that is next in line sells itself: with next step 4, the closed shaft
    // of step 4 shows the buttons and that of step 5 does not. Without a next price neither does.
    const bool buyHere = closedShows && _nextStep == _data->Step && cost.has_value();
    ShowOwner(_btnNewShaft, buyHere);
    ShowOwner(_btnNewShaftDisable, buyHere);
    // Both buttons are on at this point. Resetting the remembered gold makes the next Update pick
    // one of them even if the balance has not moved.
    _prevShaftGold = BigNumber(-1);
}

bool Shaft::ShowsBuyButton() const {
    auto up = [](const dv::Handle<dv::Button>& inButton) {
        return inButton.Get() && inButton->Owner()->ActiveSelf();
    };
    return up(_btnNewShaft) || up(_btnNewShaftDisable);
}

void Shaft::DecideBuyButtons(const BigNumber& inGold) {
    ShaftManager* manager = ShaftManager::Instance();
    const std::optional<BigNumber> cost = manager ? manager->NextShaftCost() : std::nullopt;
    if (!cost) return;
    // Exactly the price is enough: at a cost of 500, gold of 500 shows the payable button and 499
    // its twin. AddShaft draws the line at the same place.
    const bool canPay = inGold >= *cost;
    ShowOwner(_btnNewShaft, canPay);
    ShowOwner(_btnNewShaftDisable, !canPay);
}

void Shaft::Update() {
    BaseFacility::Update();
    if (!_data) return;
    const bool closedShows = _rtShaftClose.Get() ? _rtShaftClose->ActiveSelf() : !_data->IsOpen;
    if (!closedShows || _nextStep != _data->Step || !ShowsBuyButton()) return;
    GameDataManager* facade = Facade();
    const BigNumber gold = facade ? facade->GetCurrentGold() : BigNumber();
    // The buttons are decided again only when the balance differs from the last one seen, not
    // every frame.
    if (gold == _prevShaftGold) return;
    _prevShaftGold = gold;
    DecideBuyButtons(gold);
}

void Shaft::AddShaft() {
    GameDataManager* facade = Facade();
    ShaftManager* manager = ShaftManager::Instance();
    if (!facade || !manager) return;
    const std::optional<BigNumber> cost = manager->NextShaftCost();
    if (!cost) return;
    if (facade->GetCurrentGold() < *cost) {
        ShowNeedGold();
        return;
    }
    facade->DepositGold(*cost);
    Shaft* added = manager->AddShaft();
    // This shaft may be going away by the time the new one is added, so its own panel is refreshed
    // only if it is not.
    if (!IsDestroying()) SetShaftUI();
    manager->UpdateContentSize();
    manager->PlayNewShaftEffect(added);
    if (SoundHelper* sound = SoundHelper::Instance()) sound->Purchase();
}

void Shaft::PlayEffect() {
    BaseFacility::PlayEffect();
    JiggleEffect* stone = _targetStone.Get();
    // Without a stone the method ends here, so such a shaft draws for no reward either.
    if (!stone) return;
    if (RockBreak* rock = _targetRockBreak.Get()) rock->RockHit();
    stone->Play();
    if (RockHitEffect* hit = _targetRockHitEffect.Get()) {
        // A hit can land while the last one still plays: the old routine is stopped and the object
        // switched off and on, so the effect starts afresh.
        StopRoutine(_rockHit);
        hit->Owner()->SetActive(false);
        hit->Owner()->SetActive(true);
        if (IsActiveAndEnabled()) _rockHit = StartRoutine(hit->Co_Play(0.5f), "RockHit");
    }
    CheckForReward();
}

void Shaft::CheckForReward() {
    TrasureBoxEffect* box = _trasureBoxEffect.Get();
    if (!box || IsRewardBox() || !_currentStatic) return;
    // The draw runs from 0 to 99, so a probability of 5 passes on 0 to 4, five hits in a hundred;
    // 0 never passes and 100 always does.
    if (std::uniform_int_distribution<int>(0, 99)(ShaftManager::RuleDraws()) >= _rewardProbability) return;
    dv::Handle<Shaft> self(this);
    box->Initialize(
        [self](const BigNumber& inReward) {
            if (Shaft* s = self.Get())
                s->OnRewardCount(inReward);
            else if (GameDataManager* facade = GameDataManager::Existing())
                facade->CollectGold(
                    inReward);  // the shaft went first: the coins cannot fly, the gold is still paid
        },
        _currentStatic->capacity * BigNumber(3));
}

void Shaft::OnRewardCount(const BigNumber& inReward) {
    if (TrasureBoxEffect* box = _trasureBoxEffect.Get())
        if (EffectManager* effects = EffectManager::Instance()) {
            const dv::Vector3 at = box->Owner()->Position();
            effects->PlayTrasureBoxCoinEffect({at.X, at.Y});
        }
    // Stands outside the effect checks, so the gold is paid even when no coins can be shown.
    if (GameDataManager* facade = Facade()) facade->CollectGold(inReward);
}

void Shaft::PlayNewShaftEffect() {
    if (dv::ParticleSystem* dust = _dustEffect.Get()) dust->Play();
}

dv::Vector3 Shaft::GetLocalPosition() const {
    return Owner()->LocalPosition();
}

}  // namespace deepvein
