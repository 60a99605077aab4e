#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// Touching is a solid contact in the last step: falling, overlapping a trigger or off the
// simulation is not; lying on the floor or on another body is.
TEST_F(Physics2DTest, ABodyTouchesWhatItLiesOnButNotATriggerOrTheAir) {
    Floor();
    Rigidbody2D* falling = Ore({0, 200});
    Rigidbody2D* onTop = Ore({0, 230});
    auto* trigger = SceneObject::Create("trigger");
    trigger->SetPosition({100, 100});
    auto* box = trigger->AddComponent<BoxCollider2D>();
    box->Size = {40, 40};
    box->IsTrigger = true;
    Rigidbody2D* inTrigger = Ore({100, 100});
    inTrigger->GravityScale = 0;
    EXPECT_FALSE(falling->IsTouching()) << "no step yet";
    Seconds(0.1);
    EXPECT_FALSE(falling->IsTouching());
    EXPECT_FALSE(inTrigger->IsTouching());
    Seconds(3);
    EXPECT_TRUE(falling->IsTouching());
    EXPECT_TRUE(onTop->IsTouching()) << "it lies on the other body";
    EXPECT_FALSE(inTrigger->IsTouching());
    falling->SetSimulated(false);
    Seconds(0.02);
    EXPECT_FALSE(falling->IsTouching());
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

// Moves reach the world through the object or any object above it, for bodies and for
// shapes of their own alike, whether or not a frame ran since.
TEST_F(Physics2DTest, MovesOfTheObjectOrAParentReachBodiesAndStaticShapes) {
    Physics2D::SetGravity({0, 0});
    auto* holder = SceneObject::Create("holder");
    Rigidbody2D* carried = Ore({0, 0});
    carried->Owner()->SetParent(holder);
    auto* wall = SceneObject::Create("wall");
    wall->SetPosition({0, 200});
    auto* wallShape = wall->AddComponent<BoxCollider2D>();
    wallShape->Size = {10, 10};
    auto* base = SceneObject::Create("base");
    base->SetPosition({0, 400});
    auto* post = SceneObject::Create("post", base);
    auto* postShape = post->AddComponent<BoxCollider2D>();
    postShape->Size = {10, 10};
    Frames(2);
    const struct {
        const char* Name;
        SceneObject* Moved;
        Vector2 From, To;
        Collider2D* Shape;
    } cases[] = {
        {"a body's parent", holder, {0, 0}, {100, 0}, carried->Owner()->GetComponent<Collider2D>()},
        {"a static shape's object", wall, {0, 200}, {100, 200}, wallShape},
        {"a static shape's parent", base, {0, 400}, {100, 400}, postShape},
    };
    for (bool frameBetween : {true, false}) {
        for (const auto& tc : cases) {
            SCOPED_TRACE(std::string(tc.Name) + (frameBetween ? ", then a frame" : ", then a query"));
            const Vector2 delta = tc.To - tc.From;
            tc.Moved->SetPosition(tc.Moved->Position() + Vector3{delta.X, delta.Y, 0});
            if (frameBetween) Frames(1);
            EXPECT_EQ(Physics2D::OverlapPoint(tc.To), tc.Shape);
            EXPECT_EQ(Physics2D::OverlapPoint(tc.From), nullptr);
            // Back for the next round.
            tc.Moved->SetPosition(tc.Moved->Position() - Vector3{delta.X, delta.Y, 0});
            Frames(1);
            EXPECT_EQ(Physics2D::OverlapPoint(tc.From), tc.Shape);
        }
    }
    holder->SetLocalRotation(90);  // turning the parent swings the body round it
    holder->SetLocalPosition({50, 0, 0});
    carried->Owner()->SetLocalPosition({20, 0, 0});
    Frames(1);
    EXPECT_NEAR(carried->Position().X, 50, 1e-3);
    EXPECT_NEAR(carried->Position().Y, 20, 1e-3);
}

// A shape on a child sits on the nearest body above it: re-parenting the child (or an object
// between) moves it to the other body, or to a static shape of its own when there is none;
// a shape beside its own body keeps it wherever the object goes.
TEST_F(Physics2DTest, ShapesFindTheirBodyAgainWhenReparented) {
    Physics2D::SetGravity({0, 0});
    auto* left = SceneObject::Create("left");
    auto* leftBody = left->AddComponent<Rigidbody2D>();
    auto* right = SceneObject::Create("right");
    right->SetPosition({300, 0});
    auto* rightBody = right->AddComponent<Rigidbody2D>();
    auto* plain = SceneObject::Create("plain");
    plain->SetPosition({600, 0});
    auto* arm = SceneObject::Create("arm", left);
    auto* grip = SceneObject::Create("grip", arm);
    auto* gripShape = grip->AddComponent<CircleCollider2D>();
    Rigidbody2D* own = Ore({0, 100});
    auto* ownShape = own->Owner()->GetComponent<Collider2D>();
    Frames(1);
    ASSERT_EQ(gripShape->AttachedRigidbody(), leftBody);
    const struct {
        const char* Name;
        SceneObject* Moved;
        SceneObject* NewParent;
        Rigidbody2D* Expected;
    } steps[] = {
        {"the shape's object to the other body", grip, right, rightBody},
        {"back under an object between", grip, arm, leftBody},
        {"the object between to the other body", arm, right, rightBody},
        {"under an object without a body", arm, plain, nullptr},
        {"to the root", arm, nullptr, nullptr},
        {"under a body again", arm, left, leftBody},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Moved->SetParent(step.NewParent);
        Frames(1);
        EXPECT_EQ(gripShape->AttachedRigidbody(), step.Expected);
        // The shape is where its object is, on whichever body.
        EXPECT_EQ(Physics2D::OverlapPoint(grip->Position().XY()), gripShape);
        EXPECT_EQ(Physics2D::BodyCount(), step.Expected ? 3 : 4);
    }
    for (SceneObject* parent : {left, right, plain, static_cast<SceneObject*>(nullptr)}) {
        SCOPED_TRACE(parent ? parent->Name() : "root");
        own->Owner()->SetParent(parent);
        Frames(1);
        EXPECT_EQ(ownShape->AttachedRigidbody(), own);
    }
    // Still a body of its own: a push moves it, and the shape with it.
    own->SetVelocity({0, 50});
    const Vector3 start = own->Owner()->Position();
    Seconds(1);
    EXPECT_NEAR(own->Owner()->Position().Y - start.Y, 50, 0.5);
    EXPECT_EQ(Physics2D::OverlapPoint(own->Owner()->Position().XY()), ownShape);
}

// A push on a body made in the same frame, before the world has seen it, counts with its
// shapes and mass, as one on a body made a frame earlier does.
TEST_F(Physics2DTest, APushOnABodyMadeThisFrameActsAtOnce) {
    Physics2D::SetGravity({0, 0});
    // A body whose spread (and so its turn for a twist) comes from a shape on a child.
    auto wheel = [this](float inX) {
        Rigidbody2D* body = Ore({inX, 100});
        body->Mass = 2;
        auto* rim = SceneObject::Create("rim", body->Owner());
        rim->SetLocalPosition({10, 0, 0});
        rim->AddComponent<CircleCollider2D>()->Radius = 4;
        return body;
    };
    Rigidbody2D* seen = wheel(0);
    Frames(1);
    Rigidbody2D* fresh = wheel(200);
    for (Rigidbody2D* body : {seen, fresh}) {
        body->AddForce({10, 0}, EForceMode::Impulse);  // 5 units/s on 2 kg
        body->AddAngularImpulse(50);
    }
    EXPECT_NEAR(fresh->Velocity().X, 5, 1e-3);
    EXPECT_NEAR(fresh->Velocity().X, seen->Velocity().X, 1e-4);
    EXPECT_GT(seen->AngularVelocity(), 0);
    EXPECT_NEAR(fresh->AngularVelocity(), seen->AngularVelocity(), 1e-3);
    Rigidbody2D* spun = Ore({400, 100});
    spun->SetAngularVelocity(90);
    EXPECT_NEAR(spun->AngularVelocity(), 90, 1e-2);
    Rigidbody2D* sent = Ore({600, 100});
    sent->SetVelocity({0, 7});
    Seconds(1);
    EXPECT_NEAR(fresh->Owner()->Position().X - 200, seen->Owner()->Position().X, 1e-2);
    EXPECT_GT(spun->Owner()->Rotation(), 80);  // 90 less a little angular drag
    EXPECT_LE(spun->Owner()->Rotation(), 90);
    EXPECT_NEAR(sent->Owner()->Position().Y, 107, 0.2);
}

// Off the simulation a body is nowhere: no query finds it, it does not fall, pushes do
// nothing; back on, it is where its object was put meanwhile and falls from there.
TEST_F(Physics2DTest, ABodyOffTheSimulationIsLeftAloneUntilItComesBack) {
    SceneObject* floor = Floor();
    Rigidbody2D* ore = Ore({0, 100});
    auto* shape = ore->Owner()->GetComponent<Collider2D>();
    Frames(1);
    ASSERT_EQ(Physics2D::AwakeBodyCount(), 1);
    ore->SetSimulated(false);
    EXPECT_FALSE(ore->IsSimulated());
    EXPECT_EQ(Physics2D::OverlapPoint(ore->Owner()->Position().XY()), nullptr);
    EXPECT_EQ(Physics2D::Raycast({0, 200}, {0, -1}, 300).Collider, floor->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::AwakeBodyCount(), 0);
    const Vector3 at = ore->Owner()->Position();
    ore->AddForce({0, 1e4f}, EForceMode::Impulse);
    ore->AddForce({1e4f, 0});
    ore->AddTorque(1e4f);
    Seconds(1);
    EXPECT_EQ(ore->Owner()->Position(), at);
    EXPECT_EQ(ore->Owner()->Rotation(), 0);
    ore->Owner()->SetPosition({200, 80});
    ore->SetSimulated(true);
    EXPECT_EQ(Physics2D::OverlapPoint({200, 80}), shape);
    EXPECT_EQ(Physics2D::OverlapPoint(at.XY()), nullptr);
    EXPECT_EQ(Physics2D::AwakeBodyCount(), 1);
    Seconds(0.3);
    EXPECT_LT(ore->Owner()->Position().Y, 79);
    EXPECT_NEAR(ore->Owner()->Position().X, 200, 1e-3) << "the pushes made while off are gone";
    Seconds(3);
    EXPECT_NEAR(ore->Owner()->Position().Y, 14, 0.3);
    EXPECT_NEAR(ore->Owner()->Position().X, 200, 0.3);
}

// Off the simulation a body is out of the world but not forgotten: it keeps the speed it had and
// its shapes, a speed set meanwhile is the one it comes back with, and a shape whose body is
// switched off while away stands on its own.
TEST_F(Physics2DTest, ABodyOffTheSimulationKeepsItsSpeedAndShapes) {
    Rigidbody2D* ore = Ore({0, 500});
    ore->GravityScale = 0;
    ore->SetVelocity({30, 0});
    Frames(1);
    const int inWorld = Physics2D::BodyCount();
    ore->SetSimulated(false);
    EXPECT_EQ(Physics2D::BodyCount(), inWorld - 1);
    EXPECT_NEAR(ore->Velocity().X, 30, 1e-3);
    ore->SetSimulated(true);
    Seconds(1);
    EXPECT_NEAR(ore->Owner()->Position().X, 30, 1) << "it came back moving as it went";

    ore->SetSimulated(false);
    Frames(1);
    ore->SetVelocity({0, -40});
    ore->SetAngularVelocity(90);
    EXPECT_NEAR(ore->Velocity().Y, -40, 1e-3);
    EXPECT_NEAR(ore->AngularVelocity(), 90, 1e-2);
    const float y = ore->Owner()->Position().Y;
    ore->SetSimulated(true);
    Seconds(0.5);
    EXPECT_NEAR(ore->Owner()->Position().Y, y - 20, 1);

    // Away, then the body is switched off: its circle is a static shape of its own, where it is.
    ore->SetSimulated(false);
    Frames(1);
    ore->SetEnabled(false);
    const Vector2 at = ore->Owner()->Position().XY();
    EXPECT_EQ(Physics2D::OverlapPoint(at), ore->Owner()->GetComponent<Collider2D>());
    ore->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint(at), nullptr) << "on again, the body is still off the simulation";
    ore->SetSimulated(true);
    EXPECT_EQ(Physics2D::OverlapPoint(at), ore->Owner()->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint(at)->AttachedRigidbody(), ore);
}

