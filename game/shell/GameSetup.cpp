#include "game/shell/GameSetup.h"

#include "engine/core/Scene.h"

namespace deepvein {

void RegisterGame() {
    // Until the start sequence exists the game opens on an empty start scene.
    dv::SceneManager::Register("Start", [] {});
}

std::string FirstSceneName() { return "Start"; }

}  // namespace deepvein
