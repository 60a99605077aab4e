#pragma once
// Every facility of the mine, in memory and in the "FACILITY_DATA" store.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/RecordStore.h"
#include "game/records/LocalUserFacility.h"

namespace deepvein {

/// Facility records by facility key ("1_1_3"), kept in filing order under "facility_list".
class FacilityDataManager : public RecordListStore<LocalUserFacility> {
public:
    /// Starts every message of the manager; the store prefix and entry key follow.
    static constexpr const char* LOG_TAG = "[FacilityDataManager]";
    static constexpr const char* PREFIX = "FACILITY_DATA";
    static constexpr const char* ENTRY_KEY = "facility_list";

    /// Records are shared: every holder sees changes made through another.
    using FacilityPtr = RecordPtr;

    /// Members that are not objects are passed over; a bad facility is logged and skipped.
    FacilityDataManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                        std::shared_ptr<IStorageStrategy> inStorageStrategy)
        : RecordListStore({LOG_TAG, PREFIX, ENTRY_KEY}, {"facility", true}, std::move(inKeyProvider),
                          std::move(inStorageStrategy)) {}

    /// The first facility in filing order whose step matches, of any map and type.
    FacilityPtr GetFacility(int inStep) const;
    /// The facilities of a map and type by step.
    std::map<int, FacilityPtr> GetFacilitiesByType(int inMapId, FacilityType inType) const;
    /// The elevator or warehouse of a map; other types are refused (logged).
    FacilityPtr GetSingleFacility(int inMapId, FacilityType inType) const;
    /// Files the record under its key (this very object) and reports a change; null is ignored.
    void SaveFacility(const FacilityPtr& inFacility) { File(inFacility); }
    /// Sets the facility's gold and files it; a negative target is refused (logged).
    void UpdateFacilityGold(const FacilityPtr& inFacility, const BigNumber& inTargetValue);
};

}  // namespace deepvein
