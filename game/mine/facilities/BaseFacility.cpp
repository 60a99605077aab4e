/*
 * Shared behaviour of the mine's facilities: it binds a facility's saved data to its upgrade rows,
 * crew, foreman, ore pile and buttons. SyncData is the hub; it loads the rows and the foreman,
 * then refreshes what depends on them. Update polls gold each frame and redraws only on a change,
 * which in turn restarts the routine that grows or shrinks the visible pile. Taps send idle miners
 * off, and upgrades and hires check the player's gold first. Callbacks and routines hold handles,
 * since the facility, its pile or a miner may be gone when they run.
 */
#include "game/mine/facilities/BaseFacility.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/locale/LocaleExtensions.h"
#include "game/mine/animation/CharacterAnimation.h"
#include "game/mine/camera/CameraCullingManager.h"
#include "game/mine/facilities/ShaftManager.h"
#include "game/mine/facilities/WorldTapArea.h"
#include "game/mine/foreman/ForemanUI.h"
#include "game/mine/miners/BaseMiner.h"
#include "game/mine/ore/OreCollector.h"
#include "game/mine/ore/OreDevSwitches.h"
#include "game/mine/ore/OreItem.h"
#include "game/mine/ore/OreStorage.h"
#include "game/sound/SoundHelper.h"
#include "game/statics/GSStatics.h"
#include "game/ui/ToastHelper.h"
#include "game/ui/TutorialHand.h"

namespace deepvein {

// Gives the manager only when its facility and user managers exist too, so callers need a single
// check. The tutorial manager is not covered and is tested separately.
GameDataManager* BaseFacility::Facade() {
    GameDataManager* facade = GameDataManager::Instance();
    return facade && facade->FacilityManager() && facade->UserManager() ? facade : nullptr;
}

namespace {
// Halves go to the even neighbour, as everywhere in the mine's ore counts.
int RoundHalfEven(float inValue) {
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(inValue));
}
}  // namespace

void BaseFacility::ShowNeedGold() {
    if (ToastHelper* toasts = ToastHelper::Instance()) toasts->NeedGold();
}

void BaseFacility::HookForemanPanel() {
    ForemanUI* panel = _foremanUI.Get();
    if (!panel) return;
    dv::Handle<BaseFacility> self(this);
    panel->Initialize(
        [self] {
            if (BaseFacility* f = self.Get()) f->ActivateForeman();
        },
        [self] {
            if (BaseFacility* f = self.Get()) f->EquipForeman();
        });
}

void BaseFacility::RefreshForemanPanel() {
    // The panel needs the facility type and so waits for data; the figure below depends on the
    // foreman alone.
    if (ForemanUI* panel = _foremanUI.Get(); panel && _data)
        panel->UpdateUI(_foremanData, _data->Type, _unlockStatic);
    // The foreman stands at the facility from the moment one is hired.
    if (CharacterAnimation* figure = _foreman.Get()) figure->Owner()->SetActive(HasForeman());
}

void BaseFacility::SetForemanPanelActive(bool inActive) {
    if (ForemanUI* panel = _foremanUI.Get()) panel->SetActive(inActive);
}

void BaseFacility::InitializeCollector() {
    if (OreCollector* collector = _oreCollector.Get())
        collector->Initialize(_oreStorage.Get(), _rtOreParent.Get() ? _rtOreParent.Get() : Owner());
}

void BaseFacility::UpdateTutorialHand() {
    TutorialHand* hand = _tutorialHand.Get();
    GameDataManager* facade = Facade();
    if (!hand || !_data || !facade || !facade->TutorialManager()) return;
    const LocalTutorialData& tutorial = facade->GetTutorialData();
    bool show = false;
    if (_data->Type == FacilityType::Warehouse) show = !tutorial.IsWarehouseTouch;
    if (_data->Type == FacilityType::Elevator) show = !tutorial.IsElevatorTouch;
    // Among shafts only the open one at step 1 shows the hand.
    if (_data->Type == FacilityType::Shaft)
        show = _data->Step == 1 && _data->IsOpen && !tutorial.IsShaftTouch;
    // A foreman works the facility by itself: a tap is no longer the lesson there.
    hand->SetVisible(show && !HasForeman());
}

