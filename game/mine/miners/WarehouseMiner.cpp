/*
 * Takes a warehouse worker to the elevator's storage and back, and turns the load into the
 * player's gold. Control passes from MoveTo through OnMoveComplete to CollectDeposit and
 * Co_Collect, then through MoveReturn and OnMoveComplete to Co_Deposit, which sells the load and,
 * with a foreman, starts again. ElevatorData is the record the gold comes from, while the
 * elevator's pile supplies only the count and colours of the pieces shown. CurrentGold is set in
 * Co_Collect and has to stay untouched until Co_Deposit has paid it out.
 */
#include "game/mine/miners/WarehouseMiner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/mine/effects/EffectManager.h"
#include "game/mine/miners/IMarket.h"
#include "game/mine/miners/MinerSite.h"
#include "game/mine/ore/OreCollector.h"
#include "game/mine/ore/OreDevSwitches.h"
#include "game/mine/ore/OreItem.h"
#include "game/mine/ore/OreStorage.h"
#include "game/mine/random/MineRandom.h"
#include "game/mine/trip/TripRules.h"
#include "game/sound/SoundHelper.h"

namespace deepvein {

// One event shared by all workers, created on first use, so a listener can subscribe before any
// worker exists.
dv::Event<const BigNumber&>& WarehouseMiner::Sales() {
    static dv::Event<const BigNumber&> sales;
    return sales;
}

IMarket* WarehouseMiner::Market() const {
    // The cast gives null both without a building and for a building that is not a market, so
    // callers check the result.
    return dynamic_cast<IMarket*>(ParentFacility());
}

MinerSite* WarehouseMiner::ParentWarehouse() const {
    // The building counts as a warehouse only if it also implements IMarket; otherwise the walks
    // fall back to the worker's own position.
    return Market() ? ParentFacility() : nullptr;
}

dv::Vector3 WarehouseMiner::ToParentSpace(dv::SceneObject* inPoint) const {
    if (!inPoint) return Owner()->LocalPosition();
    const dv::SceneObject* parent = Owner()->Parent();
    return parent ? parent->InverseTransformPoint(inPoint->Position()) : inPoint->Position();
}

void WarehouseMiner::FindElevator() {
    // The record is looked up until it is found and then kept, so later calls cost nothing. The
    // elevator's site is not kept, and CollectDeposit asks for it afresh.
    if (ElevatorData) return;
    if (MinerSite* elevator = ElevatorSite ? ElevatorSite() : nullptr) ElevatorData = elevator->Data();
}

bool WarehouseMiner::IsGoldCollectable() {
    FindElevator();
    if (CurrentState() != MinerState::Idle) return false;
    // Gold is not checked here: the worker sets out even to an empty elevator, and the stock is
    // looked at on arrival.
    return ElevatorData != nullptr;
}

void WarehouseMiner::MoveTo() {
    if (!IsGoldCollectable()) return;
    MinerSite* warehouse = ParentWarehouse();
    RotateMiner(-1);
    SetCurrentState(MinerState::Moving);
    MoveMiner(ToParentSpace(warehouse ? warehouse->_endLocation.Get() : nullptr));
    PlayAnimation("Walk");
}

void WarehouseMiner::OnMoveComplete() {
    if (CurrentState() == MinerState::Moving) {
        // With nothing to fetch the worker walks back empty-handed. The return still runs through
        // Co_Deposit with a load of zero, which takes 0 s and brings the state back to Idle.
        if (ElevatorData && ElevatorData->Gold > 0)
            CollectDeposit();
        else
            MoveReturn();
    } else if (CurrentState() == MinerState::Returning) {
        // Ends the shaking that MoveReturn started for the walk.
        if (OreStorage* pile = _oreStorage.Get()) pile->StopShakeAnimation();
        StartRoutine(Co_Deposit(WorkSeconds(CurrentGold)), "Deposit");
    }
}

void WarehouseMiner::CollectDeposit() {
    FindElevator();
    if (!ElevatorData) {
        MoveReturn();
        return;
    }
    MinerSite* elevator = ElevatorSite ? ElevatorSite() : nullptr;
    OreStorage* elevatorPile = elevator ? elevator->_oreStorage.Get() : nullptr;
    // This also guards the division by the elevator's gold below. Without a pile no gold is taken
    // either.
    if (ElevatorData->Gold.IsZero() || !elevatorPile) {
        MoveReturn();
        return;
    }
    OreStorage* pile = _oreStorage.Get();
    // Set before the piece counts are worked out, because they are scaled by this limit.
    if (pile) pile->SetMaxResources(OreDevSwitches::Current().IsCollapse ? PILE_LIMIT_COLLAPSE : PILE_LIMIT);
    // Takes no more than the elevator holds or the worker has room for: 1000 gold in store against
    // a capacity of 250 gives 250 for an empty-handed worker.
    const BigNumber amount = BigNumber::Min(ElevatorData->Gold, CollectCapacity() - CurrentGold);
    const float whole = AsFloat(amount / ElevatorData->Gold);
    const int piecesTaken =
        static_cast<int>(std::nearbyint(whole * static_cast<float>(elevatorPile->GetStackCount())));
    int piecesCarried = 0;
    // The carried pile shows how full the worker is: 150 gold of a capacity of 600 with a limit of
    // 20 pieces makes 5. The capacity check keeps the division from being by zero.
    if (pile && CollectCapacity() > 0)
        piecesCarried = static_cast<int>(std::nearbyint(AsFloat(amount) / AsFloat(CollectCapacity()) *
                                                        static_cast<float>(pile->MaxResources())));
    // The colours are read before Co_RemoveResources starts taking pieces off the same pile.
    std::vector<int> steps = elevatorPile->GetSteps(piecesCarried);
    if (piecesTaken > 0) StartRoutine(Co_RemoveResources(elevatorPile, piecesTaken));
    StartRoutine(Co_Collect(amount, WorkSeconds(amount), std::move(steps)), "Collect");
}

dv::Routine WarehouseMiner::Co_Collect(BigNumber inAmount, float inTime, std::vector<int> inSteps) {
    // Booked against the elevator's record before the first wait, so a worker who arrives during
    // this loading works out its amount from the record after this booking.
    if (GameDataManager* facade = GameDataManager::Instance(); facade && ElevatorData)
        facade->DepositFacilityGold(ElevatorData, inAmount);
    MinerSite* warehouse = ParentWarehouse();
    if (OreCollector* collector = warehouse ? warehouse->_oreCollector.Get() : nullptr)
        collector->SetCollectTarget(this, _oreStorage.Get());
    SetCurrentState(MinerState::Collecting);
    const float total = inTime;
    ShowGauge(0, total);
    CurrentGold = inAmount;
    int target = 0;
    if (OreStorage* pile = _oreStorage.Get(); pile && CollectCapacity() > 0)
        target = static_cast<int>(std::nearbyint(AsFloat(CurrentGold) / AsFloat(CollectCapacity()) *
                                                 static_cast<float>(pile->MaxResources())));
    PlayAnimation("Stay");
    // A load that rounds to no piece still takes its loading time, with the gauge but without ore.
    // This wait and the one in Co_SpawnAndDropResources follow the time scale, whereas Co_Deposit
    // counts unscaled time.
    if (target <= 0) {
        float elapsed = 0;
        while (elapsed < total) {
            co_await dv::NextFrame();
            elapsed += dv::Time::DeltaTime();
            ShowGauge(std::min(elapsed, total), total);
        }
    } else {
        co_await Co_SpawnAndDropResources(target, total, std::move(inSteps));
    }
    UpdateCurrentGold();
    MoveReturn();
}

// Works in two passes. The first puts every piece into the pile, hidden, to find its final place;
// the second sends each one flying from the spawn point to that place. The wait at the end, not
// the tweens, decides when loading is over.
dv::Routine WarehouseMiner::Co_SpawnAndDropResources(int inCount, float inTotal, std::vector<int> inSteps) {
    OreStorage* pile = _oreStorage.Get();
    IMarket* market = Market();
    dv::SceneObject* pileSpace =
        pile && pile->_rtOreParent ? pile->_rtOreParent.Get() : (pile ? pile->Owner() : nullptr);
    if (pile && pileSpace) {
        dv::SceneObject* spawn = market ? market->OreSpawnLocation() : nullptr;
        // Start and targets are both in the pile's own space, so the flight stays right relative
        // to the worker. Without a spawn point the pieces start at the worker itself.
        const dv::Vector3 start =
            pileSpace->InverseTransformPoint(spawn ? spawn->Position() : Owner()->Position());
        std::vector<std::pair<dv::Handle<OreItem>, dv::Vector3>> items;
        for (int i = 0; i < inCount; ++i) {
            // Pieces beyond the list of colours take the facility's own step.
            const int step =
                i < static_cast<int>(inSteps.size()) ? inSteps[static_cast<std::size_t>(i)] : Step();
            OreItem* item = pile->CreateResource(start, step);
            if (!item) break;
            item->Owner()->SetLocalPosition(start);
            // Read before the piece is enqueued, so the place is worked out from the pieces
            // already in the pile, not counting this one.
            const dv::Vector3 target = pile->CalculateStackLocalPosition();
            pile->EnqueueResource(item, 0);
            item->SetSortingOrder(pile->GetStackCount());
            item->SetActive(false);
            items.emplace_back(item, target);
        }
        pile->StaticPhysics();
        // Spaces the starts so that the last piece lands as the time runs out. If a drop took 0.5
        // s, 5 pieces over 3 s would start 0.625 s apart, the last at 2.5 s. A single piece needs
        // no gap, which also avoids dividing by zero.
        const float dropGap =
            items.size() >= 2 ? (inTotal - RESOURCE_DROP_DURATION) / static_cast<float>(items.size() - 1) : 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            OreItem* item = items[i].first.Get();
            // Pieces are held by handle, so one that has been destroyed in the meantime is passed
            // over.
            if (!item) continue;
            const dv::Vector3 target = items[i].second;
            // Every piece is switched on now but may wait for its turn, so it starts fully
            // transparent and the fade brings it in.
            dv::Color clear = item->GetColor();
            clear.A = 0;
            item->SetColor(clear);
            item->SetActive(true);
            dv::SceneObject* object = item->Owner();
            object->SetLocalPosition(start);
            // Goes straight up from the spawn point, across at that height to above the piece's
            // place, then down onto it.
            auto path = dv::Tweens::LocalPath(object,
                                              {start,
                                               {start.X, start.Y + RESOURCE_DROP_HEIGHT, start.Z},
                                               {target.X, start.Y + RESOURCE_DROP_HEIGHT, start.Z},
                                               target},
                                              RESOURCE_DROP_DURATION, dv::EPathType::CatmullRom);
            path->SetEase(dv::EEase::InExpo);
            auto spin = dv::Tweens::LocalRotate(object, MineRandom::Range(-360.f, 360.f),
                                                RESOURCE_DROP_DURATION, dv::ERotateMode::Beyond);
            // The fade reads and writes the colour through a handle, because the piece may be gone
            // before the tween ends.
            dv::Handle<OreItem> handle(item);
            auto fade = dv::Tweens::To([handle] { return handle ? handle->GetColor().A : 0.f; },
                                       [handle](const float& inAlpha) {
                                           if (OreItem* o = handle.Get()) {
                                               dv::Color c = o->GetColor();
                                               c.A = inAlpha;
                                               o->SetColor(c);
                                           }
                                       },
                                       1.f, RESOURCE_DROP_DURATION, object->Id());
            fade->SetEase(dv::EEase::InBounce);
            auto sequence = dv::Tweens::MakeSequence();
            // Path, spin and fade run together as one sequence, and its delay puts the pieces in
            // turn: piece 0 starts at once, piece 3 after three gaps.
            sequence->Append(path).Join(spin).Join(fade);
            sequence->SetDelay(dropGap * static_cast<float>(i)).SetUnscaled().SetTarget(object->Id());
            sequence->OnComplete([] {
                if (auto* sound = SoundHelper::Instance()) sound->pomodoro_released();
            });
        }
    }
    // Runs even when there is no pile to fill, so the loading time does not depend on what can be
    // shown.
    float elapsed = 0;
    while (elapsed < inTotal) {
        co_await dv::NextFrame();
        elapsed += dv::Time::DeltaTime();
        ShowGauge(std::min(elapsed, inTotal), inTotal);
    }
}

