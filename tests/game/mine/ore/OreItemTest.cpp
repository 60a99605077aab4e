#include "game/mine/ore/OreItem.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "game/mine/ore/Floor.h"
#include "tests/game/mine/ore/OreFixture.h"

namespace deepvein::test {
namespace {

class OreItemTest : public OreTest {
protected:
    OreItem* NewItem() {
        auto* object = dv::Templates::Instantiate(OreTemplates::ORE_ITEM);
        return object->GetComponent<OreItem>();
    }
    dv::SceneObject* Parent() {
        if (!_parent) _parent = dv::SceneObject::Create("Parent");
        return _parent;
    }
    dv::SceneObject* _parent = nullptr;
};

TEST_F(OreItemTest, AStepOfZeroPicksOneOfTheColoursAndItsTint) {
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        OreItem* item = NewItem();
        item->_oreColors.resize(4);
        item->Initialize(Parent(), 0, {});
        ASSERT_GE(item->Step, 1);
        ASSERT_LE(item->Step, 4);
        EXPECT_EQ(item->GetColor(), item->_oreColors[static_cast<std::size_t>(item->Step - 1)]);
        seen.insert(item->Step);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(OreItemTest, InitializePlacesNamesAndTintsByStep) {
    OreItem* item = NewItem();
    item->Owner()->SetLocalScale({3, 3, 1});
    item->MoveToTarget({9, 9, 0});
    item->Initialize(Parent(), 8, {4, 5, 0});  // 6 colours: step 8 wraps to colour 2
    EXPECT_EQ(item->Owner()->Parent(), Parent());
    EXPECT_EQ(item->Owner()->LocalPosition(), (dv::Vector3{4, 5, 0}));
    EXPECT_EQ(item->Owner()->LocalScale(), (dv::Vector3{1, 1, 1}));
    EXPECT_EQ(item->Step, 8);
    EXPECT_EQ(item->GetColor(), item->_oreColors[1]);
    EXPECT_FALSE(item->IsMovingToTarget());
    const std::string& name = item->Owner()->Name();
    EXPECT_EQ(name, "Ore " + item->GetImage()->Image->Name);

    // Without a parent, or with nothing to show, nothing changes.
    OreItem* other = NewItem();
    other->Initialize(nullptr, 3, {1, 1, 0});
    EXPECT_EQ(other->Step, 1);
    other->_oreItems.clear();
    other->Initialize(Parent(), 3, {1, 1, 0});
    EXPECT_EQ(other->Owner()->Parent(), nullptr);
}

TEST_F(OreItemTest, PhysicsModesSetTheBody) {
    struct Case {
        const char* Name;
        void (OreItem::*Mode)();
        dv::EBodyType Type;
        float Gravity, Mass, Linear, Angular;
    };
    const Case cases[] = {
        {"normal", &OreItem::NormalPhysics, dv::EBodyType::Dynamic, 10, 0.9f, 0.2f, 10},
        {"collapse", &OreItem::CollapsePhysics, dv::EBodyType::Dynamic, 120, 0.9f, 1.2f, 100},
    };
    for (const Case& c : cases) {
        OreItem* item = NewItem();
        (item->*c.Mode)();
        const dv::Rigidbody2D& body = *item->_rigidbody;
        EXPECT_EQ(body.BodyType(), c.Type) << c.Name;
        EXPECT_FLOAT_EQ(body.GravityScale, c.Gravity) << c.Name;
        EXPECT_FLOAT_EQ(body.Mass, c.Mass) << c.Name;
        EXPECT_FLOAT_EQ(body.LinearDrag, c.Linear) << c.Name;
        EXPECT_FLOAT_EQ(body.AngularDrag, c.Angular) << c.Name;
    }
    OreItem* item = NewItem();
    item->Initialize(Parent(), 1, {300, 0, 0});  // clear of the two above
    item->StaticPhysics();
    EXPECT_EQ(item->_rigidbody->BodyType(), dv::EBodyType::Static);
    // Zero: dynamic, weightless and at rest even after a kick.
    item->NormalPhysics();
    Frames(2);
    item->_rigidbody->SetVelocity({30, 40});
    item->ZeroPhysics();
    EXPECT_EQ(item->_rigidbody->BodyType(), dv::EBodyType::Dynamic);
    EXPECT_FLOAT_EQ(item->_rigidbody->GravityScale, 0);
    const dv::Vector3 at = item->Owner()->Position();
    TheEngine->RunFor(0.5);
    EXPECT_NEAR(item->Owner()->Position().X, at.X, 1e-3f);
    EXPECT_NEAR(item->Owner()->Position().Y, at.Y, 1e-3f);
}

TEST_F(OreItemTest, AnItemNearItsTargetSnapsOntoItAFrozenOneFarAwayWaits) {
    OreItem* near = NewItem();
    near->Initialize(Parent(), 1, {0, 0, 0});
    near->NormalPhysics();
    near->_rigidbody->GravityScale = 0;
    near->MoveToTarget({0.3f, 0.3f, 0});  // 0.42 away
    Frames(2);
    EXPECT_FALSE(near->IsMovingToTarget());
    EXPECT_EQ(near->Owner()->LocalPosition(), (dv::Vector3{0.3f, 0.3f, 0}));
    EXPECT_EQ(near->_rigidbody->Velocity(), (dv::Vector2{0, 0}));

    OreItem* frozen = NewItem();
    frozen->Initialize(Parent(), 1, {0, 0, 0});
    frozen->StaticPhysics();
    frozen->MoveToTarget({5, 0, 0});
    TheEngine->RunFor(1);
    EXPECT_TRUE(frozen->IsMovingToTarget());
    EXPECT_EQ(frozen->Owner()->LocalPosition(), (dv::Vector3{0, 0, 0}));
    // Once something puts it there, it arrives.
    frozen->Owner()->SetLocalPosition({5, 0.2f, 0});
    Frames(2);
    EXPECT_FALSE(frozen->IsMovingToTarget());
    EXPECT_EQ(frozen->Owner()->LocalPosition(), (dv::Vector3{5, 0, 0}));
}

TEST_F(OreItemTest, ABounceThrowsUpAndBackSpinningAndFallsHard) {
    OreItem* item = NewItem();
    item->Initialize(Parent(), 1, {0, 0, 0});
    item->NormalPhysics();
    Frames(1);
    item->ApplyBounce(100);
    const dv::Vector2 v = item->_rigidbody->Velocity();
    // An impulse of (-100a, 100b) on 0.9 kg, a in [1.5, 2], b in [1.5, 2.5].
    EXPECT_LE(v.X, -100 * 1.5f / 0.9f + 0.5f);
    EXPECT_GE(v.X, -100 * 2.f / 0.9f - 0.5f);
    EXPECT_GE(v.Y, 100 * 1.5f / 0.9f - 0.5f);
    EXPECT_LE(v.Y, 100 * 2.5f / 0.9f + 0.5f);
    EXPECT_LT(item->_rigidbody->AngularVelocity(), 0);
    EXPECT_FLOAT_EQ(item->_rigidbody->GravityScale, 120);
}

TEST_F(OreItemTest, FallenOreComesToRestOnTheFloor) {
    auto* ground = dv::SceneObject::Create("Ground");
    auto* floor = ground->AddComponent<Floor>();
    auto* box = ground->GetComponent<dv::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size, (dv::Vector2{1000, 10}));
    EXPECT_EQ(box->Offset, (dv::Vector2{0, -50}));
    EXPECT_FALSE(box->IsTrigger);
    EXPECT_FLOAT_EQ(box->Material.Friction, 0.3f);
    EXPECT_FLOAT_EQ(box->Material.Bounciness, 0.2f);
    (void)floor;

    OreItem* item = NewItem();
    item->Initialize(Parent(), 1, {0, 40, 0});
    item->NormalPhysics();
    item->ApplyBounce(120);
    TheEngine->RunFor(4);
    const float y = item->Owner()->Position().Y;
    EXPECT_NEAR(y, -45 + OreTemplates::ORE_RADIUS, 1.0f);
    // At rest it costs the physics nothing: it has left it.
    EXPECT_TRUE(item->HasLanded());
    EXPECT_FALSE(item->_rigidbody->IsSimulated());
}

// The spray of a dig and a collapsing pile fall at 120 times the pull; at a low frame rate a frame's
// steps are fewer and longer. No piece may pass through the floor or sink into it on any frame, and
// every one comes down onto it or onto the heap, and has landed there.
TEST_F(OreItemTest, FallingOreStaysAboveTheFloorAtLowFrameRates) {
    dv::SceneObject::Create("Ground")->AddComponent<Floor>();
    constexpr float TOP = -45 + OreTemplates::ORE_RADIUS;  // where a piece lies on the floor
    for (double fps : {60.0, 30.0, 10.0, 5.0, 3.0}) {
        SCOPED_TRACE(fps);
        Clock->SetStep(1 / fps);
        std::vector<OreItem*> pieces;
        for (int i = 0; i < 24; ++i) {
            // A spray over the floor, and a column that falls onto itself, from up to 300 units up.
            const bool column = i % 2 == 1;
            OreItem* item = NewItem();
            item->Initialize(Parent(), 1,
                             {column ? 100.f : -300.f + 25.f * static_cast<float>(i),
                              -20.f + 12.5f * static_cast<float>(i), 0});
            if (column) {
                item->CollapsePhysics();
            } else {
                item->NormalPhysics();
                item->ApplyBounce(120);
            }
            pieces.push_back(item);
        }
        const auto frames = static_cast<int>(3 * fps);
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            for (OreItem* item : pieces)
                ASSERT_GT(item->Owner()->Position().Y, TOP - 1.5f) << "frame " << frame;
        }
        for (OreItem* item : pieces) {
            EXPECT_LT(item->Owner()->Position().Y, TOP + 4 * OreTemplates::ORE_RADIUS) << "it came down";
            EXPECT_TRUE(item->HasLanded());
            dv::SceneObject::Destroy(item->Owner());
        }
        Frames(1);
    }
}

// At ten frames a second a landed piece stays outside the physics until something gives it a use
// again: a pick-up (a fixed piece flown by code), a target in a pile, a new mode or a new life from
// the pool. A piece that touches nothing, or lies only on what is not solid, never lands.
TEST_F(OreItemTest, ALandedPieceLiesOutsideThePhysicsUntilGivenAUse) {
    Clock->SetStep(0.1);
    dv::SceneObject::Create("Ground")->AddComponent<Floor>();
    auto land = [this](OreItem* inItem) {
        inItem->Initialize(Parent(), 1, {0, -30, 0});
        inItem->NormalPhysics();
        TheEngine->RunFor(1);
        ASSERT_TRUE(inItem->HasLanded());
        ASSERT_FALSE(inItem->_rigidbody->IsSimulated());
    };
    OreItem* item = NewItem();
    land(item);
    const dv::Vector3 rest = item->Owner()->Position();
    TheEngine->RunFor(1);
    EXPECT_EQ(item->Owner()->Position(), rest) << "it lies still";

    item->StaticPhysics();  // picked up
    EXPECT_FALSE(item->HasLanded());
    TheEngine->RunFor(OreItem::SETTLE_SECONDS + 0.1);
    EXPECT_TRUE(item->_rigidbody->IsSimulated()) << "solid where it is";
    EXPECT_EQ(item->_rigidbody->BodyType(), dv::EBodyType::Static);

    land(item);
    item->MoveToTarget(item->Owner()->LocalPosition() + dv::Vector3{0, 0.3f, 0});
    Frames(1);
    EXPECT_FALSE(item->IsMovingToTarget()) << "near its target, it snaps onto it";
    EXPECT_FALSE(item->HasLanded());
    EXPECT_TRUE(item->_rigidbody->IsSimulated());

    land(item);
    item->CollapsePhysics();
    EXPECT_TRUE(item->_rigidbody->IsSimulated());
    EXPECT_FALSE(item->HasLanded());

    land(item);
    item->Initialize(Parent(), 1, {0, 100, 0});  // out of the pool again
    EXPECT_FALSE(item->HasLanded());

    OreItem* floating = NewItem();
    floating->Initialize(Parent(), 1, {200, 100, 0});
    floating->ZeroPhysics();
    auto* trigger = dv::SceneObject::Create("Trigger");
    trigger->SetPosition({-200, 100});
    trigger->AddComponent<dv::BoxCollider2D>()->IsTrigger = true;
    OreItem* inTrigger = NewItem();
    inTrigger->Initialize(Parent(), 1, {-200, 100, 0});
    inTrigger->ZeroPhysics();
    TheEngine->RunFor(1);
    EXPECT_FALSE(floating->HasLanded());
    EXPECT_FALSE(inTrigger->HasLanded());
    EXPECT_TRUE(inTrigger->_rigidbody->IsSimulated());
}

// A piece the camera's culling hides leaves the simulation until it is shown again; a new physics
// mode puts a seen piece into the physics at once and leaves a hidden one waiting to be seen.
TEST_F(OreItemTest, ACulledPieceLeavesTheSimulationUntilShownOrGivenAMode) {
    auto* eye = dv::SceneObject::Create("Main Camera");
    eye->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<dv::Camera>();
    camera->OrthographicSize = 640;
    camera->IsMain = true;
    OreItem* item = NewItem();
    item->Initialize(Parent(), 1, {0, 200, 0});
    item->NormalPhysics();
    auto pass = [this] { TheEngine->RunFor(0.15); };  // the culling looks every 0.1 s
    pass();
    dv::SpriteRenderer* image = item->_imgOre.Get();
    dv::Rigidbody2D* body = item->_rigidbody.Get();
    ASSERT_TRUE(image->Enabled());
    ASSERT_TRUE(body->IsSimulated());
    eye->SetPosition({0, 5000, -10});
    pass();
    EXPECT_FALSE(image->Enabled());
    EXPECT_FALSE(body->IsSimulated());
    const float y = item->Owner()->Position().Y;
    TheEngine->RunFor(0.2);
    EXPECT_EQ(item->Owner()->Position().Y, y) << "a hidden piece does not fall";
    eye->SetPosition({0, 0, -10});
    pass();
    EXPECT_TRUE(body->IsSimulated());
    TheEngine->RunFor(0.1);
    EXPECT_LT(item->Owner()->Position().Y, y);
    const struct {
        const char* Name;
        void (OreItem::*Mode)();
    } modes[] = {
        {"normal", &OreItem::NormalPhysics},
        {"collapse", &OreItem::CollapsePhysics},
        {"zero", &OreItem::ZeroPhysics},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.Name);
        eye->SetPosition({0, 5000, -10});
        pass();
        ASSERT_FALSE(body->IsSimulated());
        (item->*mode.Mode)();
        EXPECT_FALSE(body->IsSimulated()) << "hidden, it waits";
        eye->SetPosition({0, 0, -10});
        pass();
        EXPECT_TRUE(body->IsSimulated());
        // Fixed and carried along, it rides outside; a mode brings the seen piece back at once.
        item->StaticPhysics();
        item->Owner()->SetLocalPosition(item->Owner()->LocalPosition() + dv::Vector3{1, 0, 0});
        TheEngine->RunFor(0.05);
        ASSERT_FALSE(body->IsSimulated());
        (item->*mode.Mode)();
        EXPECT_TRUE(body->IsSimulated());
    }

