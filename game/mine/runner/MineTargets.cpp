/*
 * Turns script words into a facility target, and a target into the live facility it stands for.
 * ParseFacilityTarget checks only the wording, so a target it accepts can still fail in
 * FindFacility, which asks the facility managers. Both signal failure through the return value, 0
 * or null, and write the reason text only then.
 */
#include "game/mine/runner/MineTargets.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "game/mine/facilities/Elevator.h"
#include "game/mine/facilities/ElevatorManager.h"
#include "game/mine/facilities/Shaft.h"
#include "game/mine/facilities/ShaftManager.h"
#include "game/mine/facilities/Warehouse.h"
#include "game/mine/facilities/WarehouseManager.h"

namespace deepvein {
namespace {}  // namespace

std::string FacilityTarget::Name() const {
    switch (Type) {
        case FacilityType::Shaft:
            return "shaft " + std::to_string(Step);
        case FacilityType::Elevator:
            return "elevator";
        case FacilityType::Warehouse:
            return "warehouse";
        default:
            return "none";
    }
}

int ParseFacilityTarget(const std::vector<std::string>& inArgs, std::size_t inFirst,
                        FacilityTarget& outTarget, std::string& outProblem) {
    if (inFirst >= inArgs.size()) {
        outProblem = "expected 'shaft N', 'elevator' or 'warehouse'";
        return 0;
    }
    const std::string& kind = inArgs[inFirst];
    if (kind == "elevator" || kind == "warehouse") {
        outTarget = {kind == "elevator" ? FacilityType::Elevator : FacilityType::Warehouse, 1};
        return 1;
    }
    if (kind != "shaft") {
        outProblem = "'" + kind + "' is not a facility (shaft N, elevator, warehouse)";
        return 0;
    }
    if (inFirst + 1 >= inArgs.size()) {
        outProblem = "'shaft' needs its number";
        return 0;
    }
    const std::string& number = inArgs[inFirst + 1];
    int step = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), step);
    // The whole word must be a number: "3x" parses as 3 but stops at the x, "0" and "-2" fall
    // below 1, and a number too big for int sets ec. All of these are refused, with outTarget left
    // unchanged.
    if (ec != std::errc{} || end != number.data() + number.size() || step < 1) {
        outProblem = "'" + number + "' is not a shaft number (1 or more)";
        return 0;
    }
    outTarget = {FacilityType::Shaft, step};
    // Given {"upgrade", "shaft", "3"} and inFirst 1, two words are taken, so the caller's next
    // argument is at 1 + 2 = 3.
    return 2;
}

// Dead handles are skipped, so a position in the result need not match a shaft's step.
std::vector<Shaft*> LiveShafts() {
    std::vector<Shaft*> shafts;
    if (ShaftManager* manager = LiveOfType<ShaftManager>())
        for (const auto& shaft : manager->Shafts())
            if (Shaft* s = shaft.Get()) shafts.push_back(s);
    return shafts;
}

BaseFacility* FindFacility(const FacilityTarget& inTarget, std::string& outWhyNot) {
    BaseFacility* found = nullptr;
    switch (inTarget.Type) {
        case FacilityType::Shaft:
            if (ShaftManager* manager = LiveOfType<ShaftManager>()) {
                found = manager->ShaftAt(inTarget.Step);
                if (!found) outWhyNot = "no shaft " + std::to_string(inTarget.Step);
            } else {
                outWhyNot = "no mine";
            }
            break;
        case FacilityType::Elevator:
            if (ElevatorManager* manager = LiveOfType<ElevatorManager>()) found = manager->GetElevator();
            if (!found) outWhyNot = "no elevator";
            break;
        case FacilityType::Warehouse:
            if (WarehouseManager* manager = LiveOfType<WarehouseManager>()) found = manager->GetWarehouse();
            if (!found) outWhyNot = "no warehouse";
            break;
        default:
            outWhyNot = "no such facility";
    }
    // A facility without a record counts as not found, so a caller may read Data() of a non-null
    // result without checking it.
    if (found && !found->Data()) {
        outWhyNot = inTarget.Name() + " has no record";
        return nullptr;
    }
    return found;
}

}  // namespace deepvein
