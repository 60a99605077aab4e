#pragma once
// Which tutorial hints the player has done.
#include "game/common/FieldTable.h"

namespace deepvein {

/// The tutorial record kept in the "tutorial_data" entry.
struct LocalTutorialData {
    bool IsShaftTouch = false;
    bool IsElevatorTouch = false;
    bool IsWarehouseTouch = false;
    /// How to play has opened by itself once; a save from before the flag loads as not seen.
    bool IsHowToPlaySeen = false;

    /// No facility tapped yet: a brand-new player, the only one how to play opens for by itself.
    bool IsUntouched() const { return !IsShaftTouch && !IsElevatorTouch && !IsWarehouseTouch; }

    static constexpr auto Fields() {
        return FieldTable(Field("IsShaftTouch", &LocalTutorialData::IsShaftTouch),
                          Field("IsElevatorTouch", &LocalTutorialData::IsElevatorTouch),
                          Field("IsWarehouseTouch", &LocalTutorialData::IsWarehouseTouch),
                          Field("IsHowToPlaySeen", &LocalTutorialData::IsHowToPlaySeen));
    }
};

}  // namespace deepvein
