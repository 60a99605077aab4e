#pragma once
// A test scene of labels holding sentences in the game's four languages: each
// wraps in a wide box (with a different alignment) and shrinks to fit a small
// one. Opened with "--scene TextSandbox".
namespace deepvein {

/// Builds the text sandbox into the loaded scene.
void BuildTextSandboxScene();

}  // namespace deepvein
