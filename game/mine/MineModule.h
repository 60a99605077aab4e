#pragma once
// What mine/ registers with the engine; shell's GameSetup calls it.

namespace deepvein {

/// Registers the mine with the engine's registries; runs before the engine exists.
void RegisterMineModule();

/// Starts the mine's managers that must exist before the first scene (the time away).
void StartMineModule();

}  // namespace deepvein
