#include "game/mine/offline/OfflineEarningsRate.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include "engine/core/Log.h"
#include "game/data/GameDataManager.h"
#include "game/mine/trip/MineLayout.h"
#include "game/mine/trip/TripRules.h"
#include "game/statics/GSStatics.h"
#include "game/statics/StaticLimits.h"

namespace deepvein {
namespace {

using Crew = OfflineEarningsRate::Crew;

// A walk from one end to the other, by the miner with this place in its facility: it stands
// that many staggers off the point it came to, and aims at the point itself.
double Walk(dv::Vector3 inFrom, dv::Vector3 inTo, int inPlace, float inSpeed) {
    const float stagger = MineLayout::MINER_STAGGER * static_cast<float>(inPlace);
    const float distance = std::hypot(inTo.X - inFrom.X - stagger, inTo.Y - inFrom.Y + stagger);
    return TripRules::WalkSeconds(distance, inSpeed);
}

double Work(const BigNumber& inLoad, const Crew& inCrew) {
    return inCrew.Speed > BigNumber(0) ? TripRules::WorkSeconds(inLoad, inCrew.Speed) : 0;
}

bool Works(const Crew& inCrew) {
    return inCrew.HasForeman && inCrew.Workers > 0;
}

// A shaft's miners never wait for anyone: each walks to the rock, digs a full load, walks back
// and files it, over and over, so what has reached the storage by a moment is a count of trips.
class ShaftDigs {
public:
    ShaftDigs(const Crew& inCrew, int inShaftIndex) : _load(inCrew.Capacity) {
        if (!Works(inCrew)) return;
        for (int miner = 0; miner < inCrew.Workers; ++miner) {
            const double trip =
                Walk(MineLayout::SHAFT_START, MineLayout::SHAFT_END, miner, inCrew.MoveSpeed) +
                Work(inCrew.Capacity, inCrew) +
                Walk(MineLayout::SHAFT_END, MineLayout::SHAFT_START, miner, inCrew.MoveSpeed);
            _miners.push_back({TripRules::ShaftSendDelay(miner + inShaftIndex), trip});
        }
    }

