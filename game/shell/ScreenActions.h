#pragma once
// Script actions for the player's screens: "open settings|help",
// "set-setting music|effects|vibration|language VALUE" and "page next|prev|N".
namespace deepvein {

/// Registers the screens' script actions.
void RegisterScreenActions();

}  // namespace deepvein