BaseMiner* BaseFacility::CreateMinerObject() {
    dv::SceneObject* parent = _minerParent.Get() ? _minerParent.Get() : Owner();
    dv::SceneObject* object = dv::Templates::Instantiate(_minerPrefab, parent);
    BaseMiner* miner = object ? object->GetComponent<BaseMiner>() : nullptr;
    if (!miner) {
        dv::Log::Error("[BaseFacility] the miner template '" + _minerPrefab + "' makes no miner");
        if (object) dv::SceneObject::Destroy(object);
        return nullptr;
    }
    const auto made = static_cast<float>(_currentMinerCount);
    const dv::Vector3 start = _startLocation.Get() ? _startLocation->Position() : Owner()->Position();
    // Fans the crew out by the number already made: the first miner stands on the start point, the
    // third 20 to the right and about 4.2 up.
    object->SetPosition(start + dv::Vector3{made * 10, std::sin(made * 0.5f) * 5, 0});
    object->SetLocalRotation(0);
    InitializeMiner(miner);
    _miners.emplace_back(miner);
    ++_currentMinerCount;
    // Read after InitializeMiner, so the jitter adds to wherever the miner stands by then.
    const dv::Vector3 local = object->LocalPosition();
    // Where it starts decides when its trips end: a draw of the mine's rules, not of its pictures.
    std::uniform_real_distribution<float> jitter(-2.f, 2.f);
    // Each miner takes exactly two draws, x then y, from the shared rule generator. Adding,
    // dropping or swapping draws changes the results of later ones.
    const float dx = jitter(ShaftManager::RuleDraws());
    const float dy = jitter(ShaftManager::RuleDraws());
    object->SetLocalPosition(local + dv::Vector3{dx, dy, 0});
    return miner;
}

void BaseFacility::SendIdleMiners(int inIndex, float inWait) {
    // Walks a copy, so a MoveTo that changes the crew list cannot invalidate the loop.
    for (const auto& handle : std::vector(_miners)) {
        BaseMiner* m = handle.Get();
        if (!m || m->CurrentState() != MinerState::Idle) continue;
        // Index 0 or below leaves at once; higher ones get their own sorting order and leave after
        // the wait.
        if (inIndex <= 0) {
            m->MoveTo();
            continue;
        }
        m->SetOrder(MINER_ORDER + inIndex * MINER_ORDER_GAP);
        m->SetNextCheckTime(5);
        StartRoutine(Co_SendLater(m, inWait));
    }
}

dv::Routine BaseFacility::Co_SendLater(dv::Handle<BaseMiner> inMiner, float inSeconds) {
    co_await dv::WaitSeconds(inSeconds);
    if (BaseMiner* miner = inMiner.Get()) miner->MoveTo();
}

// Needs _data to be set. It only adds miners, and only while the facility is open; a lower count
// in the row removes nobody.
void BaseFacility::SyncCrew() {
    const int count = _currentStatic ? _currentStatic->cnt : 0;
    if (_data->IsOpen && count > _prevMinerCnt) {
        // Going from 2 to 4 miners calls AddMiner with the facility's index and that index plus 1.
        for (int i = 0; i < count - _prevMinerCnt; ++i) AddMiner(i + _data->GetIndex());
        _prevMinerCnt = count;
    }
    for (const auto& miner : _miners)
        if (BaseMiner* m = miner.Get()) {
            m->SyncData(_data, _currentStatic);
            m->ApplyForemanEffects(_currentModifier);
        }
}

bool BaseFacility::ElevatorPileZeroed() const {
    return OreDevSwitches::Current().IsZeroElevatorPile && _data && _data->Type == FacilityType::Elevator;
}

