// The foreman characters and the merchant: the states the facilities make them play.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "game/mine/foreman/ForemanTemplates.h"
#include "game/mine/foreman/ForemanUI.h"
#include "game/mine/foreman/ShaftForeman.h"
#include "game/mine/foreman/WarehouseMerchant.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

// The characters need the engine alone: no mine is opened, and the facilities' calls are made by
// hand.
class ForemanCharactersTest : public dv::test::EngineTest {};

TEST_F(ForemanCharactersTest, AHitNodsOnceAndReturnsToIdle) {
    auto* foreman =
        ForemanTemplates::BuildCharacter(nullptr, EForemanFigure::Shaft)->GetComponent<ShaftForeman>();
    ASSERT_NE(foreman, nullptr);
    EXPECT_EQ(foreman->GetCurrentAnimationName(), "Idle");
    foreman->PlayAnimation("Hit");
    // Six frames in, the hit is still playing. Thirty more must bring Idle back without a further
    // call.
    Frames(6);
    EXPECT_EQ(foreman->GetCurrentAnimationName(), "Hit");
    // The nod is seen as a change of height on the animator's object, so any scale other than 1
    // will do.
    EXPECT_NE(foreman->_animator->Owner()->LocalScale().Y, 1) << "the nod shows";
    Frames(30);
    EXPECT_EQ(foreman->GetCurrentAnimationName(), "Idle");
}

TEST_F(ForemanCharactersTest, TheMerchantHagglesUntilToldToIdle) {
    auto* merchant = ForemanTemplates::BuildCharacter(nullptr, EForemanFigure::Merchant)
                         ->GetComponent<WarehouseMerchant>();
    ASSERT_NE(merchant, nullptr);
    merchant->PlayAnimation("Exchange");
    // These 180 frames are five times the 36 in which a hit has ended, so the haggling must be
    // repeating or held.
    Frames(180);
    EXPECT_EQ(merchant->GetCurrentAnimationName(), "Exchange");
    merchant->PlayAnimation("Idle");
    // No frame runs before this check, so the change to Idle must take effect within the call.
    EXPECT_EQ(merchant->GetCurrentAnimationName(), "Idle");
}

TEST_F(ForemanCharactersTest, EveryCharacterTemplateIsRegistered) {
    // Instantiate looks templates up by name, so they have to be registered first.
    ForemanTemplates::Register();
    for (const char* name : {"Mine/ShaftForeman", "Mine/ElevatorForeman", "Mine/WarehouseForeman",
                             "Mine/WarehouseMerchant", "Mine/ForemanPanel"}) {
        dv::SceneObject* made = dv::Templates::Instantiate(name);
        ASSERT_NE(made, nullptr) << name;
        // The list mixes characters with the panel, so either component counts as the working
        // part.
        const bool hasPart = made->GetComponent<CharacterAnimation>() || made->GetComponent<ForemanUI>();
        EXPECT_TRUE(hasPart) << name;
    }
}

}  // namespace
}  // namespace deepvein
