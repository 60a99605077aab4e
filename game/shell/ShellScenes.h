#pragma once
// The shell's scenes ("AppStartScene", "TitleScene", "LobbyScene") and its templates.
#include <functional>
#include <string>

namespace dv {
class SceneObject;
}

namespace deepvein {

class ProjectDevEditor;

/// Registration of the shell's scenes.
namespace ShellScenes {
/// Makes the developer overlay under a parent; empty in builds without one.
using DevEditorMaker = std::function<ProjectDevEditor*(dv::SceneObject* inParent)>;

/// Registers the three scenes and the watermark template; the maker puts the overlay into the start scene.
void Register(DevEditorMaker inDevEditorMaker);
/// A start scene that runs the initialisation without its animation, then opens the scene named.
void RegisterDirectStart(const std::string& inSceneName);
}  // namespace ShellScenes

}  // namespace deepvein
