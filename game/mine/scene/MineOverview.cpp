/*
 * Works out how much the mine's three stages could move, turns the open facilities into list rows,
 * and counts what the warehouse sells. StageRates runs the trip model once per stage, with that
 * stage's own crews among boundless ones, and Rows puts the results on the facilities found in the
 * scene. Shaft rows leave Rows without a rate, which RateOf fills in later. MineSalesMeter stands
 * apart: it listens to the sales event and keeps recent samples with their running total.
 */
#include "game/mine/scene/MineOverview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/data/GameDataManager.h"
#include "game/locale/LocaleExtensions.h"
#include "game/mine/facilities/BaseFacility.h"
#include "game/mine/miners/WarehouseMiner.h"

namespace deepvein {
namespace {
using Crew = OfflineEarningsRate::Crew;

// A crew that is never the slow one: the most workers, loads and speeds the data allows.
Crew Boundless() {
    Crew c;
    c.Workers = 25;
    c.Capacity = BigNumber("1000000000000000000000000000000");
    c.Speed = c.Capacity;
    c.MoveSpeed = 1e6f;  // walks at their shortest
    c.HasForeman = true;
    return c;
}

// Works on a copy, so the caller's mine keeps its own foreman flags.
Crew WithForeman(Crew inCrew) {
    inCrew.HasForeman = true;
    return inCrew;
}

// Gives a minute's amount because MEASURE_SECONDS is 60. PerSecond follows that constant, but
// PerSecondText has the 60 built into its own numbers.
BigNumber PerMinute(const OfflineEarningsRate::Mine& inMine) {
    return OfflineEarningsRate::Sold(inMine, MineOverview::MEASURE_SECONDS);
}
BigNumber PerSecond(const BigNumber& inPerMinute) {
    return inPerMinute / BigNumber(static_cast<int>(MineOverview::MEASURE_SECONDS));
}
}  // namespace

MineStageRates MineOverview::StageRates(const OfflineEarningsRate::Mine& inMine) {
    MineStageRates rates;
    OfflineEarningsRate::Mine shafts;
    for (const Crew& c : inMine.Shafts) shafts.Shafts.push_back(WithForeman(c));
    shafts.Elevator = Boundless();
    shafts.Warehouse = Boundless();
    rates.ShaftsPerMinute = PerMinute(shafts);
    rates.Shafts = PerSecond(rates.ShaftsPerMinute);

    OfflineEarningsRate::Mine elevator;
    elevator.Shafts.assign(inMine.Shafts.size(), Boundless());
    elevator.Elevator = WithForeman(inMine.Elevator);
    elevator.Warehouse = Boundless();
    rates.ElevatorPerMinute = PerMinute(elevator);
    rates.Elevator = PerSecond(rates.ElevatorPerMinute);

    OfflineEarningsRate::Mine warehouse;
    warehouse.Shafts.assign(inMine.Shafts.size(), Boundless());
    warehouse.Elevator = Boundless();
    warehouse.Warehouse = WithForeman(inMine.Warehouse);
    rates.WarehousePerMinute = PerMinute(warehouse);
    rates.Warehouse = PerSecond(rates.WarehousePerMinute);

    // Minute amounts are compared because 61 and 119 a minute both come down to 1 a second. On a
    // tie the earlier stage stays: with 300, 240 and 240 the elevator replaces the shafts and the
    // warehouse does not replace the elevator.
    rates.Limiting = EMineStage::Shafts;
    BigNumber slowest = rates.ShaftsPerMinute;
    if (rates.ElevatorPerMinute < slowest)
        rates.Limiting = EMineStage::Elevator, slowest = rates.ElevatorPerMinute;
    if (rates.WarehousePerMinute < slowest) rates.Limiting = EMineStage::Warehouse;
    return rates;
}

BigNumber MineOverview::ShaftRate(const OfflineEarningsRate::Mine& inMine, std::size_t inShaft) {
    return PerSecond(ShaftPerMinute(inMine, inShaft));
}

// Below 60000 a minute, which is 1000 a second, the decimal is made with whole numbers: 155 over 6
// gives 25 tenths, shown as "2.5". At most 9999 tenths come out, so the conversion cannot
// overflow.
std::string MineOverview::PerSecondText(const BigNumber& inPerMinute) {
    if (inPerMinute < BigNumber(60000)) {
        // Tenths of a unit a second: the minute's amount over 6, rounded down.
        const long long tenths = std::stoll((inPerMinute / BigNumber(6)).ToPlainString());
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    }
    return PerSecond(inPerMinute).ToString();
}

BigNumber MineOverview::ShaftPerMinute(const OfflineEarningsRate::Mine& inMine, std::size_t inShaft) {
    if (inShaft >= inMine.Shafts.size()) return BigNumber(0);
    OfflineEarningsRate::Mine alone;
    // The crew keeps its place in the list: for index 2 the model gets three crews, the first two
    // empty. Deeper shafts are left out.
    alone.Shafts.assign(inShaft + 1, Crew{});
    alone.Shafts[inShaft] = WithForeman(inMine.Shafts[inShaft]);
    alone.Elevator = Boundless();
    alone.Warehouse = Boundless();
    return PerMinute(alone);
}

std::string MineOverview::StageName(EMineStage inStage) {
    switch (inStage) {
        case EMineStage::Shafts:
            return LocaleExtensions::Locale("OVERVIEW_STAGE_SHAFTS");
        case EMineStage::Elevator:
            return LocaleExtensions::Locale("OVERVIEW_ELEVATOR");
        case EMineStage::Warehouse:
            return LocaleExtensions::Locale("OVERVIEW_WAREHOUSE");
    }
    return {};
}

void MineOverview::RateOf(MineOverviewRow& ioRow, const OfflineEarningsRate::Mine& inMine) {
    // A row that comes back into view keeps its first result instead of running the model again.
    // Steps count from 1 and crews from 0, so step 3 reads index 2.
    if (ioRow.RateKnown) return;
    ioRow.PerMinute = ShaftPerMinute(inMine, static_cast<std::size_t>(std::max(0, ioRow.Step - 1)));
    ioRow.RateKnown = true;
}

std::vector<MineOverviewRow> MineOverview::Rows(const OfflineEarningsRate::Mine& inMine,
                                                const MineStageRates& inRates) {
    std::vector<MineOverviewRow> rows;
    const MineStageRates& rates = inRates;
    (void)inMine;
    for (BaseFacility* f : dv::Engine::Current().FindObjectsOfType<BaseFacility>()) {
        const auto& data = f->Data();
        if (!data || !data->IsOpen) continue;
        MineOverviewRow row;
        row.Type = data->Type;
        row.Step = data->Step;
        row.Level = data->Level;
        row.Gold = data->Gold;
        row.HasForeman = f->HasForeman();
        row.ForemanBoosting = f->HasActiveForeman();
        if (const auto& foreman = f->ForemanData()) row.ForemanRank = static_cast<int>(foreman->Rank);
        row.WorldY = f->Owner()->Position().Y;
        // RateKnown stays false for shafts, since each would cost a model run. When the shafts
        // limit the mine, all their rows are marked.
        if (row.Type == FacilityType::Shaft) {
            row.Limiting = rates.Limiting == EMineStage::Shafts;
        } else if (row.Type == FacilityType::Elevator) {
            row.PerMinute = rates.ElevatorPerMinute;
            row.RateKnown = true;
            row.Limiting = rates.Limiting == EMineStage::Elevator;
        } else {
            row.PerMinute = rates.WarehousePerMinute;
            row.RateKnown = true;
            row.Limiting = rates.Limiting == EMineStage::Warehouse;
        }
        rows.push_back(row);
    }
    // The warehouse sorts as -2 and the elevator as -1, ahead of the shaft steps. The table later
    // finds rows by their index in this order.
    auto order = [](const MineOverviewRow& r) {
        return r.Type == FacilityType::Warehouse ? -2 : r.Type == FacilityType::Elevator ? -1 : r.Step;
    };
    std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return order(a) < order(b); });
    return rows;
}

