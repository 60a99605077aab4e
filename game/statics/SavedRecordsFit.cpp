/*
 * Reconciles saved progress with the static tables by asking one question of each record: which
 * levels the tables have for its facility. A record with no answer is dropped, and a kept facility
 * record has its level pulled into that range and saved again. Foreman records go through the same
 * test but have no level to fit. The tables must be filled before the call, since empty tables
 * answer none for every record and would drop them all.
 */
#include "game/statics/SavedRecordsFit.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/data/GameDataManager.h"
#include "game/statics/GSStatics.h"

namespace deepvein {
namespace {

// The first and last level the document has for a facility, or none when it has no rows for it.
std::optional<std::pair<int, int>> Levels(const GSStatics& inStatics, int inMapId, FacilityType inType,
                                          int inStep) {
    if (inMapId != GSStatics::MAP_ID) return std::nullopt;
    auto range = [](const auto& inTable) -> std::optional<std::pair<int, int>> {
        if (inTable.empty()) return std::nullopt;
        std::pair<int, int> levels{inTable.begin()->first, inTable.begin()->first};
        // Compares every key, so the range does not depend on the table's order: keys 3, 1, 2 give
        // 1 to 3.
        for (const auto& [level, row] : inTable)
            levels = {std::min(levels.first, level), std::max(levels.second, level)};
        return levels;
    };
    switch (inType) {
        case FacilityType::Shaft: {
            const auto* rows = inStatics.GetShaftUpgradesForStep(inStep);
            if (!rows || rows->empty()) return std::nullopt;
            // Takes the ends of the list, so this relies on the step's rows standing in ascending
            // level order.
            return std::pair{rows->front()->level, rows->back()->level};
        }
        case FacilityType::Elevator:
            // The elevator and the warehouse exist once per map, as step 1; a record with another
            // step gets no range and is dropped.
            return inStep == 1 ? range(inStatics.ElevatorUpgrades) : std::nullopt;
        case FacilityType::Warehouse:
            return inStep == 1 ? range(inStatics.WarehouseUpgrades) : std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

SavedRecordsFitResult FitSavedRecords(GameDataManager& ioFacade, const GSStatics& inStatics) {
    SavedRecordsFitResult result;
    if (FacilityDataManager* facilities = ioFacade.FacilityManager()) {
        std::set<std::string> seen;
        result.DroppedFacilities = facilities->KeepOnly([&](const LocalUserFacility& inRecord) {
            // The range test comes first, so only records with rows enter the set; of several with
            // one key, the first is kept.
            return Levels(inStatics, inRecord.MapId, inRecord.Type, inRecord.Step).has_value() &&
                   seen.insert(inRecord.GetKey()).second;
        });
        for (const auto& record : facilities->All()) {
            // Dereferenced without a test because the pass above kept only records that have a
            // range.
            const auto [first, last] = *Levels(inStatics, record->MapId, record->Type, record->Step);
            // With levels 1 to 800, a stored 900 becomes 800 and a stored 0 becomes 1.
            const int fitted = std::clamp(record->Level, first, last);
            if (fitted == record->Level) continue;
            dv::Log::Warning("[SavedRecordsFit] " + record->ToString() + ": level " +
                             std::to_string(record->Level) + " is outside the document's levels " +
                             std::to_string(first) + " to " + std::to_string(last) + "; it is now " +
                             std::to_string(fitted));
            record->Level = fitted;
            facilities->SaveFacility(record);
            ++result.ClampedLevels;
        }
    }
    if (ForemanDataManager* foremen = ioFacade.ForemanManager()) {
        // A new set, so foreman keys are compared only with one another.
        std::set<std::string> seen;
        result.DroppedForemen = foremen->KeepOnly([&](const LocalUserFacilityForeman& inRecord) {
            return Levels(inStatics, inRecord.MapId, inRecord.FacilityType, inRecord.FacilityStep)
                       .has_value() &&
                   seen.insert(inRecord.GetKey()).second;
        });
    }
    if (result.DroppedFacilities + result.DroppedForemen > 0)
        dv::Log::Error("[SavedRecordsFit] Dropped " + std::to_string(result.DroppedFacilities) +
                       " facility and " + std::to_string(result.DroppedForemen) +
                       " foreman records the static document has no rows for (or repeated records)");
    return result;
}

}  // namespace deepvein
