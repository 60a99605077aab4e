#pragma once
// What the mine overview shows: one row per open facility, what each stage can
// move per second as the trip model runs it with foremen, the stage that holds
// the mine back, and the gold the mine made per second over the last minute.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/BigNumber.h"
#include "game/mine/offline/OfflineEarningsRate.h"
#include "game/records/FacilityType.h"

namespace deepvein {

/// The stage that limits what the mine sells.
enum class EMineStage : std::uint8_t { Shafts, Elevator, Warehouse };

/// What each stage moves per second and which of them is the slowest.
struct MineStageRates {
    /// Per second, and per minute (what the second's figures are cut from).
    BigNumber Shafts, Elevator, Warehouse;
    BigNumber ShaftsPerMinute, ElevatorPerMinute, WarehousePerMinute;
    EMineStage Limiting = EMineStage::Shafts;
};

/// One line of the overview.
struct MineOverviewRow {
    FacilityType Type = FacilityType::None;
    int Step = 0;
    int Level = 0;
    BigNumber Gold;
    /// What the facility moves in a minute as its crew works with a foreman (a second's worth is often
    /// below one whole unit early on, so the text is made from this).
    BigNumber PerMinute;
    /// Whether PerMinute is worked out: a shaft's is, lazily, once its row comes into view.
    bool RateKnown = false;
    bool HasForeman = false;
    bool ForemanBoosting = false;
    int ForemanRank = 0;
    /// The world height of the facility, where a tap on the row scrolls the camera.
    float WorldY = 0;
    /// The row of the stage that limits the mine.
    bool Limiting = false;
};

/// The overview's sums.
class MineOverview {
public:
    /// Seconds of trips each rate is measured over.
    static constexpr double MEASURE_SECONDS = 60;

    /// Each stage's rate with the other two made boundless, all crews run by foremen; the limiting
    /// stage is the slowest (the earliest of equals, shafts first).
    static MineStageRates StageRates(const OfflineEarningsRate::Mine& inMine);
    /// One shaft's rate alone, the shafts above it empty and the rest boundless.
    static BigNumber ShaftRate(const OfflineEarningsRate::Mine& inMine, std::size_t inShaft);
    /// The same over a whole minute.
    static BigNumber ShaftPerMinute(const OfflineEarningsRate::Mine& inMine, std::size_t inShaft);
    /// A minute's amount as a rate a second: one decimal below 1000 ("2.5"), else the amount's own text.
    static std::string PerSecondText(const BigNumber& inPerMinute);
    /// The rows of the mine scene's open facilities: the warehouse, the elevator, then shafts by step;
    /// the shafts' own rates are left to RateOf, so opening a long list costs only what it shows.
    static std::vector<MineOverviewRow> Rows(const OfflineEarningsRate::Mine& inMine,
                                             const MineStageRates& inRates);
    /// Works out a row's rate once.
    static void RateOf(MineOverviewRow& ioRow, const OfflineEarningsRate::Mine& inMine);
    /// The stage's name in the current language.
    static std::string StageName(EMineStage inStage);
};

/// Adds up the warehouse's sales and gives the rate over the last minute; rewards and time
/// away raise the gold but sell nothing.
class MineSalesMeter : public dv::Component {
public:
    static constexpr double WINDOW_SECONDS = 60;
    /// Gold sold in the last minute (or since the meter started) per second of it.
    BigNumber PerSecond() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Sample {
        double Time;
        BigNumber Gained;
    };
    std::deque<Sample> _samples;
    BigNumber _total;
    dv::EventToken _salesHook = 0;
    bool _started = false;
    double _startedAt = 0;
};

}  // namespace deepvein