    // Placed off screen, a piece is hidden at once, not at the next pass.
    OreItem* far = NewItem();
    far->Initialize(Parent(), 1, {3000, 0, 0});
    EXPECT_FALSE(far->_imgOre->Enabled());
}

// A fixed piece that code moves (a worker's load, a piece flying between piles) rides outside the
// physics, so loose ore in its way is not shoved aside; once it stays put it is solid again.
TEST_F(OreItemTest, AFixedPieceMovedByCodeRidesOutsideThePhysics) {
    auto* ground = dv::SceneObject::Create("Ground");
    ground->AddComponent<Floor>();
    OreItem* loose = NewItem();
    loose->Initialize(Parent(), 1, {0, -45 + OreTemplates::ORE_RADIUS, 0});
    loose->NormalPhysics();
    OreItem* load = NewItem();
    load->Initialize(Parent(), 1, {-40, -45 + OreTemplates::ORE_RADIUS, 0});
    load->StaticPhysics();
    TheEngine->RunFor(1);
    dv::Rigidbody2D* body = load->_rigidbody.Get();
    ASSERT_TRUE(body->IsSimulated());
    const dv::Vector3 rest = loose->Owner()->Position();
    // Carried right through the loose piece, a little every frame.
    for (int i = 1; i <= 40; ++i) {
        load->Owner()->SetLocalPosition({-40.f + 2.f * static_cast<float>(i), rest.Y, 0});
        TheEngine->RunFor(0.05);
        ASSERT_FALSE(body->IsSimulated()) << "frame " << i;
    }
    EXPECT_NEAR(loose->Owner()->Position().X, rest.X, 0.5f);
    EXPECT_NEAR(loose->Owner()->Position().Y, rest.Y, 0.5f);
    TheEngine->RunFor(0.3);
    EXPECT_FALSE(body->IsSimulated()) << "a stop between two moves is no rest";
    TheEngine->RunFor(0.3);
    EXPECT_TRUE(body->IsSimulated()) << "it stayed put";
    EXPECT_EQ(dv::Physics2D::OverlapPoint(load->Owner()->Position().XY()), load->_circleCollider.Get());
}

