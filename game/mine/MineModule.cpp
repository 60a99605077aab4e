#include "game/mine/MineModule.h"

#include "game/mine/OfflineEarningsManager.h"

namespace deepvein {

void RegisterMineModule() {}

void StartMineModule() {
    // Measures the time away once the first frame starts it.
    OfflineEarningsManager::Instance();
}

}  // namespace deepvein
