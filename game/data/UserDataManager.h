#pragma once
// Holds the player record in memory and moves it to and from its secure store.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "game/data/LocalUserData.h"
#include "game/data/SecureCache.h"
#include "game/data/SecureStore.h"

namespace deepvein {

/// The player record, kept under "user_data" in the "USER_DATA" store.
class UserDataManager {
public:
    /// Starts every message of the manager; the store prefix and entry key follow.
    static constexpr const char* LOG_TAG = "[UserDataManager]";
    static constexpr const char* PREFIX = "USER_DATA";
    static constexpr const char* ENTRY_KEY = "user_data";

    UserDataManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                    std::shared_ptr<IStorageStrategy> inStorageStrategy);

    /// Loads the record; a first start gets the new player's values, a damaged entry too.
    void Initialize();
    /// Encrypts and writes the record; a failure is logged and the record stays in memory.
    void SaveData();
    /// Makes a new player's record current, writes it at once and reports a change.
    void Clear();

    /// The record itself; callers may change it and leave it to the next save.
    LocalUserData& GetUserData();
    /// Runs the action on the record and reports a change (no action: nothing happens).
    void UpdateUserData(const std::function<void(LocalUserData&)>& inUpdateAction);

    /// Raised after every change made through this manager.
    dv::Event<> OnDataChanged;

private:
    SecureStore _store;
    SecureCache<LocalUserData> _cache;
};

}  // namespace deepvein
