#pragma once
// What ui/ registers with the engine; shell's GameSetup calls it.

namespace deepvein {

/// Registers the game's interface with the engine's registries; runs before the engine exists.
void RegisterUiModule();

/// Readies the toasts before the first scene.
void StartUiModule();

}  // namespace deepvein
