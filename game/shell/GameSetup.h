#pragma once
// The composition root: everything the game registers with the engine before the
// first frame (scenes, templates, resources, script actions, report sections), and
// what it starts once the engine runs. Each folder declares its own Register function
// in its own <Name>Module.h; this is the one place that calls them all.
#include <string>

namespace deepvein {

/// Registers the game with the engine's registries; runs before the engine exists.
void RegisterGame();

/// Starts the managers that must exist before the first scene; runs once the engine exists.
void StartGame();

/// The scene a normal start opens.
std::string FirstSceneName();

}  // namespace deepvein
