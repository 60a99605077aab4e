#include "game/mine/runner/MineOperations.h"

#include <cmath>
#include <functional>

#include "game/data/GameDataManager.h"
#include "game/mine/facilities/Shaft.h"
#include "game/mine/facilities/ShaftManager.h"
#include "game/mine/facilities/TrasureBoxEffect.h"
#include "game/statics/GSStatics.h"

namespace deepvein::MineOperations {
namespace {

// The facility, open, or the reason it cannot be worked.
BaseFacility* OpenFacility(const FacilityTarget& inTarget, std::string& outWhyNot) {
    BaseFacility* facility = FindFacility(inTarget, outWhyNot);
    if (facility && !facility->Data()->IsOpen) {
        outWhyNot = inTarget.Name() + " is closed";
        return nullptr;
    }
    return facility;
}

BigNumber Gold() {
    GameDataManager* facade = GameDataManager::Instance();
    return facade ? facade->GetCurrentGold() : BigNumber();
}

std::string NotEnough(const BigNumber& inPrice) {
    return "not enough gold (" + Gold().ToPlainString() + " of " + inPrice.ToPlainString() + ")";
}

// The button short of gold is pressed all the same, as a player would: the game shows its toast.
std::string Pressed(const BigNumber& inPrice, const std::function<void()>& inPress) {
    std::string why = NotEnough(inPrice);
    inPress();
    return why;
}

// The shaft whose buy button shows.
Shaft* BuyingShaft() {
    for (Shaft* shaft : LiveShafts())
        if (shaft->ShowsBuyButton()) return shaft;
    return nullptr;
}

}  // namespace

std::string Tap(const FacilityTarget& inTarget) {
    std::string why;
    BaseFacility* facility = OpenFacility(inTarget, why);
    if (!facility) return why;
    facility->OnClick();
    return {};
}

std::optional<BigNumber> UpgradePrice(const FacilityTarget& inTarget) {
    std::string why;
    BaseFacility* facility = OpenFacility(inTarget, why);
    if (!facility || facility->IsMaxLevel() || !facility->CurrentStatic()) return std::nullopt;
    return facility->CurrentStatic()->upgrade_cost;
}

std::string Upgrade(const FacilityTarget& inTarget) {
    std::string why;
    BaseFacility* facility = OpenFacility(inTarget, why);
    if (!facility) return why;
    if (!facility->CurrentStatic()) return inTarget.Name() + " has no upgrade row";
    if (facility->IsMaxLevel()) return inTarget.Name() + " is at its last level";
    const BigNumber price = facility->CurrentStatic()->upgrade_cost;
    if (Gold() < price) return Pressed(price, [facility] { facility->OnUpgrade(); });
    facility->OnUpgrade();
    return {};
}

std::optional<BigNumber> HirePrice(const FacilityTarget& inTarget) {
    std::string why;
    BaseFacility* facility = OpenFacility(inTarget, why);
    if (!facility || facility->HasForeman() || !facility->UnlockStatic()) return std::nullopt;
    return facility->UnlockStatic()->GetManagerCost(inTarget.Type);
}

std::string Hire(const FacilityTarget& inTarget) {
    std::string why;
    BaseFacility* facility = OpenFacility(inTarget, why);
    if (!facility) return why;
    if (facility->HasForeman()) return inTarget.Name() + " has a foreman";
    if (!facility->UnlockStatic()) return inTarget.Name() + " has no foreman price";
    const BigNumber price = facility->UnlockStatic()->GetManagerCost(inTarget.Type);
    if (Gold() < price) return Pressed(price, [facility] { facility->EquipForeman(); });
    facility->EquipForeman();
    return {};
}

std::string Activate(const FacilityTarget& inTarget) {
    std::string why;
    BaseFacility* facility = OpenFacility(inTarget, why);
    if (!facility) return why;
    const auto& foreman = facility->ForemanData();
    if (!foreman) return inTarget.Name() + " has no foreman";
    if (foreman->IsActive()) return "the boost is running";
    if (!foreman->CanActivate())
        return "cooling down (" +
               std::to_string(static_cast<int>(std::ceil(foreman->GetRemainingCooldown()))) + " s)";
    facility->ActivateForeman();
    return {};
}

std::optional<BigNumber> ShaftPrice() {
    ShaftManager* manager = ShaftManager::Instance();
    if (!BuyingShaft() || !manager) return std::nullopt;
    return manager->NextShaftCost();
}

std::string BuyShaft() {
    Shaft* shaft = BuyingShaft();
    if (!shaft) return "no shaft to buy";
    const std::optional<BigNumber> price = ShaftPrice();
    if (!price) return "no shaft to buy";
    if (Gold() < *price) return Pressed(*price, [shaft] { shaft->AddShaft(); });
    shaft->AddShaft();
    return {};
}

std::string OpenReward() {
    for (Shaft* shaft : LiveShafts())
        if (TrasureBoxEffect* box = shaft->_trasureBoxEffect.Get(); box && box->IsWaiting()) {
            box->Open();
            return {};
        }
    return "no reward box";
}

std::string SetFacilityGold(const FacilityTarget& inTarget, const BigNumber& inAmount) {
    std::string why;
    BaseFacility* facility = FindFacility(inTarget, why);
    GameDataManager* facade = GameDataManager::Instance();
    if (!facility) return why;
    if (!facade) return "no game data";
    facade->UpdateFacilityGold(facility->Data(), inAmount);
    facility->UpdateDisplay();
    return {};
}

std::string SetLevel(const FacilityTarget& inTarget, int inLevel) {
    std::string why;
    BaseFacility* facility = FindFacility(inTarget, why);
    GameDataManager* facade = GameDataManager::Instance();
    GSStatics* statics = GSStatics::Instance();
    if (!facility) return why;
    if (!facade || !facade->FacilityManager() || !statics) return "no game data";
    if (!statics->GetUpgradeStatic(inTarget.Type, inLevel, inTarget.Step))
        return "no upgrade row for level " + std::to_string(inLevel) + " of " + inTarget.Name();
    const auto& record = facility->Data();
    record->Level = inLevel;
    facade->FacilityManager()->SaveFacility(record);
    facility->SyncData(record);
    facility->UpdateDisplay();
    return {};
}

}  // namespace deepvein::MineOperations
