#pragma once
// Which tutorial hints the player has done.
#include "game/common/FieldTable.h"

namespace deepvein {

/// The tutorial record kept in the "tutorial_data" entry.
struct LocalTutorialData {
    bool IsShaftTouch = false;
    bool IsElevatorTouch = false;
    bool IsWarehouseTouch = false;

    static constexpr auto Fields() {
        return FieldTable(Field("IsShaftTouch", &LocalTutorialData::IsShaftTouch),
                          Field("IsElevatorTouch", &LocalTutorialData::IsElevatorTouch),
                          Field("IsWarehouseTouch", &LocalTutorialData::IsWarehouseTouch));
    }
};

}  // namespace deepvein
