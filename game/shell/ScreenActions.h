#pragma once
// Script actions for the player's screens: "open settings" and
// "set-setting music|effects|vibration|language VALUE".
namespace deepvein {

/// Registers the screens' script actions.
void RegisterScreenActions();

}  // namespace deepvein
