#pragma once
// Where SoundManager reads the player's two volume settings from. The player
// record provides them once the game data is loaded; until then the defaults hold.

namespace deepvein {

/// The player's saved volumes, 0..1.
class ISoundSettings {
public:
    virtual ~ISoundSettings() = default;
    virtual float BgmVolume() const = 0;
    virtual float SfxVolume() const = 0;
};

/// The volumes of a new player: music at half, effects at full.
class DefaultSoundSettings final : public ISoundSettings {
public:
    static constexpr float DEFAULT_BGM_VOLUME = 0.5f;
    static constexpr float DEFAULT_SFX_VOLUME = 1.0f;
    float BgmVolume() const override { return DEFAULT_BGM_VOLUME; }
    float SfxVolume() const override { return DEFAULT_SFX_VOLUME; }
};

}  // namespace deepvein
