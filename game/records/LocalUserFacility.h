#pragma once
// The saved record of one facility: where it is, its level and the gold lying in
// its storage. Handed out by reference by the data managers and changed in place.
#include <string>

#include "game/common/BigNumber.h"
#include "game/common/FieldTable.h"
#include "game/records/FacilityType.h"

namespace deepvein {

/// One shaft, the elevator or the warehouse of a map.
class LocalUserFacility {
public:
    /// The map the facility belongs to.
    int MapId = 0;
    /// Kind of facility.
    FacilityType Type = FacilityType::None;
    /// Place in its column from 1 (the shaft number; 1 for the elevator and the warehouse).
    int Step = 0;
    /// Upgrade level from 1; selects the upgrade row.
    int Level = 0;
    /// Value of the ore lying in the facility's storage.
    BigNumber Gold;
    /// False only for the closed shaft placeholders shown below the last open shaft
    /// (a stored record without it is open).
    bool IsOpen = true;

    /// An empty record, for decoding.
    LocalUserFacility() = default;
    /// A facility the player owns (open).
    LocalUserFacility(int inMapId, FacilityType inType, int inStep, int inLevel, BigNumber inGold);

    /// "{map}_{type number}_{step}", e.g. 1_1_3 for shaft 3 of map 1; its foreman has the same key.
    std::string GetKey() const;
    void SetState(bool inIsOpen) { IsOpen = inIsOpen; }
    /// Adds to the stored gold, unchecked.
    void CollectGold(const BigNumber& inAmount) { Gold = Gold + inAmount; }
    /// Takes the amount out only when that much is stored; otherwise nothing changes.
    void DepositGold(const BigNumber& inAmount);
    /// Always with inIsAlways; otherwise only with gold stored.
    bool CanCollectGold(bool inIsAlways) const { return inIsAlways || Gold > 0; }
    /// Place in zero-based lists.
    int GetIndex() const { return Step - 1; }
    /// "{ MapId: 1, Type: Shaft, Step: 3, Level: 2, Gold: 1.5K, IsOpen: True }", for logs.
    std::string ToString() const;

    static constexpr auto Fields() {
        // The key parts, the level and the gold must be stored; IsOpen may be missing.
        return FieldTable(
            RequiredField("MapId", &LocalUserFacility::MapId),
            RequiredField("Type", &LocalUserFacility::Type), RequiredField("Step", &LocalUserFacility::Step),
            RequiredField("Level", &LocalUserFacility::Level),
            RequiredField("Gold", &LocalUserFacility::Gold), Field("IsOpen", &LocalUserFacility::IsOpen));
    }
};

}  // namespace deepvein