TEST_F(OreItemTest, SortingOrderIsAboveTheTemplatesOwn) {
    OreItem* item = NewItem();
    const int base = item->GetSortingOrder();
    item->SetSortingOrder(5);
    EXPECT_EQ(item->GetSortingOrder(), base + 5);
    item->SetSortingOrder(0);
    EXPECT_EQ(item->GetSortingOrder(), base);
    EXPECT_NE(base, 0);  // the template draws ore above the ground
}

TEST_F(OreTest, ThePoolRootIsMadeOnceAndAMissingTemplateIsReported) {
    OrePoolManager* pool = Pool();
    pool->Initialize(OreTemplates::ORE_ITEM, 3);
    ASSERT_NE(pool->PoolRoot(), nullptr);
    EXPECT_EQ(pool->PoolRoot()->Name(), "Pooled Ores");
    EXPECT_EQ(pool->PoolRoot()->Parent(), pool->Owner());
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "[OrePoolManager]"));
    EXPECT_EQ(pool->GetPoolInfo(), std::make_pair(3, 0));
    EXPECT_EQ(pool->PoolRoot()->ChildCount(), 0u) << "queued items are made when first lent";
}

// Queued items are made when first lent, in their place in the queue: the pool lends what one
// filled at once would have, in the same order, and its cap counts the items not made yet.
TEST_F(OreTest, ItemsMadeWhenFirstLentKeepTheirPlaceInTheQueue) {
    OrePoolManager* pool = Pool();
    pool->_oreTemplate = OreTemplates::ORE_ITEM;
    pool->Initialize(OreTemplates::ORE_ITEM, 2);
    OreItem* first = pool->GetOre();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner()->Parent(), pool->PoolRoot()) << "made where a queued item waits";
    EXPECT_TRUE(first->Owner()->ActiveSelf());
    pool->ReturnToPool(first);  // behind the one not made yet
    EXPECT_EQ(pool->GetPoolInfo(), std::make_pair(2, 0));
    pool->ExpandPool(1);  // behind the returned one
    OreItem* second = pool->GetOre();
    EXPECT_NE(second, first) << "the item queued before the returned one comes first";
    EXPECT_EQ(pool->GetOre(), first);
    OreItem* third = pool->GetOre();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_FALSE(Logs.Contains(dv::ELogLevel::Info, "OrePool expanded")) << "nothing ran dry";
    EXPECT_EQ(pool->GetPoolInfo(), std::make_pair(0, 3));

    pool->ExpandPool(2);
    pool->_maxPoolSize = 2;
    pool->ReturnToPool(third);  // two not made yet fill the queue: gone for good
    Frames(1);
    EXPECT_EQ(pool->GetPoolInfo(), std::make_pair(2, 2));
}

