#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

class Physics2DTest : public test::EngineTest {
protected:
    Physics2DTest() : EngineTest(0.02) {}

    // A floor whose top is at y = 10.
    SceneObject* Floor() {
        auto* floor = SceneObject::Create("floor");
        floor->SetPosition({0, 0, 0});
        floor->AddComponent<BoxCollider2D>()->Size = {400, 20};
        return floor;
    }
    Rigidbody2D* Ore(Vector2 inAt, float inRadius = 4, float inBounciness = 0) {
        auto* ore = SceneObject::Create("ore");
        ore->SetPosition(inAt);
        auto* circle = ore->AddComponent<CircleCollider2D>();
        circle->Radius = inRadius;
        circle->Material.Bounciness = inBounciness;
        return ore->AddComponent<Rigidbody2D>();
    }
    void Seconds(double inSeconds) { TheEngine->RunFor(inSeconds); }
};

TEST_F(Physics2DTest, ADroppedBodyComesToRestOnABoxFloor) {
    Floor();
    Rigidbody2D* ore = Ore({0, 120});
    Seconds(0.5);
    EXPECT_LT(ore->Owner()->Position().Y, 110);  // falling, and its object follows
    Seconds(4);
    EXPECT_NEAR(ore->Owner()->Position().Y, 14, 0.3);
    EXPECT_NEAR(ore->Owner()->Position().X, 0, 0.3);
    EXPECT_LT(ore->Velocity().Length(), 0.5f);
    EXPECT_TRUE(ore->IsSleeping());
}

TEST_F(Physics2DTest, AFastFallingBodyDoesNotPassThroughAThinFloorUnlessSweepsAreOff) {
    // A collapsing pile falls at 120 times gravity: tens of units per step.
    for (bool continuous : {true, false}) {
        SCOPED_TRACE(continuous);
        Physics2D::SetContinuousCollision(continuous);
        EXPECT_EQ(Physics2D::ContinuousCollision(), continuous);
        auto* floor = SceneObject::Create("thin floor");
        floor->SetPosition({continuous ? 0.f : 300.f, 0});
        floor->AddComponent<BoxCollider2D>()->Size = {100, 2};
        Rigidbody2D* ore = Ore({continuous ? 0.f : 300.f, 300}, 2);
        ore->GravityScale = 120;
        Seconds(1);
        if (continuous)
            EXPECT_GT(ore->Owner()->Position().Y, 0);
        else
            EXPECT_LT(ore->Owner()->Position().Y, 0);
    }
    Physics2D::SetContinuousCollision(true);
}

TEST_F(Physics2DTest, BoxBodiesStackOnTheFloor) {
    Floor();
    auto* a = SceneObject::Create("a");
    a->SetPosition({0, 30});
    a->AddComponent<BoxCollider2D>()->Size = {10, 10};
    a->AddComponent<Rigidbody2D>();
    auto* b = SceneObject::Create("b");
    b->SetPosition({0, 60});
    b->AddComponent<BoxCollider2D>()->Size = {10, 10};
    b->AddComponent<Rigidbody2D>();
    Seconds(4);
    EXPECT_NEAR(a->Position().Y, 15, 0.3);
    EXPECT_NEAR(b->Position().Y, 25, 0.5);
    EXPECT_NEAR(std::fmod(std::fabs(b->Rotation()) + 45, 90.f) - 45, 0, 1);
}

TEST_F(Physics2DTest, BouncinessSendsABallBackUp) {
    Floor();
    Rigidbody2D* dull = Ore({-50, 100}, 4, 0);
    Rigidbody2D* bouncy = Ore({50, 100}, 4, 0.8f);
    float dullPeak = -1, bouncyPeak = -1;
    bool dullLanded = false, bouncyLanded = false;
    for (int i = 0; i < 200; ++i) {
        TheEngine->Frame();
        const float dy = dull->Owner()->Position().Y, by = bouncy->Owner()->Position().Y;
        if (dy < 20) dullLanded = true;
        if (by < 20) bouncyLanded = true;
        if (dullLanded) dullPeak = std::max(dullPeak, dy);
        if (bouncyLanded) bouncyPeak = std::max(bouncyPeak, by);
    }
    EXPECT_LT(dullPeak, 20);
    EXPECT_GT(bouncyPeak, 50);
}

