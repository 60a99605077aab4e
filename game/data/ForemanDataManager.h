#pragma once
// The foreman of each facility, in memory and in the "FOREMAN_DATA" store.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/RecordStore.h"
#include "game/records/LocalUserFacility.h"
#include "game/records/LocalUserFacilityForeman.h"

namespace deepvein {

/// Foreman records by the key of their facility, kept under "foreman_list".
class ForemanDataManager : public RecordListStore<LocalUserFacilityForeman> {
public:
    /// Starts every message of the manager; the store prefix and entry key follow.
    static constexpr const char* LOG_TAG = "[ForemanDataManager]";
    static constexpr const char* PREFIX = "FOREMAN_DATA";
    static constexpr const char* ENTRY_KEY = "foreman_list";

    /// Records are shared: every holder sees changes made through another.
    using ForemanPtr = RecordPtr;

    /// Every foreman loads inactive; a bad member (one that is not an object too) is logged and skipped.
    ForemanDataManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                       std::shared_ptr<IStorageStrategy> inStorageStrategy)
        : RecordListStore({LOG_TAG, PREFIX, ENTRY_KEY}, {"foreman", false}, std::move(inKeyProvider),
                          std::move(inStorageStrategy)) {}

    /// The foreman of the facility, or null.
    ForemanPtr GetForeman(const std::shared_ptr<LocalUserFacility>& inFacility) const;
    /// Files the foreman under its key and reports a change; null is ignored.
    void SaveForeman(const ForemanPtr& inForeman) { File(inForeman); }
    /// Removes the facility's foreman, if it has one, and reports a change.
    void RemoveForeman(const std::shared_ptr<LocalUserFacility>& inFacility);
    /// Advances every foreman's boost timer; called once per frame.
    void Update();
};

}  // namespace deepvein