    /// Gold filed in the storage by that moment.
    BigNumber DugBy(double inTime) const {
        long long trips = 0;
        for (const auto& [start, trip] : _miners)
            if (inTime >= start) trips += static_cast<long long>(std::floor((inTime - start) / trip));
        return _load * BigNumber(trips);
    }

private:
    BigNumber _load;
    // When each miner set out, and the seconds of its round trip.
    std::vector<std::pair<double, double>> _miners;
};

struct Delivery {
    double Time;
    BigNumber Amount;
};

// The elevator operator's trips, as ElevatorMiner runs them for a foreman: from the top down to
// each shaft holding gold in turn until the cabin is full or no shaft below holds any, back up,
// unload. An idle operator looks for gold once a check interval.
std::vector<Delivery> ElevatorTrips(const OfflineEarningsRate::Mine& inMine, double inSeconds) {
    std::vector<Delivery> deliveries;
    const Crew& crew = inMine.Elevator;
    if (!crew.HasForeman) return deliveries;
    std::vector<ShaftDigs> digs;
    for (std::size_t i = 0; i < inMine.Shafts.size(); ++i)
        digs.emplace_back(inMine.Shafts[i], static_cast<int>(i));
    std::vector<BigNumber> taken(digs.size());
    auto gold = [&](std::size_t inShaft, double inTime) {
        return digs[inShaft].DugBy(inTime) - taken[inShaft];
    };
    auto nextWithGold = [&](std::size_t inFrom, double inTime) {
        for (std::size_t i = inFrom; i < digs.size(); ++i)
            if (gold(i, inTime) > BigNumber(0)) return i;
        return digs.size();
    };
    const auto CHECK = static_cast<double>(TripRules::CHECK_INTERVAL);
    double now = 0;
    while (now < inSeconds) {
        std::size_t shaft = nextWithGold(0, now);
        if (shaft == digs.size()) {
            now = (std::floor(now / CHECK) + 1) * CHECK;
            continue;
        }
        dv::Vector3 at = MineLayout::ELEVATOR_START;
        BigNumber load(0);
        while (shaft < digs.size()) {
            const dv::Vector3 stop = MineLayout::ElevatorStop(static_cast<int>(shaft) + 1);
            now += Walk(at, stop, 0, crew.MoveSpeed);
            at = stop;
            const BigNumber amount = BigNumber::Min(gold(shaft, now), crew.Capacity - load);
            taken[shaft] = taken[shaft] + amount;
            load = load + amount;
            now += Work(amount, crew);
            if (load >= crew.Capacity) break;
            shaft = nextWithGold(shaft + 1, now);
        }
        now += Walk(at, MineLayout::ELEVATOR_START, 0, crew.MoveSpeed);
        now += Work(load, crew);
        deliveries.push_back({now, load});
    }
    return deliveries;
}

}  // namespace

BigNumber OfflineEarningsRate::Sold(const Mine& inMine, double inSeconds) {
    const Crew& crew = inMine.Warehouse;
    if (!Works(crew) || inSeconds <= 0) return BigNumber(0);
    const std::vector<Delivery> deliveries = ElevatorTrips(inMine, inSeconds);
    // The warehouse workers, as WarehouseMiner runs them for a foreman: walk to the elevator's
    // storage, take what is there up to a load (or nothing), walk back, unload, sell, go again.
    std::vector<std::pair<double, double>> walks;  // there and back, per worker
    using Arrival = std::pair<double, int>;
    std::priority_queue<Arrival, std::vector<Arrival>, std::greater<>> arrivals;
    for (int worker = 0; worker < crew.Workers; ++worker) {
        walks.emplace_back(
            Walk(MineLayout::WAREHOUSE_START, MineLayout::WAREHOUSE_END, worker, crew.MoveSpeed),
            Walk(MineLayout::WAREHOUSE_END, MineLayout::WAREHOUSE_START, worker, crew.MoveSpeed));
        arrivals.emplace(TripRules::WarehouseSendDelay(worker) + walks.back().first, worker);
    }
    BigNumber stock(0), sold(0);
    std::size_t delivered = 0;
    while (!arrivals.empty()) {
        const auto [now, worker] = arrivals.top();
        arrivals.pop();
        if (now > inSeconds) break;
        for (; delivered < deliveries.size() && deliveries[delivered].Time <= now; ++delivered)
            stock = stock + deliveries[delivered].Amount;
        const auto& [there, back] = walks[static_cast<std::size_t>(worker)];
        double done = now + back;
        if (stock > BigNumber(0)) {
            const BigNumber amount = BigNumber::Min(stock, crew.Capacity);
            stock = stock - amount;
            const double work = Work(amount, crew);
            done += 2 * work;  // loading, and unloading at the market
            if (done <= inSeconds) sold = sold + amount;
        }
        arrivals.emplace(done + there, worker);
    }
    return sold;
}

double OfflineEarningsRate::PaidSeconds(double inAbsence) {
    double cap = DEFAULT_MAX_SECONDS;
    const GSStatics* statics = GSStatics::Instance();
    if (!statics) return std::clamp(inAbsence, 0.0, cap);
    if (const auto found = statics->Systems.find(StaticLimits::OFFLINE_MAX_SECONDS_KEY);
        found != statics->Systems.end()) {
        // The loader refuses such a value, but tables filled another way may still hold one.
        const Json value(found->second);
        const StaticLimits::FieldLimit* limit =
            StaticLimits::Find("systems", StaticLimits::OFFLINE_MAX_SECONDS_KEY);
        const std::string problem = limit ? StaticLimits::CheckValue(*limit, value) : std::string();
        if (problem.empty())
            cap = StaticLimits::ToDecimal(value).value_or(cap);
        else
            dv::Log::Error(std::string("[OfflineEarningsRate] offline_max_seconds: ") + problem +
                           "; time away earns for at most " + std::to_string(static_cast<int>(cap)) + " s");
    }
    return std::clamp(inAbsence, 0.0, cap);
}

OfflineEarningsRate::Mine OfflineEarningsRate::SavedMine() {
    Mine mine;
    GameDataManager* facade = GameDataManager::Instance();
    GSStatics* statics = GSStatics::Instance();
    if (!facade || !facade->FacilityManager() || !statics) return mine;
    auto crewOf = [&](const GameDataManager::FacilityPtr& inRecord) {
        Crew crew;
        const auto row = statics->GetUpgradeStatic(inRecord->Type, inRecord->Level, inRecord->Step);
        if (!row) return crew;
        crew.Workers = row->cnt;
        crew.Capacity = row->capacity;
        crew.Speed = inRecord->Type == FacilityType::Shaft ? row->mining_spd : row->transport_spd;
        crew.MoveSpeed = row->move_spd;
        crew.HasForeman = facade->GetForeman(inRecord) != nullptr;
        return crew;
    };
    for (const auto& shaft : facade->GetAllShafts(GSStatics::MAP_ID)) {
        if (!shaft || !shaft->IsOpen || shaft->Step < 1) continue;
        const auto place = static_cast<std::size_t>(shaft->Step - 1);
        if (mine.Shafts.size() <= place) mine.Shafts.resize(place + 1);
        mine.Shafts[place] = crewOf(shaft);
    }
    if (const auto elevator = facade->GetSingleFacility(GSStatics::MAP_ID, FacilityType::Elevator)) {
        mine.Elevator = crewOf(elevator);
        mine.Elevator.Workers = 1;  // the elevator has its one operator whatever its row says
    }
    if (const auto warehouse = facade->GetSingleFacility(GSStatics::MAP_ID, FacilityType::Warehouse))
        mine.Warehouse = crewOf(warehouse);
    return mine;
}

BigNumber OfflineEarningsRate::ForSavedMine(double inAbsence) {
    return Sold(SavedMine(), PaidSeconds(inAbsence));
}

}  // namespace deepvein
