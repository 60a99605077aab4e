/*
 * Drives a shaft miner round its loop: walk out, dig, walk back, hand over. OnMoveComplete picks
 * the next step from the state, and the end of Co_Dig calls MoveTo, which in the Digging state
 * means the way back. The gold and the visible ore run side by side: the load is fixed when the
 * dig starts, while Co_Mining, the swings and Update only create and gather pieces.
 * TransferToStorage books the load, clears it and, with a foreman, starts the next round.
 */
#include "game/mine/miners/ShaftMiner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/mine/animation/CharacterAnimation.h"
#include "game/mine/miners/MinerSite.h"
#include "game/mine/ore/OreCollector.h"
#include "game/mine/ore/OreStorage.h"
#include "game/sound/SoundHelper.h"

namespace deepvein {

namespace {
// Seconds one swing spreads its ore over.
constexpr float SPAWN_TIME_PER_CYCLE = 0.06333327f;
}  // namespace

// Walk targets are in the parent's space, so world points are converted here. A missing point
// gives the miner's own position, which keeps the walk and its arrival step going.
dv::Vector3 ShaftMiner::InParentSpace(dv::SceneObject* inPoint) const {
    if (!inPoint) return Owner()->LocalPosition();
    const dv::SceneObject* parent = Owner()->Parent();
    return parent ? parent->InverseTransformPoint(inPoint->Position()) : inPoint->Position();
}

dv::Vector3 ShaftMiner::OreSpawnPoint() const {
    MinerSite* shaft = CurrentShaft.Get();
    dv::SceneObject* parent = shaft ? shaft->_rtOreParent.Get() : nullptr;
    return parent ? parent->Position() : Owner()->Position();
}

void ShaftMiner::MoveTo() {
    MinerSite* shaft = CurrentShaft.Get();
    if (CurrentState() == MinerState::Digging) {
        MoveReturn();
        return;
    }
    // Calls during a walk are dropped here, so repeated taps cannot restart a trip that is under
    // way.
    if (CurrentState() != MinerState::Idle || !shaft) return;
    SetCurrentState(MinerState::Moving);
    RotateMiner(1);
    MoveMiner(InParentSpace(shaft->_endLocation.Get()));
    PlayAnimation("Walk");
    PlayForemanHitAnimation();
}

void ShaftMiner::OnMoveComplete() {
    if (CurrentState() == MinerState::Moving)
        DigGold();
    else if (CurrentState() == MinerState::Returning)
        TransferToStorage();
}

void ShaftMiner::DigGold() {
    SetCurrentState(MinerState::Digging);
    // The load is assigned, not added. TransferToStorage has set CurrentGold to zero by the next
    // dig, so this comes to the full capacity.
    CurrentGold = BigNumber::Min(BigNumber::MaxValue(), CollectCapacity() - CurrentGold);
    // Whole-number division drops the rest: a load of 50 at a rate of 20 digs for 2 s.
    _digTime = WorkSeconds(CurrentGold);
    StartRoutine(Co_Dig(_digTime), "Dig");
}

dv::Routine ShaftMiner::Co_Dig(float inDigTime) {
    OreStorage* pile = _oreStorage.Get();
    MinerSite* shaft = CurrentShaft.Get();
    if (OreCollector* collector = shaft ? shaft->_oreCollector.Get() : nullptr)
        collector->SetCollectTarget(this, pile);
    if (pile) pile->Clear();
    const float total = inDigTime;
    ShowGauge(0, total);
    int rate = pile ? pile->MaxResources() : 0;
    // Pieces per second, rounded down: a pile limit of 10 over 4 s gives 2. A dig of 0 s skips the
    // division, which would be by zero, and keeps the full limit as the count.
    if (const auto whole = static_cast<int>(std::ceil(total)); whole > 0) rate /= whole;
    // Not awaited: the loop below alone decides when the dig ends, so a slow swing animation
    // cannot hold the miner back.
    StartRoutine(Co_Mining(total, rate), "Mining");
    float elapsed = 0;
    while (elapsed < total) {
        co_await dv::NextFrame();
        elapsed += dv::Time::UnscaledDeltaTime();
        ShowGauge(std::min(elapsed, total), total);
    }
    MoveTo();
}

dv::Routine ShaftMiner::Co_Mining(float inTotal, int inRate) {
    // For a dig of no length the swings are left out and the pieces appear one per frame, while
    // the miner may already be walking back.
    if (inTotal <= 0.01f) {
        for (int i = 0; i < inRate; ++i) {
            MinerSite* shaft = CurrentShaft.Get();
            if (OreCollector* collector = shaft ? shaft->_oreCollector.Get() : nullptr)
                collector->SpawnGroundResource(OreSpawnPoint(), this, 0);
            co_await dv::NextFrame();
        }
        co_return;
    }
    // With 4 s at 2 pieces a second, all is 8, cycles is 4 and perCycle is 2; the interval is then
    // about 0.032 s. One swing stands for one second of digging, and at least one is planned.
    const int all = static_cast<int>(std::floor(inTotal * static_cast<float>(inRate)));
    const int cycles = std::max(1, static_cast<int>(std::floor(inTotal)));
    const int perCycle = static_cast<int>(std::ceil(static_cast<float>(all) / static_cast<float>(cycles)));
    const float interval =
        perCycle <= 0 ? 0.01f : std::clamp(SPAWN_TIME_PER_CYCLE / static_cast<float>(perCycle), 0.01f, 0.3f);
    for (int c = 0; c < cycles; ++c) {
        // Rounding perCycle up could overshoot the total, so each swing is capped by what the
        // earlier ones have left.
        const int remaining = all - c * perCycle;
        const int toSpawn = std::max(0, std::min(perCycle, remaining));
        if (toSpawn <= 0) continue;
        CharacterAnimation* character = _character.Get();
        if (!character) continue;
        // The character holds on to the callback, so it goes through a handle and does nothing
        // once the miner is gone.
        dv::Handle<ShaftMiner> self(this);
        co_await character->Co_PlayMining(
            [self](float inTime, float inInterval, int inRemaining, int inToSpawn) {
                if (ShaftMiner* m = self.Get()) m->OnMiningEffect(inTime, inInterval, inRemaining, inToSpawn);
            },
            SPAWN_TIME_PER_CYCLE, interval, remaining, toSpawn);
    }
    co_await dv::WaitRealSeconds(0.1);
}

void ShaftMiner::OnMiningEffect(float inSpawnTimePerCycle, float inSpawnInterval, int /*inRemaining*/,
                                int inToSpawn) {
    if (IsActiveAndEnabled()) StartRoutine(Co_MiningEffect(inSpawnTimePerCycle, inSpawnInterval, inToSpawn));
}

dv::Routine ShaftMiner::Co_MiningEffect(float inSpawnTimePerCycle, float inSpawnInterval, int inToSpawn) {
    if (auto* sound = SoundHelper::Instance()) sound->card_released();
    if (MinerSite* shaft = CurrentShaft.Get()) shaft->PlayEffect();
    for (int i = 0; i < inToSpawn; ++i) {
        // Looked up again for each piece, because the shaft may disappear during the wait below.
        MinerSite* shaft = CurrentShaft.Get();
        if (OreCollector* collector = shaft ? shaft->_oreCollector.Get() : nullptr)
            collector->SpawnGroundResource(OreSpawnPoint(), this, inSpawnInterval);
        // Spreads the pieces evenly over the swing's spawn time. The division cannot be by zero,
        // since the loop body runs only for a count of at least 1.
        co_await dv::WaitRealSeconds(inSpawnTimePerCycle / static_cast<float>(inToSpawn));
    }
}

void ShaftMiner::MoveReturn() {
    IsClickMove = false;
    SetCurrentState(MinerState::Returning);
    RotateMiner(-1);
    MinerSite* shaft = CurrentShaft.Get();
    MoveMiner(InParentSpace(shaft ? shaft->_startLocation.Get() : nullptr));
    // Turns on the pick-up in Update for the walk back; TransferToStorage turns it off on arrival.
    _isCheckingResources = true;
}

void ShaftMiner::Update() {
    if (!_isCheckingResources || CurrentState() != MinerState::Returning) return;
    MinerSite* shaft = CurrentShaft.Get();
    // Runs every frame of the walk back, so the collector can compare the fallen pieces with the
    // miner's current X as it passes them.
    if (OreCollector* collector = shaft ? shaft->_oreCollector.Get() : nullptr)
        collector->CheckAndCollectNearbyResources(Owner()->Position().X, this);
}

// The order matters: the ore and the gold are handed over while CurrentGold still holds the load,
// then the load is cleared, and MoveTo comes last because it needs the Idle state set above it.
// The transfer time of 0 means that a shaft miner spends no time unloading.
void ShaftMiner::TransferToStorage() {
    MinerSite* shaft = CurrentShaft.Get();
    if (OreCollector* collector = shaft ? shaft->_oreCollector.Get() : nullptr)
        collector->TransferToStorage(this, false, 0);
    _isCheckingResources = false;
    SetCurrentState(MinerState::Idle);
    if (GameDataManager* facade = GameDataManager::Instance(); facade && _data)
        facade->CollectFacilityGold(_data, CurrentGold);
    CurrentGold = BigNumber();
    UpdateCurrentGold();
    RotateMiner(1);
    if (shaft && shaft->HasForeman())
        MoveTo();
    else
        PlayAnimation("Idle");
}

}  // namespace deepvein
