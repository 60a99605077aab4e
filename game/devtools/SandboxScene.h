#pragma once
// A test scene that shows the engine's drawing, interface and input at work: a
// tall rock wall the camera scrolls through by dragging, miners, ore and coins
// in several drawing orders, a button that raises a counter, language toggles
// and a scroll view of thirty rows. Opened with "--scene Sandbox".
namespace deepvein {

/// Builds the sandbox scene into the loaded scene.
void BuildSandboxScene();

/// How far down the sandbox's world reaches, in world units below the top floor.
inline constexpr float SANDBOX_DEPTH = 4000;

}  // namespace deepvein
