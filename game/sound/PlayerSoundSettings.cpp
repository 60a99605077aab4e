/*
 * Both volumes are read afresh from the loaded user record on each call, so a record that loads
 * later counts from the next query on.
 */
#include "game/sound/PlayerSoundSettings.h"

#include "game/data/GameDataManager.h"

namespace deepvein {
namespace {

// The loaded user record, or null. Never makes a facade.
const LocalUserData* LoadedUserData() {
    const GameDataManager* facade = GameDataManager::Existing();
    // A facade without a user manager counts as not loaded, and GetUserData is not called.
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
