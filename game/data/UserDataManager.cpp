/*
 * Keeps the player record in a cache and moves it to and from a keyed store as JSON. Callers work
 * on the cached record through GetUserData or UpdateUserData and call SaveData to write it out.
 * Only the update path and Clear raise OnDataChanged; a change made straight through the reference
 * is silent.
 */
#include "game/data/UserDataManager.h"

#include "engine/core/Log.h"
#include "game/data/JsonDecoderExtensions.h"

namespace deepvein {

namespace codec = JsonDecoderExtensions;

UserDataManager::UserDataManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                                 std::shared_ptr<IStorageStrategy> inStorageStrategy)
    : _store(PREFIX, std::move(inKeyProvider), std::move(inStorageStrategy)),
      _cache(ENTRY_KEY, std::make_shared<LocalUserData>(LocalUserData::NewPlayer())) {}

void UserDataManager::Initialize() {
    try {
        const Json stored = _store.Get(ENTRY_KEY, codec::EncodeToJson(LocalUserData::NewPlayer()));
        // Members missing from a stored record keep the constructor's values.
        auto record = std::make_shared<LocalUserData>();
        codec::DecodeFromJsonAutomatic(*record, stored);
        _cache.SetValue(std::move(record));
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error in Initialize: " + e.what());
        // The fallback goes into the cache only, so a stored entry that failed to load stays as it
        // was until the next SaveData writes over it.
        _cache.SetValue(std::make_shared<LocalUserData>(LocalUserData::NewPlayer()));
    }
}

void UserDataManager::SaveData() {
    try {
        if (const LocalUserData* record = _cache.Value()) {
            _store.Set(ENTRY_KEY, codec::EncodeToJson(*record));
            _store.SaveChanges();
        }
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error in SaveData: " + e.what());
    }
}

void UserDataManager::Clear() {
    _cache.SetValue(std::make_shared<LocalUserData>(LocalUserData::NewPlayer()));
    SaveData();
    OnDataChanged.Raise();
}

LocalUserData& UserDataManager::GetUserData() {
    // The constructor, Initialize and Clear each put a record in the cache, which is what this
    // dereference relies on.
    return *_cache.Value();
}

void UserDataManager::UpdateUserData(const std::function<void(LocalUserData&)>& inUpdateAction) {
    if (!inUpdateAction) return;
    // The record is changed in place, so every holder of it sees the change.
    inUpdateAction(GetUserData());
    OnDataChanged.Raise();
}

}  // namespace deepvein
