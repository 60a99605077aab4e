/*
 * Adds a "sound" section to the run report, built by a callback that looks up the manager when it
 * is called, so registering needs no engine yet.
 */
#include "game/sound/SoundModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Report.h"
#include "game/sound/SoundManager.h"

namespace deepvein {

void RegisterSoundModule() {
    // What the run ended with, for scripted checks of music changes.
    dv::RunReport::AddSection("sound", [] {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        auto* manager = dv::Engine::Current().FindObjectOfType<SoundManager>(true);
        // The key is written in either case, with null when there is no manager or no current
        // track.
        out["bgm"] = manager && manager->CurrentBGMPath() ? nlohmann::ordered_json(*manager->CurrentBGMPath())
                                                          : nlohmann::ordered_json(nullptr);
        out["paused"] = manager && manager->IsPaused();
        out["instances"] = dv::SoundEngine::Get().InstanceCount();
        return out;
    });
}

}  // namespace deepvein
