#pragma once
// Switches of the developer overlay that the interface reads.
namespace deepvein {

/// Menus a player never sees, shown for developers.
struct MenuDevSwitches {
    /// The in-game menu and the go-to-title buttons of the lobby and the mine.
    static inline bool ShowHiddenMenus = false;
};

}  // namespace deepvein
