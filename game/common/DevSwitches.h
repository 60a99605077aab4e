#pragma once
// Switches of the developer overlay that the interface reads.
#include "engine/core/Engine.h"

namespace deepvein {

/// Menus a player never sees, shown for developers.
struct MenuDevSwitches {
    /// The in-game menu and the mine's go-to-title button.
    bool ShowHiddenMenus = false;

    /// The running engine's switches; a new engine starts with them off.
    static MenuDevSwitches& Current() { return dv::Engine::Current().Store<MenuDevSwitches>(); }
};

}  // namespace deepvein
