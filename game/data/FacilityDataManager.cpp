/*
 * Looks facilities up by walking the entries in memory, and hands out the shared records
 * themselves. A gold update ends in SaveFacility, so it is filed and reported as a change.
 */
#include "game/data/FacilityDataManager.h"

#include "engine/core/Log.h"

namespace deepvein {

FacilityDataManager::FacilityPtr FacilityDataManager::GetFacility(int inStep) const {
    for (const auto& [key, record] : Entries())
        if (record->Step == inStep) return record;
    return nullptr;
}

std::map<int, FacilityDataManager::FacilityPtr> FacilityDataManager::GetFacilitiesByType(
    int inMapId, FacilityType inType) const {
    // emplace keeps the first record of a step, so a later one of the same map, type and step is
    // left out.
    std::map<int, FacilityPtr> byStep;
    for (const auto& [key, record] : Entries())
        if (record->MapId == inMapId && record->Type == inType) byStep.emplace(record->Step, record);
    return byStep;
}

FacilityDataManager::FacilityPtr FacilityDataManager::GetSingleFacility(int inMapId,
                                                                        FacilityType inType) const {
    if (inType != FacilityType::Elevator && inType != FacilityType::Warehouse) {
        dv::Log::Error(std::string(LOG_TAG) + " GetSingleFacility is only for Elevator or Warehouse");
        return nullptr;
    }
    // The first match is the answer, which suits types that a map has one of.
    for (const auto& [key, record] : Entries())
        if (record->MapId == inMapId && record->Type == inType) return record;
    return nullptr;
}

void FacilityDataManager::UpdateFacilityGold(const FacilityPtr& inFacility, const BigNumber& inTargetValue) {
    if (!inFacility) return;
    // Zero passes and empties the facility. A refused target leaves the record as it was and
    // reports no change.
    if (inTargetValue < BigNumber(0)) {
        dv::Log::Error(std::string(LOG_TAG) + " Invalid target gold value");
        return;
    }
    inFacility->Gold = inTargetValue;
    SaveFacility(inFacility);
}

}  // namespace deepvein
