#include "engine/core/Scene.h"
#include "game/devtools/SandboxScene.h"
#include "game/shell/GameSetup.h"

namespace deepvein {

void RegisterDevtoolsModule() { dv::SceneManager::Register("Sandbox", BuildSandboxScene); }

}  // namespace deepvein
