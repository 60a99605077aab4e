#pragma once
// Everything the game registers with the engine before the first frame
// (scenes, templates, resources, script actions, report sections), and what it
// starts once the engine runs. Each subsystem has its own Register function.
#include <string>

namespace deepvein {

/// Registers the game with the engine's registries; runs before the engine exists.
void RegisterGame();

/// Starts the managers that must exist before the first scene; runs once the engine exists.
void StartGame();

/// The scene a normal start opens.
std::string FirstSceneName();

// One per subsystem, each defined in its own folder's <Name>Module.cpp.
void RegisterCommonModule();
void RegisterDataModule();
void RegisterMineModule();
void RegisterStaticsModule();
void RegisterServerModule();
void RegisterUiModule();
void RegisterLocaleModule();
void RegisterSoundModule();
void RegisterDevtoolsModule();
/// Registers the built-in settings resource "BuildSettings" of this build's deploy level.
void RegisterSettingsResources();
/// Starts the game data facade (loads the five stores) before the first scene.
void StartDataModule();

}  // namespace deepvein