TEST_F(OreTest, ATemplateWithoutAnOreItemIsReportedAndLendsNothing) {
    dv::Templates::Register(
        "Plain", [](dv::SceneObject* inParent) { return dv::SceneObject::Create("Plain", inParent); });
    OrePoolManager* pool = Pool();
    pool->_oreTemplate = "Plain";
    pool->Initialize("Plain", 3);
    EXPECT_EQ(pool->GetOre(), nullptr);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "has no OreItem"));
    Frames(1);
    EXPECT_EQ(pool->PoolRoot()->ChildCount(), 0u) << "the copy made is destroyed";
}

TEST_F(OreTest, APoolWithItsTemplateSetBeforeDoesNotComplain) {
    OrePoolManager* pool = Pool();
    pool->_oreTemplate = OreTemplates::ORE_ITEM;
    pool->Initialize(OreTemplates::ORE_ITEM, 2);
    EXPECT_FALSE(Logs.Contains(dv::ELogLevel::Error, "[OrePoolManager]"));
}

TEST_F(OreTest, ADryPoolGrowsByTwentyAndAFullOneDestroysReturns) {
    OrePoolManager* pool = Pool();
    pool->_oreTemplate = OreTemplates::ORE_ITEM;
    pool->Initialize(OreTemplates::ORE_ITEM, 1);
    OreItem* first = pool->GetOre();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Owner()->ActiveSelf());
    OreItem* second = pool->GetOre();
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Info, "OrePool expanded by 20 items. Total pooled: 20"));
    EXPECT_EQ(pool->GetPoolInfo(), std::make_pair(19, 2));

    pool->_maxPoolSize = 19;
    pool->ReturnToPool(second);  // the queue is full: gone for good
    Frames(1);
    EXPECT_EQ(pool->GetPoolInfo(), std::make_pair(19, 1));
    pool->_maxPoolSize = 1000;
    first->Owner()->SetLocalScale({2, 2, 1});
    pool->ReturnToPool(first);
    EXPECT_FALSE(first->Owner()->ActiveSelf());
    EXPECT_EQ(first->Owner()->Parent(), pool->PoolRoot());
    EXPECT_EQ(first->Owner()->LocalScale(), (dv::Vector3{2, 2, 1}));  // kept until its next Initialize
    EXPECT_EQ(pool->GetPoolInfo(), std::make_pair(20, 0));
    pool->ReturnToPool(nullptr);

    for (int i = 0; i < 5; ++i) pool->GetOre();
    pool->ReturnAllToPool();
    EXPECT_EQ(pool->GetPoolInfo(), std::make_pair(20, 0));
}

