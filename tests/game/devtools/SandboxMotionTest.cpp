#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundEngine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/devtools/SandboxMotion.h"
#include "game/sound/SoundManager.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

constexpr const char* BANK = R"({
  "buses": ["bus:/BGM", "bus:/SFX"],
  "events": {
    "event:/BGM/bgm_04_lobby_chill_lofi_retro": {"file": "a.wav", "bus": "bus:/BGM", "loop": true},
    "event:/BGM/bgm_02_deep_shaft": {"file": "b.wav", "bus": "bus:/BGM", "loop": true},
    "event:/SFX/card_released": {"file": "c.wav", "bus": "bus:/SFX", "length": 0.2},
    "event:/SFX/pomodoro_released": {"file": "p.wav", "bus": "bus:/SFX", "length": 0.1}
  }
})";

// The moving part of the sandbox, run headless: what it plays, in what order, and where the ore ends up.
class SandboxMotionTest : public dv::test::EngineTest {
protected:
    SandboxMotionTest() {
        dv::SoundEngine::Get().SetBackend(nullptr);
        EXPECT_TRUE(dv::SoundEngine::Get().LoadBank(BANK));
        dv::Trace::SetSink([this](const nlohmann::ordered_json& e) {
            const std::string name = e["event"].get<std::string>();
            if (name == "sound" && e["action"] == "start")
                Events.push_back("start " + e["path"].get<std::string>());
            else if (name == "sound" && e["action"] == "stop")
                Events.push_back("stop " + e["path"].get<std::string>());
            else if (name.starts_with("sandbox_"))
                Events.push_back(name);
        });
        auto* canvas = dv::SceneObject::Create("Canvas");
        canvas->AddComponent<dv::RectTransform>();
        canvas->AddComponent<dv::Canvas>();
        BuildSandboxMotion();
    }
    ~SandboxMotionTest() override { dv::Trace::SetSink({}); }
    std::vector<std::string> Events;
};

TEST_F(SandboxMotionTest, HitMomentsPlayTheirSoundAndTheOreSettlesOnTheLedge) {
    // The ore flies as the engine's generator says; this seed's spray is known to settle in the time
    // below (with some seeds a piece is still rolling, as the earlier fixed spray was chosen to avoid).
    dv::Random::Seed(4);
    TheEngine->RunFor(7.5);  // two swings, and time for the second burst to come to rest
    // Music from the start; every hit moment is heard at once.
    ASSERT_FALSE(Events.empty());
    EXPECT_EQ(Events.front(), "start event:/BGM/bgm_04_lobby_chill_lofi_retro");
    int hits = 0;
    for (std::size_t i = 0; i < Events.size(); ++i)
        if (Events[i] == "sandbox_hit") {
            ++hits;
            ASSERT_LT(i + 1, Events.size());
            EXPECT_EQ(Events[i + 1], "start event:/SFX/card_released");
        }
    EXPECT_EQ(hits, 2);
    auto pieces = dv::Engine::Current().FindObjectsOfType<dv::Rigidbody2D>();
    ASSERT_EQ(pieces.size(), 10u);
    for (auto* piece : pieces) {
        const dv::Vector3 at = piece->Owner()->Position();
        EXPECT_GT(at.Y, SANDBOX_MOTION_LEDGE_TOP);
        EXPECT_LT(at.Y, SANDBOX_MOTION_LEDGE_TOP + 40);  // resting on the ledge or on other pieces
        EXPECT_LT(piece->Velocity().Length(), 5.f);
        EXPECT_GT(at.X, -372.f);
        EXPECT_LT(at.X, 84.f);
    }
}

TEST_F(SandboxMotionTest, CoinsReachTheCounterAndTheMusicButtonCrossFades) {
    TheEngine->RunFor(7);
    EXPECT_NE(std::find(Events.begin(), Events.end(), "start event:/SFX/pomodoro_released"), Events.end());
    for (auto* coin : dv::Engine::Current().FindObjectsOfType<dv::SpriteRenderer>())
        EXPECT_NE(coin->Owner()->Name(), "Flying Coin") << "every coin was taken away at the counter";

    dv::SceneObject* button = dv::Engine::Current().FindObject("Music Button");
    ASSERT_NE(button, nullptr);
    Events.clear();
    button->GetComponent<dv::Button>()->OnClick.Raise();
    TheEngine->RunFor(1.2);
    const std::vector<std::string> music{"sandbox_music", "start event:/BGM/bgm_02_deep_shaft",
                                         "stop event:/BGM/bgm_04_lobby_chill_lofi_retro"};
    std::vector<std::string> seen;
    for (const auto& e : Events)
        if (e.find("BGM") != std::string::npos || e == "sandbox_music") seen.push_back(e);
    EXPECT_EQ(seen, music);
    EXPECT_EQ(SoundManager::Instance()->CurrentBGMPath(), "event:/BGM/bgm_02_deep_shaft");
}

}  // namespace
}  // namespace deepvein
