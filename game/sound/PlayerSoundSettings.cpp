#include "game/sound/PlayerSoundSettings.h"

#include "engine/core/Engine.h"
#include "game/data/GameDataManager.h"

namespace deepvein {
namespace {

// The loaded user record, or null. Looked up without Instance(), which would make a facade.
const LocalUserData* LoadedUserData() {
    dv::Engine* engine = dv::Engine::CurrentOrNull();
    if (!engine) return nullptr;
    auto* facade = engine->FindObjectOfType<GameDataManager>(true);
    if (!facade || !facade->UserManager()) return nullptr;
    return &facade->GetUserData();
}

}  // namespace

float PlayerSoundSettings::BgmVolume() const {
    const LocalUserData* user = LoadedUserData();
    return user ? user->BgmVolume : DefaultSoundSettings::DEFAULT_BGM_VOLUME;
}

float PlayerSoundSettings::SfxVolume() const {
    const LocalUserData* user = LoadedUserData();
    return user ? user->SfxVolume : DefaultSoundSettings::DEFAULT_SFX_VOLUME;
}

}  // namespace deepvein
