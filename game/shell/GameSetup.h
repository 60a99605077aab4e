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

/// The scene to open for a run that asks for one (empty: the normal start). Another scene than the
/// start scene is reached through the start scene's initialisation, without its animation.
std::string PrepareStart(const std::string& inRequestedScene);

/// The start sequence stopped on an error (a missing or unusable static data document: the sh1
/// or sh2 alert); the run failed.
bool StartStoppedOnError();
/// The scene now running is on screen as a player first sees it (the mine once its facilities are
/// built); start-up timing counts to the first frame drawn after this turns true.
bool SceneIsShown();

/// A save failed during the run (logged): the latest progress may not be on disk; the run failed.
bool SavesFailed();

}  // namespace deepvein
