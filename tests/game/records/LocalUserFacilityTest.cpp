/*
 * Covers the record of one mine facility: its key, its open state, the gold it holds and its log
 * text. The gold checks follow one balance through withdrawals and a collection, so their order
 * matters.
 */
#include "game/records/LocalUserFacility.h"

#include <gtest/gtest.h>

namespace deepvein {
namespace {

TEST(LocalUserFacilityTest, KeyUsesTheTypeNumber) {
    // The key is map, type number and step. The level stays out of it, so an upgrade keeps the
    // key: the elevator at level 4 is still "1_2_1".
    EXPECT_EQ(LocalUserFacility(1, FacilityType::Shaft, 3, 1, BigNumber()).GetKey(), "1_1_3");
    EXPECT_EQ(LocalUserFacility(1, FacilityType::Elevator, 1, 4, BigNumber()).GetKey(), "1_2_1");
    EXPECT_EQ(LocalUserFacility(12, FacilityType::Warehouse, 1, 1, BigNumber()).GetKey(), "12_3_1");
}

TEST(LocalUserFacilityTest, ConstructorOpensAndIndexIsZeroBased) {
    LocalUserFacility shaft(1, FacilityType::Shaft, 3, 2, BigNumber(50));
    EXPECT_TRUE(shaft.IsOpen);
    EXPECT_EQ(shaft.GetIndex(), 2);
    shaft.SetState(false);
    EXPECT_FALSE(shaft.IsOpen);
}

TEST(LocalUserFacilityTest, GoldMovesOnlyWhenThereIsEnough) {
    LocalUserFacility shaft(1, FacilityType::Shaft, 1, 1, BigNumber(100));
    // DepositGold takes gold out of the facility, and an amount beyond the balance is refused
    // whole, not cut down to what is there.
    shaft.DepositGold(BigNumber(101));
    EXPECT_EQ(shaft.Gold, BigNumber(100)) << "more than it holds: unchanged";
    shaft.DepositGold(BigNumber(40));
    EXPECT_EQ(shaft.Gold, BigNumber(60));
    shaft.DepositGold(BigNumber(60));
    EXPECT_EQ(shaft.Gold, BigNumber(0)) << "exactly all of it: 0";
    shaft.CollectGold(BigNumber("1.5aa"));
    EXPECT_EQ(shaft.Gold, BigNumber("1500000000000000"));
}

TEST(LocalUserFacilityTest, CanCollectGold) {
    LocalUserFacility empty(1, FacilityType::Elevator, 1, 1, BigNumber());
    EXPECT_FALSE(empty.CanCollectGold(false));
    // Passing true allows collecting even at zero gold.
    EXPECT_TRUE(empty.CanCollectGold(true));
    empty.CollectGold(BigNumber(1));
    EXPECT_TRUE(empty.CanCollectGold(false));
}

TEST(LocalUserFacilityTest, ToStringForLogs) {
    LocalUserFacility shaft(1, FacilityType::Shaft, 3, 2, BigNumber(1500));
    EXPECT_EQ(shaft.ToString(), "{ MapId: 1, Type: Shaft, Step: 3, Level: 2, Gold: 1.5K, IsOpen: True }");
    shaft.SetState(false);
    EXPECT_EQ(shaft.ToString(), "{ MapId: 1, Type: Shaft, Step: 3, Level: 2, Gold: 1.5K, IsOpen: False }");
    // A type without a name is printed as its number.
    const LocalUserFacility odd(2, static_cast<FacilityType>(9), 1, 1, BigNumber(-1234567));
    EXPECT_EQ(odd.ToString(), "{ MapId: 2, Type: 9, Step: 1, Level: 1, Gold: -1.23M, IsOpen: True }");
}

}  // namespace
}  // namespace deepvein