TEST_F(Physics2DTest, CollisionGroupsLetShapesPassThroughEachOther) {
    SceneObject* floor = Floor();
    floor->GetComponent<Collider2D>()->CategoryBits = 0x0004;
    Rigidbody2D* kept = Ore({-50, 60});
    Rigidbody2D* ghost = Ore({50, 60});
    kept->Owner()->GetComponent<Collider2D>()->MaskBits = 0x0004;
    ghost->Owner()->GetComponent<Collider2D>()->MaskBits = 0x0001;  // the floor is not in its groups
    Seconds(2);
    EXPECT_NEAR(kept->Owner()->Position().Y, 14, 0.3);
    EXPECT_LT(ghost->Owner()->Position().Y, -100);
}

TEST_F(Physics2DTest, StaticBodiesIgnoreForcesAndKinematicOnesIgnoreGravity) {
    Rigidbody2D* still = Ore({0, 50});
    still->SetBodyType(EBodyType::Static);
    Rigidbody2D* carried = Ore({100, 50});
    carried->SetBodyType(EBodyType::Kinematic);
    Frames(1);
    still->AddForce({1e6f, 1e6f});
    still->AddForce({1e6f, 0}, EForceMode::Impulse);
    still->AddTorque(1e6f);
    carried->SetVelocity({10, 0});
    Seconds(1);
    EXPECT_EQ(still->Owner()->Position(), (Vector3{0, 50, 0}));
    EXPECT_EQ(still->Owner()->Rotation(), 0);
    EXPECT_NEAR(carried->Owner()->Position().X, 110, 0.5);
    EXPECT_NEAR(carried->Owner()->Position().Y, 50, 1e-3);
}

TEST_F(Physics2DTest, ImpulsesForcesAndDragInWorldUnits) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* a = Ore({0, 0});
    a->Mass = 2;
    Frames(1);
    a->AddForce({10, 0}, EForceMode::Impulse);  // momentum 10 on 2 kg: 5 units/s
    EXPECT_NEAR(a->Velocity().X, 5, 1e-3);
    a->AddAngularImpulse(0);
    a->Mass = 10;  // a later change counts for the next push
    Frames(1);
    a->SetVelocity({0, 0});
    a->AddForce({10, 0}, EForceMode::Impulse);
    EXPECT_NEAR(a->Velocity().X, 1, 1e-3);
    Rigidbody2D* pushed = Ore({0, 100});
    pushed->Mass = 1;
    Frames(1);
    for (int i = 0; i < 50; ++i) {  // 1 s of a force of 3: 3 units/s
        pushed->AddForce({0, 3});
        TheEngine->Frame();
    }
    EXPECT_NEAR(pushed->Velocity().Y, 3, 0.1);
    Rigidbody2D* dragged = Ore({200, 0});
    dragged->LinearDrag = 2;
    Frames(1);
    dragged->SetVelocity({50, 0});
    Seconds(1);
    EXPECT_LT(dragged->Velocity().X, 10);
    EXPECT_GT(dragged->Velocity().X, 0);
}

TEST_F(Physics2DTest, AngularImpulsesSpinUnlessRotationIsFrozen) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* free = Ore({0, 0});
    Rigidbody2D* frozen = Ore({50, 0});
    frozen->FreezeRotation = true;
    Frames(1);
    free->AddAngularImpulse(500);
    frozen->AddAngularImpulse(500);
    Frames(10);
    EXPECT_GT(free->AngularVelocity(), 1);
    EXPECT_GT(std::fabs(free->Owner()->Rotation()), 1);
    EXPECT_EQ(frozen->Owner()->Rotation(), 0);
}

TEST_F(Physics2DTest, GravityScaleZeroFloatsAndAChangeWakesAResting) {
    Rigidbody2D* floating = Ore({0, 100});
    floating->GravityScale = 0;
    Seconds(1);
    EXPECT_EQ(floating->Owner()->Position().Y, 100);
    Seconds(3);
    ASSERT_TRUE(floating->IsSleeping());
    floating->GravityScale = 1;
    Seconds(0.5);
    EXPECT_LT(floating->Owner()->Position().Y, 90);
}

