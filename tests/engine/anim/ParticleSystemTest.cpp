/*
 * Steps a ParticleSystem by 0.1 s a frame and checks how many particles live, where they are and
 * whether the system still plays. The fixture removes chance by giving both ends of each range the
 * same value and a spread of 0, so positions can be worked out by hand. The seed test brings
 * chance back and expects it to repeat.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

class ParticleSystemTest : public test::EngineTest {
protected:
    ParticleSystemTest() : EngineTest(0.1) {
        Obj = SceneObject::Create("coins");
        Obj->SetPosition({100, 50, 0});
        Fx = Obj->AddComponent<ParticleSystem>();
        Fx->Bursts = {{0, 12}};
        Fx->LifetimeRange = {0.5f, 0.5f};
        Fx->SpeedRange = {100, 100};
        Fx->Direction = 90;
        Fx->Spread = 0;
        Fx->Gravity = {0, -100};
    }
    // Counts a sprite only while its owner is active, so a dead particle may have its sprite
    // removed or merely hidden.
    int VisibleSprites() const {
        int n = 0;
        for (auto* s : Obj->GetComponentsInChildren<SpriteRenderer>())
            n += s->Owner()->ActiveInHierarchy() ? 1 : 0;
        return n;
    }
    SceneObject* Obj;
    ParticleSystem* Fx;
};

TEST_F(ParticleSystemTest, ABurstFliesFallsFadesAndDies) {
    Fx->Duration = 0.2f;
    EXPECT_FALSE(Fx->IsPlaying());
    Fx->Play();
    Frames(1);
    ASSERT_EQ(Fx->ParticleCount(), 12);
    EXPECT_EQ(VisibleSprites(), 12);
    EXPECT_TRUE(Fx->IsPlaying());
    // The first frame only emits. Then gravity takes 10 off the speed in each step, 100 to 90 to
    // 80, and the particle climbs 9 and then 8. Its age is 0.2 of 0.5 s, so the alpha is 0.6.
    Frames(2);  // two steps more; each step changes the velocity first, then moves by it
    const Particle& p = Fx->Particles().front();
    EXPECT_NEAR(p.Velocity.Y, 80, 1e-3);
    EXPECT_NEAR(p.Position.Y, 50 + 9 + 8, 1e-3);
    EXPECT_NEAR(p.Position.X, 100, 1e-3);
    EXPECT_NEAR(p.Tint.A, 0.6f, 1e-4);
    // The age would now be 0.6 s, past the lifetime. Do not read p after this, as its particle is
    // gone.
    Frames(4);
    EXPECT_EQ(Fx->ParticleCount(), 0);
    EXPECT_EQ(VisibleSprites(), 0);
    EXPECT_FALSE(Fx->IsPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsSteadilyAndLoopsRestartTheBursts) {
    Fx->Bursts.clear();
    Fx->RateOverTime = 20;
    Fx->Duration = 1;
    // Particles outlive the test, so the count equals the number emitted: 20 a second for 0.5 s is
    // 10, and the 1 s run ends at 20.
    Fx->LifetimeRange = {10, 10};
    Fx->Play();
    Frames(5);
    EXPECT_EQ(Fx->ParticleCount(), 10);
    Frames(10);
    EXPECT_EQ(Fx->ParticleCount(), 20);  // the run is over
    EXPECT_FALSE(Fx->IsEmitting());

    Fx->Clear();
    Fx->RateOverTime = 0;
    Fx->Bursts = {{0.05f, 3}};
    Fx->Looping = true;
    Fx->Play();
    // In 2.5 s the burst comes at 0.05, 1.05 and 2.05 s, three particles each time.
    Frames(25);
    EXPECT_EQ(Fx->ParticleCount(), 9);
    EXPECT_TRUE(Fx->IsEmitting());
}

TEST_F(ParticleSystemTest, StopKeepsOrClearsTheLiveParticlesAndTheCapHolds) {
    Fx->MaxParticles = 5;
    Fx->Play();
    Frames(1);
    EXPECT_EQ(Fx->ParticleCount(), 5);
    Fx->Stop();
    // Stopping ends the emission only; the system counts as playing while particles live.
    EXPECT_TRUE(Fx->IsPlaying());
    Frames(1);
    EXPECT_EQ(Fx->ParticleCount(), 5);
    Fx->Stop(true);
    EXPECT_EQ(Fx->ParticleCount(), 0);
    EXPECT_FALSE(Fx->IsPlaying());
    EXPECT_EQ(VisibleSprites(), 0);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameSpray) {
    Fx->Seed = 1;
    Fx->Spread = 180;
    Fx->SpeedRange = {50, 150};
    Fx->Play();
    Frames(2);
    // A copy, because Stop(true) empties the live list before the second run.
    auto first = Fx->Particles();
    Fx->Stop(true);
    Fx->Play();
    Frames(2);
    ASSERT_EQ(first.size(), Fx->Particles().size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].Position, Fx->Particles()[i].Position);
}

}  // namespace
}  // namespace dv
