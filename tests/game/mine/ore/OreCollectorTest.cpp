/*
 * Follows ore through OreCollector: it falls under a miner's name, is picked up into that miner's
 * pile, and flies on to the facility's pile. The fixture builds both piles, the miner and the
 * collector, but registers nothing; calls that name a miner move ore only after SetCollectTarget
 * has tied a pile to it, while TransferAllResources is handed its piles directly. Ore leaves its
 * source list or pile at once and then travels over simulated frames, so most tests check the
 * state right after the call and again later. The last test covers the squash effect without a
 * collector.
 */
#include "game/mine/ore/OreCollector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/mine/ore/Floor.h"
#include "game/mine/ore/OreStoregeffect.h"
#include "tests/game/mine/ore/OreFixture.h"

namespace deepvein::test {
namespace {

// A miner as the collector sees it: who it is and its ore's colour.
class FakeMiner : public dv::Component, public IOreMiner {
public:
    // The value that spawned ore must carry over as its own Step.
    int Step() const override { return 4; }
};

class OreCollectorTest : public OreTest {
protected:
    OreCollectorTest() {
        Facility = MakePile("Facility Pile", {0, 0, 0});
        OreParent = Facility->_rtOreParent.Get();
        // Moved off the origin so that world and ore-parent coordinates differ by 200 in x and
        // mixing them up fails a test.
        OreParent->SetPosition({200, 0, 0});
        auto* object = dv::SceneObject::Create("Collector");
        Collector = object->AddComponent<OreCollector>();
        Collector->Initialize(Facility, OreParent);
        Miner = dv::SceneObject::Create("Miner")->AddComponent<FakeMiner>();
        Carried = MakePile("Miner Pile", {0, 0, 0});
        // Far from the facility, so an item's first step of flight is easily told from standing
        // still.
        Carried->Owner()->SetPosition({-300, 100, 0});
    }

    // Fallen ore lying still at an x of the ore parent's space.
    OreItem* Fallen(float inLocalX, dv::Component* inMiner) {
        // Spawning takes a world position, hence the conversion. The new item is then read from
        // the back of the ground list, which relies on the list growing at its end.
        Collector->SpawnGroundResource(OreParent->TransformPoint({inLocalX, 0, 0}), inMiner, 0.01f);
        OreItem* item = Collector->GroundResources().back().Get();
        // Stops the fall, so the item's distance from the miner stays exactly what the test chose.
        item->StaticPhysics();
        return item;
    }

    // Game time at which each item first left where it was when the transfer began.
    std::map<const OreItem*, double> WatchDepartures(const std::vector<OreItem*>& inItems, double inSeconds) {
        // The starting positions are taken on entry, so call this right after the transfer, before
        // a frame runs. A departure is noticed only at the end of a frame and so reads up to one
        // frame late. Items that never move are missing from the result, which is why callers
        // check its size first.
        std::map<const OreItem*, dv::Vector3> from;
        for (OreItem* item : inItems) from[item] = item->Owner()->Position();
        std::map<const OreItem*, double> departures;
        const double start = dv::Time::GameTime();
        while (dv::Time::GameTime() - start < inSeconds) {
            Frames(1);
            for (OreItem* item : inItems)
                if (!departures.count(item) && Distance(item->Owner()->Position(), from[item]) > 0.01f)
                    departures[item] = dv::Time::GameTime() - start;
        }
        return departures;
    }
    static float Distance(dv::Vector3 a, dv::Vector3 b) { return dv::Vector3::Distance(a, b); }

