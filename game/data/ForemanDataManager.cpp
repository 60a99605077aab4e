#include "game/data/ForemanDataManager.h"

#include <string>

namespace deepvein {

void ForemanDataManager::Initialize() {
    RecordListStore::Initialize();
    const auto entries = Entries();  // a copy: skipped members leave the list
    for (const auto& [key, record] : entries) {
        const int rank = static_cast<int>(record->Rank);
        const int boost = static_cast<int>(record->BoostType);
        std::string fault;
        if (rank < static_cast<int>(EForemanRank::Junior) || rank > static_cast<int>(EForemanRank::Executive))
            fault = "Rank " + std::to_string(rank) + " is not a foreman rank";
        else if (boost < static_cast<int>(EForemanBoostType::WalkingSpeedBoost) ||
                 boost > static_cast<int>(EForemanBoostType::CostReduction))
            fault = "BoostType " + std::to_string(boost) + " is not a boost";
        if (fault.empty()) continue;
        Error("Error loading foreman data: " + fault);
        Remove(key);
    }
}

ForemanDataManager::ForemanPtr ForemanDataManager::GetForeman(
    const std::shared_ptr<LocalUserFacility>& inFacility) const {
    return inFacility ? Find(inFacility->GetKey()) : nullptr;
}

void ForemanDataManager::RemoveForeman(const std::shared_ptr<LocalUserFacility>& inFacility) {
    if (inFacility) Remove(inFacility->GetKey());
}

void ForemanDataManager::Update() {
    // A copy: a foreman's update may not change the list, but a listener of it might.
    for (const auto& record : All()) record->Update();
}

}  // namespace deepvein
