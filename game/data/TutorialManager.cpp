/*
 * Keeps one tutorial record in a cache and copies it to and from a keyed store as JSON. Initialize
 * fills the cache from the store; from then on reads and changes touch only the cached record, so
 * a change lasts past this run only once SaveData has run. UpdateTutorialData and Clear raise
 * OnDataChanged, while Initialize and SaveData log a failure and return normally.
 */
#include "game/data/TutorialManager.h"

#include "engine/core/Log.h"
#include "game/data/JsonDecoderExtensions.h"

namespace deepvein {

namespace codec = JsonDecoderExtensions;

TutorialManager::TutorialManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                                 std::shared_ptr<IStorageStrategy> inStorageStrategy)
    : _store(PREFIX, std::move(inKeyProvider), std::move(inStorageStrategy)),
      _cache(ENTRY_KEY, std::make_shared<LocalTutorialData>(LocalTutorialData())) {}

void TutorialManager::Initialize() {
    try {
        const Json stored = _store.Get(ENTRY_KEY, codec::EncodeToJson(LocalTutorialData()));
        // Decoding fills a fresh record and the cache is replaced only afterwards, so a decode
        // that throws halfway never leaves a half-read record in use.
        auto record = std::make_shared<LocalTutorialData>();
        codec::DecodeFromJsonAutomatic(*record, stored);
        _cache.SetValue(std::move(record));
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error in Initialize: " + e.what());
        _cache.SetValue(std::make_shared<LocalTutorialData>(LocalTutorialData()));
    }
}

void TutorialManager::SaveData() {
    try {
        if (const LocalTutorialData* record = _cache.Value()) {
            _store.Set(ENTRY_KEY, codec::EncodeToJson(*record));
            _store.SaveChanges();
        }
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error in SaveData: " + e.what());
    }
}

void TutorialManager::Clear() {
    _cache.SetValue(std::make_shared<LocalTutorialData>(LocalTutorialData()));
    // Saving comes before the event, so listeners run after the save was tried.
    SaveData();
    OnDataChanged.Raise();
}

LocalTutorialData& TutorialManager::GetTutorialData() {
    return *_cache.Value();
}

void TutorialManager::UpdateTutorialData(const std::function<void(LocalTutorialData&)>& inUpdateAction) {
    if (!inUpdateAction) return;
    // The record is changed in place, so every holder of it sees the change.
    inUpdateAction(GetTutorialData());
    OnDataChanged.Raise();
}

}  // namespace deepvein
