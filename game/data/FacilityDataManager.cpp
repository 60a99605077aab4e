#include "game/data/FacilityDataManager.h"

#include "engine/core/Log.h"
#include "game/data/JsonDecoderExtensions.h"
#include "game/data/RecordMembers.h"

namespace deepvein {

namespace codec = JsonDecoderExtensions;

FacilityDataManager::FacilityDataManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                                         std::shared_ptr<IStorageStrategy> inStorageStrategy)
    : _store(PREFIX, std::move(inKeyProvider), std::move(inStorageStrategy)) {}

void FacilityDataManager::Initialize() {
    try {
        _facilities.clear();
        const Json stored = _store.Get(ENTRY_KEY, Json::object());
        for (const auto& [key, member] : stored.items()) {
            if (!member.is_object()) continue;
            try {
                const int mapId = RecordMembers::RequireInt32(member, "MapId");
                const int type = RecordMembers::RequireInt32(member, "Type");
                const int step = RecordMembers::RequireInt32(member, "Step");
                const int level = RecordMembers::RequireInt32(member, "Level");
                BigNumber gold = RecordMembers::RequireAmount(member, "Gold");
                auto record = std::make_shared<LocalUserFacility>(mapId, static_cast<FacilityType>(type),
                                                                  step, level, std::move(gold));
                codec::DecodeFromJsonAutomatic(*record, member);
                // Filed under the stored name, not a key rebuilt from the fields.
                SecureCache<LocalUserFacility> cache(key, nullptr);
                cache.SetValue(std::move(record));
                _facilities.emplace_back(key, std::move(cache));
            } catch (const std::exception& e) {
                dv::Log::Error(std::string(LOG_TAG) + " Error loading facility data: " + e.what());
            }
        }
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error in Initialize: " + e.what());
        Clear();
    }
}

void FacilityDataManager::SaveData() {
    try {
        Json list = Json::object();
        for (const auto& [key, cache] : _facilities)
            if (const LocalUserFacility* record = cache.Value()) list[key] = codec::EncodeToJson(*record);
        _store.Set(ENTRY_KEY, std::move(list));
        _store.SaveChanges();
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error in SaveData: " + e.what());
    }
}

void FacilityDataManager::Clear() {
    _facilities.clear();
    SaveData();
    OnDataChanged.Raise();
}

FacilityDataManager::FacilityPtr FacilityDataManager::GetFacility(int inStep) const {
    for (const auto& entry : _facilities)
        if (const auto& record = entry.second.Shared(); record && record->Step == inStep) return record;
    return nullptr;
}

std::map<int, FacilityDataManager::FacilityPtr> FacilityDataManager::GetFacilitiesByType(
    int inMapId, FacilityType inType) const {
    std::map<int, FacilityPtr> byStep;
    for (const auto& entry : _facilities)
        if (const auto& record = entry.second.Shared();
            record && record->MapId == inMapId && record->Type == inType)
            byStep.emplace(record->Step, record);
    return byStep;
}

FacilityDataManager::FacilityPtr FacilityDataManager::GetSingleFacility(int inMapId,
                                                                        FacilityType inType) const {
    if (inType != FacilityType::Elevator && inType != FacilityType::Warehouse) {
        dv::Log::Error(std::string(LOG_TAG) + " GetSingleFacility is only for Elevator or Warehouse");
        return nullptr;
    }
    for (const auto& entry : _facilities)
        if (const auto& record = entry.second.Shared();
            record && record->MapId == inMapId && record->Type == inType)
            return record;
    return nullptr;
}

void FacilityDataManager::SaveFacility(const FacilityPtr& inFacility) {
    if (!inFacility) return;
    const std::string key = inFacility->GetKey();
    if (auto* cache = Find(key)) {
        cache->SetValue(inFacility);
    } else {
        SecureCache<LocalUserFacility> made(key, nullptr);
        made.SetValue(inFacility);
        _facilities.emplace_back(key, std::move(made));
    }
    OnDataChanged.Raise();
}

void FacilityDataManager::UpdateFacilityGold(const FacilityPtr& inFacility, const BigNumber& inTargetValue) {
    if (!inFacility) return;
    if (inTargetValue < BigNumber(0)) {
        dv::Log::Error(std::string(LOG_TAG) + " Invalid target gold value");
        return;
    }
    inFacility->Gold = inTargetValue;
    SaveFacility(inFacility);
}

std::vector<FacilityDataManager::FacilityPtr> FacilityDataManager::All() const {
    std::vector<FacilityPtr> records;
    for (const auto& entry : _facilities)
        if (const auto& record = entry.second.Shared()) records.push_back(record);
    return records;
}

SecureCache<LocalUserFacility>* FacilityDataManager::Find(const std::string& inKey) {
    for (auto& [key, cache] : _facilities)
        if (key == inKey) return &cache;
    return nullptr;
}

}  // namespace deepvein
