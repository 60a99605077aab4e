/*
 * Turns each named sound into one call on SoundManager, and drops the request when Instance gives
 * null, so callers need no check of their own.
 */
#include "game/sound/SoundHelper.h"

#include "game/sound/SoundManager.h"

namespace deepvein {

void SoundHelper::LobbyBGM() {
    if (auto* manager = SoundManager::Instance()) manager->PlayBGM("bgm_04_lobby_chill_lofi_retro");
}

void SoundHelper::MineBGM() {
    if (auto* manager = SoundManager::Instance()) manager->PlayBGM(MINE_BGM);
}

void SoundHelper::StopBGM() {
    if (auto* manager = SoundManager::Instance()) manager->StopBGM();
}

// The named effects below come through here, so SoundManager's repeat guard covers them: two
// upgrades 0.05 s apart sound once, two upgrades 0.2 s apart sound twice.
void SoundHelper::PlaySFX(std::string_view inId) {
    if (auto* manager = SoundManager::Instance()) manager->PlaySFX(inId);
}

void SoundHelper::StopSFX(std::string_view inId) {
    if (auto* manager = SoundManager::Instance()) manager->StopSFX(inId);
}

void SoundHelper::pomodoro_released(float /*inDelay*/) {
    PlaySFX("pomodoro_released");
}

void SoundHelper::card_released() {
    PlaySFX("card_released");
}

void SoundHelper::Upgrade() {
    PlaySFX(UPGRADE);
}

void SoundHelper::Purchase() {
    PlaySFX(PURCHASE);
}

void SoundHelper::Hire() {
    PlaySFX(HIRE);
}

void SoundHelper::Boost() {
    PlaySFX(BOOST);
}

void SoundHelper::BoxOpen() {
    PlaySFX(BOX_OPEN);
}

}  // namespace deepvein