void WarehouseMiner::MoveReturn() {
    IsClickMove = false;
    SetCurrentState(MinerState::Returning);
    RotateMiner(1);
    MinerSite* warehouse = ParentWarehouse();
    // A missing warehouse makes the target the worker's own position, so the arrival and the
    // unloading still follow.
    MoveMiner(ToParentSpace(warehouse ? warehouse->_startLocation.Get() : nullptr));
    PlayAnimation("Walk");
    if (OreStorage* pile = _oreStorage.Get()) pile->StartShakeAnimation();
}

dv::Routine WarehouseMiner::Co_Deposit(float inTime) {
    PlayAnimation("Stay");
    SetCurrentState(MinerState::Depositing);
    const float total = inTime;
    ShowGauge(0, total);
    MinerSite* warehouse = ParentWarehouse();
    if (OreCollector* collector = warehouse ? warehouse->_oreCollector.Get() : nullptr) {
        collector->SetCollectTarget(this, _oreStorage.Get());
        // The flight of the ore is given the same length as the wait below, so that the pile and
        // the gauge run together.
        collector->TransferToStorage(this, true, total);
    }
    float elapsed = 0;
    while (elapsed < total) {
        co_await dv::NextFrame();
        elapsed += dv::Time::UnscaledDeltaTime();
        ShowGauge(std::min(elapsed, total), total);
    }
    // Looked up again, since the building may have gone during the wait.
    warehouse = ParentWarehouse();
    IMarket* market = Market();
    // An empty return trip gets no coin effects and raises no sale below, though the merchant's
    // animation and the rest of the steps still run.
    if (CurrentGold > 0) {
        if (EffectManager* effects = EffectManager::Instance()) {
            const dv::Vector3 at = Owner()->Position();
            effects->PlayWarehouseCoinBurstEffect({at.X, at.Y});
        }
        if (market) market->PlayCoinEffect();
    }
    if (market) market->PlayMerchant(true);
    if (OreCollector* collector = warehouse ? warehouse->_oreCollector.Get() : nullptr)
        collector->ClearResources();
    if (GameDataManager* facade = GameDataManager::Instance()) {
        // This is the sale itself: unlike the other two miners, which add their load to a
        // facility's record, the worker passes no record here.
        facade->CollectGold(CurrentGold);
        // Raised before the load is cleared, because listeners receive a reference to CurrentGold
        // itself.
        if (CurrentGold > 0) Sales().Raise(CurrentGold);
    }
    CurrentGold = BigNumber();
    UpdateCurrentGold();
    // Idle has to be set before MoveTo, which otherwise refuses to start the next trip.
    SetCurrentState(MinerState::Idle);
    if (warehouse && warehouse->HasForeman()) {
        warehouse->PlayForemanAnimation("Hit");
        MoveTo();
    } else {
        PlayAnimation("Idle");
    }
}

void WarehouseMiner::CheckOneSec() {
    const auto now = static_cast<float>(dv::Time::GameTime());
    if (now < _nextCheckTime) return;
    // Picks up an idle worker when a foreman is present, for instance one hired after the last
    // trip ended; MoveTo ignores the call in mid-trip.
    if (MinerSite* facility = ParentFacility(); facility && facility->HasForeman()) MoveTo();
    _nextCheckTime = now + TripRules::CHECK_INTERVAL;
}

}  // namespace deepvein
