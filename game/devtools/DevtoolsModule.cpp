#include "game/devtools/DevtoolsModule.h"

#include "engine/core/Scene.h"
#include "game/devtools/SandboxScene.h"
#include "game/devtools/ShellUiScene.h"
#include "game/devtools/UiKitScene.h"

namespace deepvein {

void RegisterDevtoolsModule() {
    dv::SceneManager::Register("Sandbox", BuildSandboxScene);
    dv::SceneManager::Register("UiKit", BuildUiKitScene);
    dv::SceneManager::Register("ShellUi", BuildShellUiScene);
}

}  // namespace deepvein
