/*
 * Follows the player's saved volumes from the game data to the buses of the sound engine.
 * PlayerSoundSettings reads them, falling back to fixed defaults while no data is loaded, and
 * SoundManager writes them to the buses in SetVolumes.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundEngine.h"
#include "game/sound/PlayerSoundSettings.h"
#include "game/sound/SoundManager.h"
#include "tests/game/data/GameDataFacadeTest.h"

namespace deepvein {
namespace {

class PlayerSoundSettingsTest : public test::GameDataFacadeTest {
protected:
    PlayerSoundSettingsTest() {
        // No backend is needed, since volume and mute are read from the buses themselves.
        dv::SoundEngine::Get().SetBackend(nullptr);
        EXPECT_TRUE(dv::SoundEngine::Get().LoadBank(R"({"buses": ["bus:/BGM", "bus:/SFX"], "events": {
            "event:/SFX/x": {"file": "x.wav", "bus": "bus:/SFX"}}})"));
    }
};

TEST_F(PlayerSoundSettingsTest, DefaultsUntilTheGameDataIsLoaded) {
    PlayerSoundSettings settings;
    EXPECT_FLOAT_EQ(settings.BgmVolume(), 0.5f);
    EXPECT_FLOAT_EQ(settings.SfxVolume(), 1.f);
}

TEST_F(PlayerSoundSettingsTest, SoundManagerAppliesTheSavedVolumes) {
    GameDataManager* facade = MakeFacade();
    facade->SetBgmVolume(0.25f);
    facade->SetSfxVolume(0);
    // No SetSettings call follows, so the volumes come from the settings the manager uses by
    // itself.
    auto* manager = dv::SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
    manager->Initialize();
    manager->SetVolumes();
    EXPECT_FLOAT_EQ(dv::SoundEngine::Get().GetBus("bus:/BGM").Volume(), 0.25f);
    // An effects volume of 0 mutes the bus, and on a muted bus PlaySFX creates no instance.
    EXPECT_TRUE(dv::SoundEngine::Get().GetBus("bus:/SFX").IsMuted());
    manager->PlaySFX("x");
    EXPECT_EQ(dv::SoundEngine::Get().InstanceCount(), 0u);

    facade->SetSfxVolume(0.6f);  // raised in the settings popup, applied on the next SetVolumes
    manager->SetVolumes();
    EXPECT_FALSE(dv::SoundEngine::Get().GetBus("bus:/SFX").IsMuted());
    EXPECT_FLOAT_EQ(dv::SoundEngine::Get().GetBus("bus:/SFX").Volume(), 0.6f);
}

}  // namespace
}  // namespace deepvein
