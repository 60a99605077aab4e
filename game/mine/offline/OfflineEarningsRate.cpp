#include "game/mine/offline/OfflineEarningsRate.h"

#include <algorithm>
#include <cmath>

#include "game/data/GameDataManager.h"
#include "game/statics/GSStatics.h"

namespace deepvein {
namespace {

// Time is counted in milliseconds so the big-number sums stay whole.
constexpr double MS = 1000;

BigNumber WholeMs(double inSeconds) {
    return BigNumber(static_cast<long long>(std::floor(std::max(0.0, inSeconds) * MS)));
}

OfflineEarningsRate::Flow FlowOf(const std::shared_ptr<BaseUpgradeStatic>& inRow, FacilityType inType,
                                 float inWalkDistance, bool inHasForeman) {
    OfflineEarningsRate::Flow flow;
    if (!inRow) return flow;
    flow.Workers = inRow->cnt;
    flow.Capacity = inRow->capacity;
    flow.Speed = inType == FacilityType::Shaft ? inRow->mining_spd : inRow->transport_spd;
    flow.MoveSpeed = inRow->move_spd;
    flow.WalkDistance = inWalkDistance;
    flow.HasForeman = inHasForeman;
    return flow;
}

}  // namespace

double OfflineEarningsRate::TripSeconds(const Flow& inFlow) {
    double work = 1;
    if (inFlow.Speed > BigNumber(0)) {
        const BigNumber whole = inFlow.Capacity / inFlow.Speed;
        work = std::max(1.0, std::stod(whole.ToPlainString()));
    }
    // A walk takes distance / speed x 0.1 seconds, at least 0.1, as the miners walk.
    const double walk =
        inFlow.MoveSpeed > 0 ? std::max(0.1, inFlow.WalkDistance / inFlow.MoveSpeed * 0.1) : 0.1;
    return work + 2 * walk;
}

BigNumber OfflineEarningsRate::Amount(const Flow& inFlow, double inSeconds) {
    if (!inFlow.HasForeman || inFlow.Workers <= 0 || inSeconds <= 0 || inFlow.Capacity <= BigNumber(0))
        return BigNumber(0);
    const BigNumber perTrip = inFlow.Capacity * BigNumber(inFlow.Workers);
    return perTrip * WholeMs(inSeconds) / WholeMs(TripSeconds(inFlow));
}

BigNumber OfflineEarningsRate::MineAmount(const std::vector<Flow>& inShafts, const Flow& inElevator,
                                          const Flow& inWarehouse, double inSeconds) {
    BigNumber dug(0);
    for (const Flow& shaft : inShafts) dug = dug + Amount(shaft, inSeconds);
    return std::min({dug, Amount(inElevator, inSeconds), Amount(inWarehouse, inSeconds)});
}

double OfflineEarningsRate::PaidSeconds(double inAbsence) {
    float cap = DEFAULT_MAX_SECONDS;
    if (GSStatics* statics = GSStatics::Instance()) cap = statics->GetSystemValue("offline_max_seconds", cap);
    return std::clamp(inAbsence, 0.0, static_cast<double>(std::max(0.0f, cap)));
}

BigNumber OfflineEarningsRate::ForSavedMine(double inAbsence) {
    GameDataManager* facade = GameDataManager::Instance();
    GSStatics* statics = GSStatics::Instance();
    if (!facade || !facade->FacilityManager() || !statics) return BigNumber(0);
    const double seconds = PaidSeconds(inAbsence);
    constexpr int MAP_ID = 1;
    std::vector<Flow> shafts;
    int deepest = 0;
    for (const auto& shaft : facade->GetAllShafts(MAP_ID)) {
        if (!shaft || !shaft->IsOpen) continue;
        deepest = std::max(deepest, shaft->Step);
        shafts.push_back(FlowOf(statics->GetUpgradeStatic(FacilityType::Shaft, shaft->Level, shaft->Step),
                                FacilityType::Shaft, SHAFT_WALK, facade->GetForeman(shaft) != nullptr));
    }
    auto single = [&](FacilityType inType, float inWalk) {
        const auto record = facade->GetSingleFacility(MAP_ID, inType);
        if (!record) return Flow{};
        return FlowOf(statics->GetUpgradeStatic(inType, record->Level, record->Step), inType, inWalk,
                      facade->GetForeman(record) != nullptr);
    };
    const Flow elevator =
        single(FacilityType::Elevator, ELEVATOR_WALK_PER_SHAFT * static_cast<float>(deepest));
    const Flow warehouse = single(FacilityType::Warehouse, WAREHOUSE_WALK);
    return MineAmount(shafts, elevator, warehouse, seconds);
}

}  // namespace deepvein
