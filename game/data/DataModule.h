#pragma once
// What data/ registers with the engine; shell's GameSetup calls it.

namespace deepvein {

/// Registers the saved data: the run report's player, facility, foreman and save sections and the data script
/// actions with the engine's registries; runs before the engine exists.
void RegisterDataModule();

/// Starts the game data facade (loads the five stores) before the first scene.
void StartDataModule();

}  // namespace deepvein
