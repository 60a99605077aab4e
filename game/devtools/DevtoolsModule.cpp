#include "game/devtools/DevtoolsModule.h"

#include "engine/core/Scene.h"
#include "game/devtools/SandboxScene.h"

namespace deepvein {

void RegisterDevtoolsModule() {
    dv::SceneManager::Register("Sandbox", BuildSandboxScene);
}

}  // namespace deepvein