TEST_F(Physics2DTest, ABodyOfADestroyedObjectLeavesTheWorld) {
    SceneObject* floor = Floor();
    Rigidbody2D* ore = Ore({0, 50});
    Frames(1);
    const int before = Physics2D::BodyCount();
    EXPECT_EQ(before, 2);
    SceneObject::Destroy(ore->Owner());
    Frames(1);
    EXPECT_EQ(Physics2D::BodyCount(), 1);
    SceneObject::Destroy(floor);
    Frames(1);
    EXPECT_EQ(Physics2D::BodyCount(), 0);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(Physics2DTest, DisablingABodyTakesItOutAndItsShapeStaysAsAStaticOne) {
    Floor();
    Rigidbody2D* ore = Ore({0, 50});
    Frames(1);
    ore->SetEnabled(false);
    const float y = ore->Owner()->Position().Y;
    Seconds(1);
    EXPECT_EQ(ore->Owner()->Position().Y, y);  // no body: no fall
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), ore->Owner()->GetComponent<Collider2D>());
    ore->SetEnabled(true);
    Seconds(3);
    EXPECT_NEAR(ore->Owner()->Position().Y, 14, 0.3);
}

TEST_F(Physics2DTest, MovingTheObjectMovesItsBody) {
    Floor();
    Rigidbody2D* ore = Ore({0, 14});
    Seconds(2);
    ore->Owner()->SetPosition({100, 60, 5});
    Frames(1);
    EXPECT_NEAR(ore->Position().X, 100, 1e-3);
    EXPECT_EQ(ore->Owner()->Position().Z, 5);  // depth is left alone
    Seconds(3);
    EXPECT_NEAR(ore->Owner()->Position().Y, 14, 0.3);
    EXPECT_NEAR(ore->Owner()->Position().X, 100, 0.3);
}

TEST_F(Physics2DTest, RaysAndPointsFindColliders) {
    SceneObject* floor = Floor();
    auto* sensor = SceneObject::Create("sensor");
    sensor->SetPosition({0, 50});
    auto* trigger = sensor->AddComponent<BoxCollider2D>();
    trigger->Size = {40, 10};
    trigger->IsTrigger = true;
    auto* offset = SceneObject::Create("offset");
    offset->SetPosition({100, 100});
    auto* shifted = offset->AddComponent<CircleCollider2D>();
    shifted->Radius = 5;
    shifted->Offset = {20, 0};

    RaycastHit2D hit = Physics2D::Raycast({0, 100}, {0, -1}, 200);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider, floor->GetComponent<Collider2D>());
    EXPECT_NEAR(hit.Point.Y, 10, 1e-2);
    EXPECT_NEAR(hit.Distance, 90, 1e-2);
    EXPECT_NEAR(hit.Normal.Y, 1, 1e-4);
    EXPECT_EQ(Physics2D::Raycast({0, 100}, {0, -1}, 200, true).Collider, trigger);
    EXPECT_FALSE(Physics2D::Raycast({0, 100}, {0, -1}, 80));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 100}, {0, 1}, 500));

    EXPECT_EQ(Physics2D::OverlapPoint({150, -5}), floor->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({10, 52}), trigger);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 52}, false), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({121, 101}), shifted);
    EXPECT_EQ(Physics2D::OverlapPoint({100, 100}), nullptr);  // the shape sits off the object
    EXPECT_TRUE(shifted->OverlapPoint({118, 98}));
    EXPECT_EQ(Physics2D::OverlapPoint({300, 300}), nullptr);
}

TEST_F(Physics2DTest, ColliderScalesWithItsObject) {
    auto* big = SceneObject::Create("big");
    big->SetLocalScale({3, 3, 1});
    big->AddComponent<BoxCollider2D>()->Size = {10, 10};
    EXPECT_TRUE(Physics2D::OverlapPoint({14, 0}));
    EXPECT_FALSE(Physics2D::OverlapPoint({16, 0}));
}

TEST_F(Physics2DTest, ColliderOnAChildMovesWithTheParentsBody) {
    Floor();
    auto* cart = SceneObject::Create("cart");
    cart->SetPosition({0, 100});
    cart->AddComponent<Rigidbody2D>();
    auto* wheel = SceneObject::Create("wheel", cart);
    wheel->SetLocalPosition({0, -6});
    wheel->AddComponent<CircleCollider2D>()->Radius = 4;
    Seconds(4);
    EXPECT_NEAR(cart->Position().Y, 20, 0.5);
    EXPECT_EQ(wheel->GetComponent<Collider2D>()->AttachedRigidbody(), cart->GetComponent<Rigidbody2D>());
    EXPECT_EQ(Physics2D::BodyCount(), 2);
}

}  // namespace
}  // namespace dv
