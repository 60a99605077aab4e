#pragma once
// A test scene of the shell's overlays on a phone-shaped screen: the loading curtain
// with its step and progress, a confirmation over the dim layer, then the back key's
// exit question. Each stays up long enough for a screenshot.

namespace deepvein {

/// Seconds into the scene at which each overlay is fully shown.
struct ShellUiTimes {
    static constexpr double CURTAIN = 0.6;
    static constexpr double POPUP = 4.0;
    static constexpr double EXIT = 7.5;
};

/// Builds the "ShellUi" scene.
void BuildShellUiScene();

}  // namespace deepvein
