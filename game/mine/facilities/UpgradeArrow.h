#pragma once
// The arrows on an upgrade button: none while the price is out of reach, then
// one, two or three as the player's gold passes 1, 10 and 50 times the price.
#include <vector>

#include "engine/core/Component.h"
#include "game/common/BigNumber.h"

namespace dv {
class Text;
}

namespace deepvein {

/// Arrows that say how many upgrades the gold would buy.
class UpgradeArrow : public dv::Component {
public:
    /// The arrow pictures, first to last (template).
    std::vector<dv::Handle<dv::SceneObject>> _imgArrowArray;
    /// The price text the arrows read (template).
    dv::Handle<dv::Text> _txtLevelCost;

    /// How many arrows a gold amount shows against a price.
    static int ArrowsFor(const BigNumber& inGold, const BigNumber& inPrice);
    /// Shows the first n arrows and hides the rest.
    void ShowArrows(int inCount);

protected:
    void Update() override;

private:
    BigNumber _prevGold;
    bool _decided = false;
};

}  // namespace deepvein
