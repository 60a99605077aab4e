#pragma once
// The foreman of each facility, in memory and in the "FOREMAN_DATA" store.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/SecureCache.h"
#include "game/data/SecureStore.h"
#include "game/mine/records/LocalUserFacility.h"
#include "game/mine/records/LocalUserFacilityForeman.h"

namespace deepvein {

/// Foreman records by the key of their facility, kept under "foreman_list".
class ForemanDataManager {
public:
    /// Starts every message of the manager; the store prefix and entry key follow.
    static constexpr const char* LOG_TAG = "[ForemanDataManager]";
    static constexpr const char* PREFIX = "FOREMAN_DATA";
    static constexpr const char* ENTRY_KEY = "foreman_list";

    /// Records are shared: every holder sees changes made through another.
    using ForemanPtr = std::shared_ptr<LocalUserFacilityForeman>;

    ForemanDataManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                       std::shared_ptr<IStorageStrategy> inStorageStrategy);

    /// Loads the entry; every foreman loads inactive. A bad member is logged and skipped.
    void Initialize();
    /// Encrypts and writes all foremen; a failure is logged.
    void SaveData();
    /// Forgets every foreman, writes the empty list at once and reports a change.
    void Clear();

    /// The foreman of the facility, or null.
    ForemanPtr GetForeman(const std::shared_ptr<LocalUserFacility>& inFacility) const;
    /// Files the foreman under its key and reports a change; null is ignored.
    void SaveForeman(const ForemanPtr& inForeman);
    /// Removes the facility's foreman, if it has one, and reports a change.
    void RemoveForeman(const std::shared_ptr<LocalUserFacility>& inFacility);
    /// Advances every foreman's boost timer; called once per frame.
    void Update();

    /// The filed records in filing order.
    std::vector<ForemanPtr> All() const;

    /// Raised after every change made through this manager.
    dv::Event<> OnDataChanged;

private:
    SecureStore _store;
    std::vector<std::pair<std::string, SecureCache<LocalUserFacilityForeman>>> _foremen;
};

}  // namespace deepvein
