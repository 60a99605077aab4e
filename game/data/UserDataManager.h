#pragma once
// Holds the player record in memory and moves it to and from its secure store.
#include <functional>
#include <memory>

#include "game/data/LocalUserData.h"
#include "game/data/RecordStore.h"

namespace deepvein {

/// The player record, kept under "user_data" in the "USER_DATA" store. A first start
/// or a damaged entry gives the new player; a member that cannot be read keeps its
/// default alone.
class UserDataManager : public RecordStore<LocalUserData> {
public:
    /// Starts every message of the manager; the store prefix and entry key follow.
    static constexpr const char* LOG_TAG = "[UserDataManager]";
    static constexpr const char* PREFIX = "USER_DATA";
    static constexpr const char* ENTRY_KEY = "user_data";

    UserDataManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                    std::shared_ptr<IStorageStrategy> inStorageStrategy)
        : RecordStore({LOG_TAG, PREFIX, ENTRY_KEY}, LocalUserData::NewPlayer(), std::move(inKeyProvider),
                      std::move(inStorageStrategy)) {}

    /// The record itself; callers may change it and leave it to the next save.
    LocalUserData& GetUserData() { return Record(); }
    /// Runs the action on the record and reports a change (no action: nothing happens).
    void UpdateUserData(const std::function<void(LocalUserData&)>& inUpdateAction) { Update(inUpdateAction); }
};

}  // namespace deepvein
