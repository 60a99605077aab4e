/*
 * Builds a facility record's lookup key, guards withdrawals from its stored gold and formats it
 * for logs.
 */
#include "game/records/LocalUserFacility.h"

#include <fmt/format.h>

namespace deepvein {
namespace {

// The enumeration name, or the number for a value the enumeration does not name.
std::string TypeName(FacilityType inType) {
    const std::string_view name = ToString(inType);
    return name.empty() ? std::to_string(static_cast<int>(inType)) : std::string(name);
}

}  // namespace

LocalUserFacility::LocalUserFacility(int inMapId, FacilityType inType, int inStep, int inLevel,
                                     BigNumber inGold)
    : MapId(inMapId), Type(inType), Step(inStep), Level(inLevel), Gold(std::move(inGold)) {}

std::string LocalUserFacility::GetKey() const {
    // Must stay in step with LocalUserFacilityForeman::GetKey, or a foreman no longer matches its
    // facility.
    return fmt::format("{0}_{1}_{2}", MapId, static_cast<int>(Type), Step);
}

void LocalUserFacility::DepositGold(const BigNumber& inAmount) {
    // With 50 stored, asking for 80 leaves 50 and asking for 50 leaves 0; the caller gets no sign
    // of a refusal.
    if (Gold >= inAmount) Gold = Gold - inAmount;
}

std::string LocalUserFacility::ToString() const {
    return fmt::format("{{ MapId: {0}, Type: {1}, Step: {2}, Level: {3}, Gold: {4}, IsOpen: {5} }}", MapId,
                       TypeName(Type), Step, Level, Gold.ToString(), IsOpen ? "True" : "False");
}

}  // namespace deepvein
