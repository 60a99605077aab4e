#pragma once
// What a player can do in the mine, as the runner and the autoplayer ask for it:
// each operation presses the button a player would press and answers with the
// reason when it cannot be done (an empty text when it was done). A button short
// of gold is pressed all the same, so the game answers with its toast.
#include <optional>
#include <string>

#include "game/common/BigNumber.h"
#include "game/mine/runner/MineTargets.h"

namespace deepvein {

/// The player's operations on the live mine.
namespace MineOperations {

/// The facility's tap: its idle miners set off.
std::string Tap(const FacilityTarget& inTarget);
/// The upgrade button.
std::string Upgrade(const FacilityTarget& inTarget);
/// The foreman panel's hire button.
std::string Hire(const FacilityTarget& inTarget);
/// The foreman panel's activate button.
std::string Activate(const FacilityTarget& inTarget);
/// The buy button of the next closed shaft.
std::string BuyShaft();
/// A tap on the reward box that shows, if one does.
std::string OpenReward();
/// Developer: the facility's stored gold becomes the amount.
std::string SetFacilityGold(const FacilityTarget& inTarget, const BigNumber& inAmount);
/// Developer: the facility is at the level (a level of the upgrade table).
std::string SetLevel(const FacilityTarget& inTarget, int inLevel);

/// The price of the target's next level; none at the last level or for a closed shaft.
std::optional<BigNumber> UpgradePrice(const FacilityTarget& inTarget);
/// The price of a foreman for the target; none when it has one or cannot have one.
std::optional<BigNumber> HirePrice(const FacilityTarget& inTarget);
/// The price of the next shaft while a buy button shows; none otherwise.
std::optional<BigNumber> ShaftPrice();

}  // namespace MineOperations

}  // namespace deepvein