// Brings the visible pile to the height the stored gold calls for, one item per frame. The target
// is fixed at the start, so a change of gold needs a restart.
dv::Routine BaseFacility::Co_SyncStorage() {
    if (!_data || !_currentStatic || !_oreStorage) co_return;
    const float reference = BaseMiner::AsFloat(StorageReference());
    const float gold = BaseMiner::AsFloat(_data->Gold);
    // Gold above the reference counts as a full pile, and a reference of 0 gives an empty one
    // instead of a division by zero. With a reference of 600, 300 gold and room for 25 items, the
    // target is 12.5, rounded to 12.
    const float ratio = reference > 0 ? std::clamp(gold / reference, 0.f, 1.f) : 0.f;
    // The developer overlay can empty the elevator's pile to see the flow without it.
    const int target =
        ElevatorPileZeroed() ? 0 : RoundHalfEven(ratio * static_cast<float>(_oreStorage->MaxResources()));
    // The pile is looked up again on each pass because it may disappear between frames.
    while (OreStorage* pile = _oreStorage.Get()) {
        if (pile->GetStackCount() <= target) break;
        auto [item, slot] = pile->GetLatestResource();
        if (item) dv::SceneObject::Destroy(item->Owner());
        co_await dv::NextFrame();
    }
    const int step = StorageStep();
    // The elevator's pile is made static after each item, the others once at the end.
    const bool freezeEach = _data->Type == FacilityType::Elevator;
    while (OreStorage* pile = _oreStorage.Get()) {
        if (pile->GetStackCount() >= target) break;
        OreItem* item = pile->CreateResource(pile->CalculateStackLocalPosition(), step);
        if (!item) break;
        pile->EnqueueResource(item, 0);
        if (freezeEach) pile->StaticPhysics();
        item->SetSortingOrder(pile->GetStackCount());
        co_await dv::NextFrame();
    }
    if (OreStorage* pile = _oreStorage.Get()) pile->StaticPhysics();
}

void BaseFacility::Awake() {
    dv::Handle<BaseFacility> self(this);
    if (WorldTapArea* tap = _btnClick.Get())
        tap->OnClick.Add([self] {
            if (BaseFacility* f = self.Get()) f->OnClick();
        });
    // Both buttons run the same handler. The disabled one shows when gold is short, so pressing it
    // then leads to the need-gold message.
    for (const auto& button : {_btnUpgrade, _btnUpgradeDisable})
        if (dv::Button* b = button.Get())
            b->OnClick.Add([self] {
                if (BaseFacility* f = self.Get()) f->OnUpgrade();
            });
    HookForemanPanel();
    _languageWatch.emplace([self] {
        if (BaseFacility* f = self.Get()) f->UpdateDisplay();
    });
    if (CameraCullingManager* culling = CameraCullingManager::Instance())
        for (const auto& sprite : _sprites)
            if (dv::SpriteRenderer* s = sprite.Get()) culling->AddSprite(s);
}

void BaseFacility::OnDestroy() {
    _languageWatch.reset();
    StopAllRoutines();
}

void BaseFacility::Initialize(FacilityPtr inData, dv::Vector3 inPosition) {
    SyncData(std::move(inData));
    Owner()->SetLocalPosition(inPosition);
    Owner()->SetLocalScale({1, 1, 1});
    InitializeCollector();
    UpdateShaftVisuals();
}

void BaseFacility::UpdateShaftVisuals() {
    SetForemanPanelActive(true);
}

void BaseFacility::SyncData(FacilityPtr inData) {
    _data = std::move(inData);
    if (!_data) return;
    // Kept for comparison: a changed row lets ReportZeroRate report once more.
    const RowPtr previous = _currentStatic;
    if (GSStatics* statics = GSStatics::Instance()) {
        _currentStatic = statics->GetUpgradeStatic(_data->Type, _data->Level, _data->Step);
        // No row for the next level is what marks the maximum level in IsMaxLevel.
        _nextStatic = statics->GetUpgradeStatic(_data->Type, _data->Level + 1, _data->Step);
        _unlockStatic = statics->GetStepUnlockStatic(_data->Step);
    }
    if (_currentStatic != previous) _zeroRateReported = false;
    if (!_currentStatic) dv::Log::Error("[BaseFacility] no upgrade row for " + _data->ToString());
    // Must come before the panel and effect refreshes below, which read _foremanData.
    if (GameDataManager* facade = Facade()) _foremanData = facade->GetForeman(_data);
    RefreshForemanPanel();
    UpdateForemanEffects();
    Owner()->SetName(std::string(ToString(_data->Type)) + " / " + std::to_string(_data->Level) + " / " +
                     std::to_string(_data->Step));
    UpdateTutorialHand();
}

void BaseFacility::InitializeMiner(BaseMiner* inMiner) {
    inMiner->Initialize(_data, _currentStatic);
    inMiner->SetParentFacility(this);
    inMiner->ApplyForemanEffects(_currentModifier);
}