// Items lent and returned in any order, twice, or destroyed while out: the counts stay true
// and every live item can be lent again, once.
TEST_F(OreTest, ThePoolKeepsCountThroughReturnsInAnyOrder) {
    OrePoolManager* pool = Pool();
    pool->_oreTemplate = OreTemplates::ORE_ITEM;
    pool->Initialize(OreTemplates::ORE_ITEM, 8);
    std::vector<OreItem*> lent;
    for (int i = 0; i < 6; ++i) lent.push_back(pool->GetOre());
    ASSERT_EQ(pool->GetPoolInfo(), std::make_pair(2, 6));
    const struct {
        const char* Name;
        int Item;
        bool Destroy;
        std::pair<int, int> Expected;
    } steps[] = {
        {"a middle one", 2, false, {3, 5}},
        {"the last one lent", 5, false, {4, 4}},
        {"the first one", 0, false, {5, 3}},
        {"the middle one again", 2, false, {5, 3}},
        {"one moved into a freed place", 4, false, {6, 2}},
        {"one destroyed while lent", 1, true, {6, 1}},
        {"the last one out", 3, false, {7, 0}},
        {"the last one again", 3, false, {7, 0}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        if (step.Destroy) {
            dv::SceneObject::Destroy(lent[static_cast<std::size_t>(step.Item)]->Owner());
            Frames(1);
        } else {
            pool->ReturnToPool(lent[static_cast<std::size_t>(step.Item)]);
        }
        EXPECT_EQ(pool->GetPoolInfo(), step.Expected);
    }
    pool->ReturnAllToPool();
    EXPECT_EQ(pool->GetPoolInfo(), std::make_pair(7, 0));
    std::set<OreItem*> again;
    for (int i = 0; i < 7; ++i) again.insert(pool->GetOre());
    EXPECT_EQ(again.size(), 7u) << "no item is lent twice";
    EXPECT_EQ(pool->GetPoolInfo(), std::make_pair(0, 7));
    for (OreItem* item : again) pool->ReturnToPool(item);
    EXPECT_EQ(pool->GetPoolInfo(), std::make_pair(7, 0));
}

}  // namespace
}  // namespace deepvein::test
