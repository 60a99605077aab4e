#pragma once
// A simulated engine with the ore template registered and piles to hand.
#include <string>

#include "engine/core/SceneObject.h"
#include "game/mine/ore/OreItem.h"
#include "game/mine/ore/OrePoolManager.h"
#include "game/mine/ore/OreStorage.h"
#include "game/mine/ore/OreTemplates.h"
#include "game/mine/random/MineRandom.h"
#include "tests/support/EngineFixture.h"

namespace deepvein::test {

class OreTest : public dv::test::EngineTest {
protected:
    OreTest() {
        OreTemplates::Register();
        MineRandom::Seed(7);
    }

    // A pile whose ore parent starts at inStart; its pool share comes from the ore template.
    OreStorage* MakePile(const std::string& inName, dv::Vector3 inStart = {}, int inMax = 52) {
        auto* object = dv::SceneObject::Create(inName);
        auto* parent = dv::SceneObject::Create("Ore Parent", object);
        parent->SetLocalPosition(inStart);
        auto* pile = object->AddComponent<OreStorage>();
        pile->_rtOreParent = parent;
        pile->_oreTemplate = OreTemplates::ORE_ITEM;
        pile->_maxResources = inMax;
        pile->Initialize();
        return pile;
    }

    // Stacks items of the given steps into a pile at its next slots.
    static void Fill(OreStorage* inPile, std::initializer_list<int> inSteps) {
        for (int step : inSteps) {
            OreItem* item = inPile->CreateResource(inPile->CalculateStackLocalPosition(), step);
            inPile->EnqueueResource(item);
            item->StaticPhysics();
        }
    }
    static void Fill(OreStorage* inPile, int inCount, int inStep = 1) {
        for (int i = 0; i < inCount; ++i) Fill(inPile, {inStep});
    }

    static OrePoolManager* Pool() { return OrePoolManager::Instance(); }
};

}  // namespace deepvein::test
