#pragma once
// The shell's scenes ("AppStartScene", "TitleScene", "LobbyScene") and its templates.
#include <string>

#include "game/ui/ProjectDevEditor.h"

namespace deepvein {

/// Registration of the shell's scenes.
namespace ShellScenes {
/// Registers the three scenes and the watermark template; the maker puts the overlay into the start scene.
void Register(DevEditorMaker inDevEditorMaker);
/// A start scene that runs the initialisation without its animation, then opens the scene named.
void RegisterDirectStart(const std::string& inSceneName);
}  // namespace ShellScenes

}  // namespace deepvein
