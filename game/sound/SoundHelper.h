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
    /// The mine's own music.
    void MineBGM();
    void StopBGM();
    void PlaySFX(std::string_view inId);
    void StopSFX(std::string_view inId);
    /// Ore handed over between miners, collectors and storages; the delay is not used.
    void pomodoro_released(float inDelay = 0);  // NOLINT(readability-identifier-naming): the sound's own name
    /// The shaft miners' mining effect.
    void card_released();  // NOLINT(readability-identifier-naming): the sound's own name
    /// A facility bought its next level.
    void Upgrade();
    /// A new shaft was bought.
    void Purchase();
    /// A foreman was hired.
    void Hire();
    /// A foreman's boost started.
    void Boost();
    /// A reward box was opened.
    void BoxOpen();

    /// The event names, for the bank and for tests.
    static constexpr const char* MINE_BGM = "bgm_02_deep_shaft";
    static constexpr const char* UPGRADE = "facility_upgrade";
    static constexpr const char* PURCHASE = "shaft_purchase";
    static constexpr const char* HIRE = "foreman_hire";
    static constexpr const char* BOOST = "foreman_boost";
    static constexpr const char* BOX_OPEN = "box_open";

protected:
    void Awake() override { dv::SingletonMono<SoundHelper>::Awake(); }
};

}  // namespace deepvein
