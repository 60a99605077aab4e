#pragma once
// Everything the game registers with the engine before the first frame:
// scenes, templates, resources, script actions and report sections.
#include <string>

namespace deepvein {

/// Registers the game with the engine; safe to call more than once.
void RegisterGame();

/// The scene a normal start opens.
std::string FirstSceneName();

}  // namespace deepvein