void MineSalesMeter::Awake() {
    _started = true;
    _startedAt = dv::Time::GameTime();
    // The hook holds a handle and not the bare pointer, so a sale that comes after the meter is
    // gone is ignored.
    dv::Handle<MineSalesMeter> self(this);
    _salesHook = WarehouseMiner::Sales().Add([self](const BigNumber& inGold) {
        if (MineSalesMeter* meter = self.Get()) {
            meter->_samples.push_back({dv::Time::GameTime(), inGold});
            meter->_total = meter->_total + inGold;
        }
    });
}

void MineSalesMeter::OnDestroy() {
    WarehouseMiner::Sales().Remove(_salesHook);
}

void MineSalesMeter::Update() {
    const double now = dv::Time::GameTime();
    // Samples are added as time passes, so the oldest is in front and the loop can stop at the
    // first one inside the window. At time 100, those from 40 or earlier go. Their gold must leave
    // _total as well, or the rate stays too high.
    while (!_samples.empty() && _samples.front().Time <= now - WINDOW_SECONDS) {
        _total = _total - _samples.front().Gained;
        _samples.pop_front();
    }
}

BigNumber MineSalesMeter::PerSecond() const {
    if (!_started) return BigNumber(0);
    // Until a full window has passed, the divisor is the time since Awake: 900 gold after 30.4
    // seconds is divided by 30. The floor of 1 prevents a division by zero right after the start.
    const double span = std::min(WINDOW_SECONDS, dv::Time::GameTime() - _startedAt);
    const int seconds = std::max(1, static_cast<int>(std::lround(span)));
    return _total / BigNumber(seconds);
}

}  // namespace deepvein
