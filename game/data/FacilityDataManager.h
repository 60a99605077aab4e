#pragma once
// Every facility of the mine, in memory and in the "FACILITY_DATA" store.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/SecureCache.h"
#include "game/data/SecureStore.h"
#include "game/mine/records/LocalUserFacility.h"

namespace deepvein {

/// Facility records by facility key ("1_1_3"), kept in filing order under "facility_list".
class FacilityDataManager {
public:
    /// Starts every message of the manager; the store prefix and entry key follow.
    static constexpr const char* LOG_TAG = "[FacilityDataManager]";
    static constexpr const char* PREFIX = "FACILITY_DATA";
    static constexpr const char* ENTRY_KEY = "facility_list";

    /// Records are shared: every holder sees changes made through another.
    using FacilityPtr = std::shared_ptr<LocalUserFacility>;

    FacilityDataManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                        std::shared_ptr<IStorageStrategy> inStorageStrategy);

    /// Loads the entry; a bad member is logged and skipped, the others load.
    void Initialize();
    /// Encrypts and writes all facilities; a failure is logged.
    void SaveData();
    /// Forgets every facility, writes the empty list at once and reports a change.
    void Clear();

    /// The first facility in filing order whose step matches, of any map and type.
    FacilityPtr GetFacility(int inStep) const;
    /// The facilities of a map and type by step.
    std::map<int, FacilityPtr> GetFacilitiesByType(int inMapId, FacilityType inType) const;
    /// The elevator or warehouse of a map; other types are refused (logged).
    FacilityPtr GetSingleFacility(int inMapId, FacilityType inType) const;
    /// Files the record under its key (this very object) and reports a change; null is ignored.
    void SaveFacility(const FacilityPtr& inFacility);
    /// Sets the facility's gold and files it; a negative target is refused (logged).
    void UpdateFacilityGold(const FacilityPtr& inFacility, const BigNumber& inTargetValue);

    /// The filed records in filing order.
    std::vector<FacilityPtr> All() const;

    /// Raised after every change made through this manager.
    dv::Event<> OnDataChanged;

private:
    SecureCache<LocalUserFacility>* Find(const std::string& inKey);

    SecureStore _store;
    std::vector<std::pair<std::string, SecureCache<LocalUserFacility>>> _facilities;
};

}  // namespace deepvein