    OreStorage* Facility = nullptr;
    dv::SceneObject* OreParent = nullptr;
    OreCollector* Collector = nullptr;
    FakeMiner* Miner = nullptr;
    OreStorage* Carried = nullptr;
};

TEST_F(OreCollectorTest, FallenOreTakesTheMinersColourAndLiesUnderTheOreParent) {
    auto* ground = dv::SceneObject::Create("Ground");
    ground->AddComponent<Floor>();
    Collector->SpawnGroundResource({180, 20, 0}, Miner, 0.02f);
    ASSERT_EQ(Collector->GroundResources().size(), 1u);
    OreItem* item = Collector->GroundResources()[0].Get();
    EXPECT_EQ(item->Step, 4);
    EXPECT_EQ(item->Owner()->Parent(), OreParent);
    // The given point is a world position: read as local, it would be shifted by the parent's 200.
    EXPECT_EQ(item->Owner()->Position(), (dv::Vector3{180, 20, 0}));
    EXPECT_EQ(Collector->MinerOf(item), Miner);
    EXPECT_EQ(Facility->GetStackCount(), 0);  // not part of any pile
    EXPECT_EQ(item->_rigidbody->BodyType(), dv::EBodyType::Dynamic);
    EXPECT_FLOAT_EQ(item->_rigidbody->GravityScale, 120);  // the bounce makes it fall hard
    TheEngine->RunFor(3);
    // At rest the centre lies one radius above the floor's surface at -45; the tolerance leaves
    // room for settling.
    EXPECT_NEAR(item->Owner()->Position().Y, -45 + OreTemplates::ORE_RADIUS, 1.0f);
}

TEST_F(OreCollectorTest, PickUpTakesTheMinersOwnOreAtOrBehindItNearestFirst) {
    Collector->SetCollectTarget(Miner, Carried);
    auto* other = dv::SceneObject::Create("Other")->AddComponent<FakeMiner>();
    OreItem* farBehind = Fallen(-25, Miner);
    OreItem* behind = Fallen(-15, Miner);
    OreItem* ahead = Fallen(40, Miner);
    OreItem* aheadNear = Fallen(3, Miner);
    // Lies right at the miner, yet must stay: whose ore it is counts before how near it is.
    OreItem* someoneElses = Fallen(0, other);
    // The miner stands at ore-parent x 0, that is world x 200.
    Collector->CheckAndCollectNearbyResources(200, Miner);
    EXPECT_EQ(Collector->Owner()->Position(), (dv::Vector3{200, -50, 0}));
    const auto& ground = Collector->GroundResources();
    // Picked ore leaves the ground list within the call, although it joins the pile one by one, so
    // another check cannot pick it twice. Of the miner's own ore only the item at -25 stays, while
    // -15 is taken: the reach behind ends between the two.
    ASSERT_EQ(ground.size(), 2u);
    EXPECT_EQ(ground[0].Get(), farBehind);
    EXPECT_EQ(ground[1].Get(), someoneElses);

    // One item every 0.05 s, nearest first: 3, then 15, then 40 away.
    ASSERT_EQ(Carried->GetStackCount(), 1);
    EXPECT_EQ(Carried->ItemAt(0), aheadNear);
    EXPECT_EQ(aheadNear->Owner()->Parent(), Carried->_rtOreParent.Get());
    EXPECT_EQ(aheadNear->_rigidbody->BodyType(), dv::EBodyType::Static);
    // The checks fall at 0.06 s and 0.11 s, just past the second and third pick-ups at 0.05 s and
    // 0.10 s.
    TheEngine->RunFor(0.06);
    ASSERT_EQ(Carried->GetStackCount(), 2);
    EXPECT_EQ(Carried->ItemAt(1), behind);
    TheEngine->RunFor(0.05);
    ASSERT_EQ(Carried->GetStackCount(), 3);
    EXPECT_EQ(Carried->ItemAt(2), ahead);

    // Each flies an arc of 0.4 s up over the way and lands on the slot after its own.
    TheEngine->RunFor(0.5);
    EXPECT_NEAR(Distance(ahead->Owner()->LocalPosition(), Carried->SlotPosition(3)), 0, 1e-3f);
    EXPECT_EQ(ahead->Owner()->LocalRotation(), 0);

    // An unregistered miner picks nothing up.
    Collector->CheckAndCollectNearbyResources(200, other);
    // One of the two left is this miner's own ore within reach, so it is the missing registration
    // that stops the pick-up.
    EXPECT_EQ(Collector->GroundResources().size(), 2u);
}

TEST_F(OreCollectorTest, AQuickTransferStaggersFlightsByFiftyMillisecondsAndStacksThem) {
    Collector->SetCollectTarget(Miner, Carried);
    Fill(Carried, 3);
    std::vector<OreItem*> items{Carried->ItemAt(0), Carried->ItemAt(1), Carried->ItemAt(2)};
    Collector->TransferToStorage(Miner, false, 0);
    // The pile is emptied in the call itself, not as each flight starts; until they land, the
    // items wait under the ore parent and count in neither pile.
    EXPECT_EQ(Carried->GetStackCount(), 0);
    for (OreItem* item : items) EXPECT_EQ(item->Owner()->Parent(), OreParent);
    const auto departures = WatchDepartures(items, 0.6);
    const double frame = 1.0 / 60;
    ASSERT_EQ(departures.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Departures are due at 0, 0.05 and 0.10 s, in pile order.
        const double expected = 0.05 * static_cast<double>(i);
        EXPECT_GE(departures.at(items[i]), expected - 1e-6) << i;
        EXPECT_LE(departures.at(items[i]), expected + frame + 1e-6) << i;
    }
    // All landed in the facility's pile, in landing order, unscaled and unrotated.
    ASSERT_EQ(Facility->GetStackCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Facility->ItemAt(i), items[static_cast<std::size_t>(i)]);
        EXPECT_EQ(items[static_cast<std::size_t>(i)]->Owner()->LocalScale(), (dv::Vector3{1, 1, 1}));
        // Whole turns count as unrotated, so a flight may end on a multiple of 360.
        EXPECT_NEAR(std::fmod(items[static_cast<std::size_t>(i)]->Owner()->LocalRotation(), 360.f), 0, 1e-3f);
    }
}

TEST_F(OreCollectorTest, ASpreadTransferSendsTheLastTakenFirstAndTheRestQuarterSecondEarly) {
    Fill(Carried, 10);
    std::vector<OreItem*> items;
    for (int i = 0; i < 10; ++i) items.push_back(Carried->ItemAt(i));
    Collector->TransferAllResources(Carried, Facility, true, 5);
    EXPECT_EQ(Carried->GetStackCount(), 0);
    const auto departures = WatchDepartures(items, 5.5);
    ASSERT_EQ(departures.size(), 10u);
    // Ten items leave nine gaps: 4.75 / 9.
    const double step = (5 - 0.25) / 9;  // about 0.528 s
    const double frame = 1.0 / 60;
    for (int k = 0; k < 10; ++k) {
        const OreItem* item = items[static_cast<std::size_t>(9 - k)];
        // The first leaves at 0, the second at 0.528 - 0.25 = 0.278 s and the tenth at 4.75 - 0.25
        // = 4.5 s. Only the first gap is shorter; the later ones are a full step each. Index 9 - k
        // turns the pile order round.
        const double expected = k == 0 ? 0 : k * step - 0.25;
        EXPECT_GE(departures.at(item), expected - 1e-6) << k;
        EXPECT_LE(departures.at(item), expected + 2 * frame) << k;
    }
    // Destroyed on arrival: back in the pool, the facility's pile untouched.
    EXPECT_EQ(Facility->GetStackCount(), 0);
    for (OreItem* item : items) EXPECT_FALSE(item->Owner()->ActiveSelf());
}

TEST_F(OreCollectorTest, ASpreadTransferKeepingItsItemsStacksThemAll) {
    Fill(Carried, 4);
    Collector->TransferAllResources(Carried, Facility, false, 1);
    TheEngine->RunFor(0.5);
    // By the ten-item formula the step here is (1 - 0.25) / 3 = 0.25 s and the last item leaves at
    // 0.5 s, so it cannot have landed yet.
    EXPECT_LT(Facility->GetStackCount(), 4);  // still on the way
    TheEngine->RunFor(0.6);
    EXPECT_EQ(Facility->GetStackCount(), 4);
    EXPECT_EQ(Facility->ItemAt(0)->Owner()->LocalScale(), (dv::Vector3{1, 1, 1}));
}

TEST_F(OreCollectorTest, NothingMovesWithoutARegisteredPileOrWithAnEmptyOne) {
    Fill(Carried, 2);
    // No SetCollectTarget came before this, so the miner has no pile to empty, although Carried is
    // full.
    Collector->TransferToStorage(Miner, false, 0);
    EXPECT_EQ(Carried->GetStackCount(), 2);
    Collector->TransferAllResources(Carried, nullptr, false, 0);
    // Without a target the items must stay in their pile; taking them out first would strand them.
    EXPECT_EQ(Carried->GetStackCount(), 2);
    OreStorage* empty = MakePile("Empty");
    Collector->TransferAllResources(empty, Facility, false, 2);
    // Longer than the 2 s spread, so even a late arrival would show in the count.
    TheEngine->RunFor(2.5);
    EXPECT_EQ(Facility->GetStackCount(), 0);
}

TEST_F(OreCollectorTest, ClearingReturnsFallenOreAndForgetsRegistrations) {
    Collector->SetCollectTarget(Miner, Carried);
    OreItem* fallen = Fallen(0, Miner);
    // Counted after the ore has fallen, so the clearing alone must move exactly one item from
    // active to queued.
    const auto [queued, active] = Pool()->GetPoolInfo();
    Collector->ClearResources();
    EXPECT_TRUE(Collector->GroundResources().empty());
    EXPECT_EQ(Collector->StorageOf(Miner), nullptr);
    EXPECT_EQ(Collector->MinerOf(fallen), nullptr);
    EXPECT_FALSE(fallen->Owner()->ActiveSelf());
    EXPECT_EQ(Pool()->GetPoolInfo(), std::make_pair(queued + 1, active - 1));
    // A registration replaces the earlier one.
    OreStorage* second = MakePile("Second");
    Collector->SetCollectTarget(Miner, Carried);
    Collector->SetCollectTarget(Miner, second);
    EXPECT_EQ(Collector->StorageOf(Miner), second);
}

TEST_F(OreCollectorTest, AnItemPooledInFlightLeavesItsFlight) {
    Fill(Carried, 2);
    OreItem* first = Carried->ItemAt(0);
    Collector->TransferAllResources(Carried, Facility, false, 0);
    // Pooled before any frame has run. If its flight went on, the landing would pull a pooled item
    // back into the facility's pile; the other item must still arrive.
    Pool()->ReturnToPool(first);
    TheEngine->RunFor(0.5);
    EXPECT_EQ(Facility->GetStackCount(), 1);
    EXPECT_EQ(first->Owner()->Parent(), Pool()->PoolRoot());
}

TEST_F(OreTest, TheSquashRunsItsFivePhasesAndEndsOnTheScaleItStartedFrom) {
    auto* object = dv::SceneObject::Create("Pile Look");
    // A start scale other than 1 shows that the phases multiply the object's own scale: 1.2 gives
    // 2.4, 0.8 gives 1.6.
    object->SetLocalScale({2, 2, 1});
    auto* squash = object->AddComponent<OreStoregeffect>();
    squash->PlayBounceEffect();
    struct Mark {
        double At;
        float Scale;
    };
    // Phase ends: 1.2 s at 0.1, 0.8 s at 0.15, 1.1 s at 0.25, 0.95 s at 0.3, s at 0.35.
    double now = 0;
    for (const Mark& m : {Mark{0.1, 2.4f}, Mark{0.15, 1.6f}, Mark{0.25, 2.2f}, Mark{0.3, 1.9f}}) {
        // Marks are times from the start, so each run covers only the difference, for example 0.15
        // - 0.1 = 0.05 s.
        TheEngine->RunFor(m.At - now);
        now = m.At;
        EXPECT_NEAR(object->LocalScale().X, m.Scale, 0.15f) << m.At;
        // A restart here would take the squashed scale as the new base, and the exact return to 2
        // at the end would fail.
        squash->PlayBounceEffect();  // ignored while playing
    }
    TheEngine->RunFor(0.1);
    EXPECT_FALSE(squash->IsPlaying());
    EXPECT_EQ(object->LocalScale(), (dv::Vector3{2, 2, 1}));
}

}  // namespace
}  // namespace deepvein::test