// Only bodies the world moves count as awake: simulated, not static, not asleep.
TEST_F(Physics2DTest, AwakeBodiesAreTheSimulatedMovingOnes) {
    Floor();  // a shape of its own: a static body
    Rigidbody2D* falling = Ore({0, 200});
    Rigidbody2D* resting = Ore({100, 14});
    Rigidbody2D* still = Ore({200, 100});
    still->SetBodyType(EBodyType::Static);
    Rigidbody2D* carried = Ore({300, 100});
    carried->SetBodyType(EBodyType::Kinematic);
    carried->SetVelocity({0, 1});
    Rigidbody2D* off = Ore({400, 200});
    off->SetSimulated(false);
    Frames(1);
    EXPECT_EQ(Physics2D::AwakeBodyCount(), 3);  // falling, resting (not yet asleep), carried
    EXPECT_EQ(Physics2D::BodyCount(), 5) << "the one off the simulation is out of the world";
    Seconds(3);
    ASSERT_TRUE(resting->IsSleeping());
    ASSERT_TRUE(falling->IsSleeping());
    EXPECT_EQ(Physics2D::AwakeBodyCount(), 1);
    off->SetSimulated(true);
    falling->WakeUp();
    EXPECT_EQ(Physics2D::AwakeBodyCount(), 3);
    carried->SetSimulated(false);
    EXPECT_EQ(Physics2D::AwakeBodyCount(), 2);
}

}  // namespace
}  // namespace dv
