#pragma once
// One call for each of the game's named sounds.
#include <string_view>

#include "engine/core/SingletonMono.h"

namespace deepvein {

/// The game's named sounds, played through SoundManager.
class SoundHelper final : public dv::SingletonMono<SoundHelper> {
public:
    /// The lobby music.
    void LobbyBGM();
    void StopBGM();
    void PlaySFX(std::string_view inId);
    void StopSFX(std::string_view inId);
    /// Ore handed over between miners, collectors and storages; the delay is not used.
    void pomodoro_released(float inDelay = 0);  // NOLINT(readability-identifier-naming): the sound's own name
    /// The shaft miners' mining effect.
    void card_released();  // NOLINT(readability-identifier-naming): the sound's own name

protected:
    void Awake() override { dv::SingletonMono<SoundHelper>::Awake(); }
};

}  // namespace deepvein
