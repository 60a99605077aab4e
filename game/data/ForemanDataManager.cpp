#include "game/data/ForemanDataManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/data/JsonDecoderExtensions.h"
#include "game/data/RecordMembers.h"

namespace deepvein {

namespace codec = JsonDecoderExtensions;

ForemanDataManager::ForemanDataManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                                       std::shared_ptr<IStorageStrategy> inStorageStrategy)
    : _store(PREFIX, std::move(inKeyProvider), std::move(inStorageStrategy)) {}

void ForemanDataManager::Initialize() {
    try {
        _foremen.clear();
        const Json stored = _store.Get(ENTRY_KEY, Json::object());
        for (const auto& [key, member] : stored.items()) {
            try {
                // A member that is not an object fails on its first field.
                const int mapId = RecordMembers::RequireInt32(member, "MapId");
                const int type = RecordMembers::RequireInt32(member, "FacilityType");
                const int step = RecordMembers::RequireInt32(member, "FacilityStep");
                const int rank = RecordMembers::RequireInt32(member, "Rank");
                const int boost = RecordMembers::RequireInt32(member, "BoostType");
                const int level = RecordMembers::RequireInt32(member, "Level");
                // An unknown rank or boost would load and then fail at the first activation check.
                if (rank < static_cast<int>(EForemanRank::Junior) ||
                    rank > static_cast<int>(EForemanRank::Executive))
                    throw std::out_of_range("Rank " + std::to_string(rank) + " is not a foreman rank");
                if (boost < static_cast<int>(EForemanBoostType::WalkingSpeedBoost) ||
                    boost > static_cast<int>(EForemanBoostType::CostReduction))
                    throw std::out_of_range("BoostType " + std::to_string(boost) + " is not a boost");
                auto record = std::make_shared<LocalUserFacilityForeman>(
                    mapId, static_cast<FacilityType>(type), step, static_cast<EForemanRank>(rank),
                    static_cast<EForemanBoostType>(boost), level);
                codec::DecodeFromJsonAutomatic(*record, member);
                SecureCache<LocalUserFacilityForeman> cache(key, nullptr);
                cache.SetValue(std::move(record));
                _foremen.emplace_back(key, std::move(cache));
            } catch (const std::exception& e) {
                dv::Log::Error(std::string(LOG_TAG) + " Error loading foreman data: " + e.what());
            }
        }
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error in Initialize: " + e.what());
        Clear();
    }
}

void ForemanDataManager::SaveData() {
    try {
        Json list = Json::object();
        for (const auto& [key, cache] : _foremen)
            if (const LocalUserFacilityForeman* record = cache.Value())
                list[key] = codec::EncodeToJson(*record);
        _store.Set(ENTRY_KEY, std::move(list));
        _store.SaveChanges();
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error in SaveData: " + e.what());
    }
}

void ForemanDataManager::Clear() {
    _foremen.clear();
    SaveData();
    OnDataChanged.Raise();
}

ForemanDataManager::ForemanPtr ForemanDataManager::GetForeman(
    const std::shared_ptr<LocalUserFacility>& inFacility) const {
    if (!inFacility) return nullptr;
    const std::string key = inFacility->GetKey();
    for (const auto& entry : _foremen)
        if (entry.first == key) return entry.second.Shared();
    return nullptr;
}

void ForemanDataManager::SaveForeman(const ForemanPtr& inForeman) {
    if (!inForeman) return;
    const std::string key = inForeman->GetKey();
    bool filed = false;
    for (auto& [entryKey, cache] : _foremen) {
        if (entryKey == key) {
            cache.SetValue(inForeman);
            filed = true;
            break;
        }
    }
    if (!filed) {
        SecureCache<LocalUserFacilityForeman> made(key, nullptr);
        made.SetValue(inForeman);
        _foremen.emplace_back(key, std::move(made));
    }
    OnDataChanged.Raise();
}

void ForemanDataManager::RemoveForeman(const std::shared_ptr<LocalUserFacility>& inFacility) {
    if (!inFacility) return;
    const std::string key = inFacility->GetKey();
    const auto removed = std::erase_if(_foremen, [&](const auto& inEntry) { return inEntry.first == key; });
    if (removed > 0) OnDataChanged.Raise();
}

void ForemanDataManager::Update() {
    // A copy: a foreman's update may not change the list, but a listener of it might.
    for (const auto& record : All()) record->Update();
}

std::vector<ForemanDataManager::ForemanPtr> ForemanDataManager::All() const {
    std::vector<ForemanPtr> records;
    for (const auto& entry : _foremen)
        if (const auto& record = entry.second.Shared()) records.push_back(record);
    return records;
}

}  // namespace deepvein