// Matches the crew to the row in both directions, unlike SyncCrew; with no row the target is 0.
void BaseFacility::SyncMiners() {
    const int target = _currentStatic ? _currentStatic->cnt : 0;
    while (_currentMinerCount < target) CreateNewMiner();
    while (_currentMinerCount > target && _currentMinerCount > 0) RemoveLastMiner();
    for (const auto& miner : _miners)
        if (BaseMiner* m = miner.Get()) {
            m->SyncData(_data, _currentStatic);
            m->ApplyForemanEffects(_currentModifier);
        }
}

bool BaseFacility::HasActiveForeman() const {
    return _foremanData && _foremanData->IsActive();
}

void BaseFacility::UpdateForemanEffects() {
    // Without a foreman the default modifier is applied, which replaces whatever an earlier one
    // gave the miners.
    _currentModifier = _foremanData ? _foremanData->GetMinerModifier() : LocalMinerModifier();
    OnForemanEffectsUpdated();
}

void BaseFacility::OnForemanEffectsUpdated() {
    for (const auto& miner : _miners)
        if (BaseMiner* m = miner.Get()) m->ApplyForemanEffects(_currentModifier);
}

void BaseFacility::EquipForeman() {
    GameDataManager* facade = Facade();
    if (!facade || !_data || !_unlockStatic) return;
    const BigNumber& price = _unlockStatic->GetManagerCost(_data->Type);
    // Gold equal to the price is enough. Payment comes before AssignForeman, which saves all data.
    if (facade->GetCurrentGold() >= price) {
        facade->DepositGold(price);
        AssignForeman(EForemanRank::Junior, EForemanBoostType::MiningSpeedBoost, 1);
        if (SoundHelper* sound = SoundHelper::Instance()) sound->Hire();
    } else {
        ShowNeedGold();
    }
}

void BaseFacility::AssignForeman(EForemanRank inRank, EForemanBoostType inBoostType, int inLevel) {
    GameDataManager* facade = Facade();
    if (!facade || !_data) return;
    // Has to be read before _foremanData is replaced below.
    const bool hadForeman = HasForeman();
    _foremanData = std::make_shared<LocalUserFacilityForeman>(_data->MapId, _data->Type, _data->Step, inRank,
                                                              inBoostType, inLevel);
    facade->SaveForeman(_foremanData);
    facade->SaveAllData(true);
    RefreshForemanPanel();
    UpdateForemanEffects();
    UpdateTutorialHand();
    // Idle miners are sent off only when the facility gets its first foreman; a replacement leaves
    // them as they are.
    if (hadForeman) return;
    for (const auto& miner : std::vector(_miners))
        if (BaseMiner* m = miner.Get(); m && m->CurrentState() == MinerState::Idle) m->MoveTo();
}

void BaseFacility::ActivateForeman() {
    if (!_foremanData || !_foremanData->CanActivate()) return;
    _foremanData->Activate();
    // Hands the new modifier to the miners at once instead of waiting for the next Update.
    UpdateForemanEffects();
    if (SoundHelper* sound = SoundHelper::Instance()) sound->Boost();
}

void BaseFacility::OnClick() {
    if (GameDataManager* facade = Facade(); facade && _data && facade->TutorialManager()) {
        const FacilityType type = _data->Type;
        // The touch is recorded before UpdateTutorialHand runs, so the hand disappears on this
        // very tap.
        facade->TutorialManager()->UpdateTutorialData([type](LocalTutorialData& ioData) {
            if (type == FacilityType::Shaft) ioData.IsShaftTouch = true;
            if (type == FacilityType::Elevator) ioData.IsElevatorTouch = true;
            if (type == FacilityType::Warehouse) ioData.IsWarehouseTouch = true;
        });
    }
    UpdateTutorialHand();
    for (const auto& miner : std::vector(_miners)) {
        BaseMiner* m = miner.Get();
        // A miner already marked as sent by a tap is passed over, so quick repeated taps do not
        // send it twice.
        if (!m || m->CurrentState() != MinerState::Idle || m->IsClickMove) continue;
        m->IsClickMove = true;
        m->MoveTo();
    }
}

bool BaseFacility::IsMaxLevel() const {
    // A missing current row does not count as the maximum level; OnUpgrade rejects that case on
    // its own.
    return _currentStatic && !_nextStatic;
}

