#include "game/data/ForemanDataManager.h"

#include <string>

namespace deepvein {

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
