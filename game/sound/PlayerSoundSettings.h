#pragma once
// The volumes as the player saved them: read from the user record of the game
// data facade; the new-player defaults while no facade is loaded.
#include "game/sound/ISoundSettings.h"

namespace deepvein {

/// The player's saved music and effects volumes.
class PlayerSoundSettings final : public ISoundSettings {
public:
    float BgmVolume() const override;
    float SfxVolume() const override;
};

}  // namespace deepvein