void BaseFacility::OnUpgrade() {
    GameDataManager* facade = Facade();
    if (!facade || !_data || !_currentStatic || IsMaxLevel()) return;
    const BigNumber price = _currentStatic->upgrade_cost;
    if (facade->GetCurrentGold() < price) {
        ShowNeedGold();
        return;
    }
    facade->DepositGold(price);
    facade->UpgradeFacility(_data);
    // Loads the rows again from the same data after the upgrade, so the display below shows the
    // new price.
    SyncData(_data);
    // Makes the next Update see a change of gold and decide the buttons again, since the price has
    // changed even if the gold has not.
    _prevGold = BigNumber(-1);
    UpdateDisplay();
    PlayUpgradeEffect();
    if (SoundHelper* sound = SoundHelper::Instance()) sound->Upgrade();
}

void BaseFacility::UpdateDisplay() {
    if (!_data) return;
    const std::string level = LocaleExtensions::Locale("MINE_LEVEL", {_data->Level});
    // The maximum level shows a word in place of a price, and a missing row shows nothing.
    const std::string price = IsMaxLevel()     ? LocaleExtensions::Locale("MINE_MAX")
                              : _currentStatic ? _currentStatic->upgrade_cost.ToString()
                                               : "";
    for (const auto& text : {_txtLevel, _txtLevelDisable})
        if (dv::Text* t = text.Get()) t->Content = level;
    for (const auto& text : {_txtLevelCost, _txtLevelCostDisable})
        if (dv::Text* t = text.Get()) t->Content = price;
    if (dv::Text* t = _txtDepositGold.Get()) t->Content = ElevatorPileZeroed() ? "0" : _data->Gold.ToString();
    // Only a new amount restarts the pile routine, so a level or language change leaves a running
    // one alone.
    if (_data->Gold != _lastGoldAmount) {
        _lastGoldAmount = _data->Gold;
        RestartStorageSync();
    }
}

void BaseFacility::RestartStorageSync() {
    // The old run is stopped by name first, so two routines never add to and remove from the same
    // pile.
    StopRoutine("SyncStorage");
    if (IsActiveAndEnabled()) StartRoutine(Co_SyncStorage(), "SyncStorage");
}

void BaseFacility::PlayEffect() {
    if (dv::ParticleSystem* p = _particle.Get()) p->Play();
}

void BaseFacility::PlayUpgradeEffect() {
    if (dv::ParticleSystem* p = _upgradeParticle.Get()) p->Play();
}

void BaseFacility::PlayForemanAnimation(std::string_view inName) {
    if (CharacterAnimation* foreman = _foreman.Get()) foreman->PlayAnimation(inName);
}

// Returns true once per upgrade row, letting the caller report a zero rate without repeating
// itself.
bool BaseFacility::ReportZeroRate() {
    if (_zeroRateReported) return false;
    _zeroRateReported = true;
    return true;
}

// The gold at which the pile looks full, six times the row's capacity: 100 gives 600.
BigNumber BaseFacility::StorageReference() const {
    return _currentStatic ? _currentStatic->capacity * BigNumber(6) : BigNumber();
}

int BaseFacility::StorageStep() const {
    return _data ? _data->Step : 1;
}

// Exactly one of the two buttons is active; at the maximum level it is the disabled one, whatever
// the gold.
void BaseFacility::DecideUpgradeButtons(const BigNumber& inGold) {
    const bool canPay = !IsMaxLevel() && _currentStatic && inGold >= _currentStatic->upgrade_cost;
    if (dv::Button* b = _btnUpgrade.Get()) b->Owner()->SetActive(canPay);
    if (dv::Button* b = _btnUpgradeDisable.Get()) b->Owner()->SetActive(!canPay);
}

void BaseFacility::Update() {
    if (!_data || !_data->IsOpen) return;
    if (_foremanData) {
        _foremanData->Update();
        // The foreman's state has just moved on, so the miners get a fresh modifier each frame.
        UpdateForemanEffects();
    }
    if (_data->Gold != _lastGoldAmount) UpdateDisplay();
    if (_currentStatic) {
        GameDataManager* facade = Facade();
        const BigNumber gold = facade ? facade->GetCurrentGold() : BigNumber();
        // The buttons are decided again only when the gold differs from the last value seen.
        if (gold != _prevGold) {
            _prevGold = gold;
            DecideUpgradeButtons(gold);
        }
    }
}

}  // namespace deepvein
