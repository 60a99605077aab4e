/*
 * Turns the player's gold and the price shown on a button into a number of visible arrows. Update
 * runs each frame but recounts on its first pass or when the gold has changed.
 */
#include "game/mine/facilities/UpgradeArrow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/data/GameDataManager.h"

namespace deepvein {

// Each threshold belongs to the higher count. For a price of 100, gold of 99 gives 0, 100 gives 1,
// 1000 gives 2 and 5000 gives 3.
int UpgradeArrow::ArrowsFor(const BigNumber& inGold, const BigNumber& inPrice) {
    if (inGold < inPrice) return 0;
    if (inGold < inPrice * BigNumber(10)) return 1;
    if (inGold < inPrice * BigNumber(50)) return 2;
    return 3;
}

void UpgradeArrow::ShowArrows(int inCount) {
    for (std::size_t i = 0; i < _imgArrowArray.size(); ++i)
        if (dv::SceneObject* arrow = _imgArrowArray[i].Get()) arrow->SetActive(static_cast<int>(i) < inCount);
}

void UpgradeArrow::Update() {
    GameDataManager* facade = GameDataManager::Instance();
    if (!facade || !facade->UserManager()) return;
    const BigNumber gold = facade->GetCurrentGold();
    // _decided forces the first pass, even when the gold equals the initial _prevGold.
    if (_decided && gold == _prevGold) return;
    _prevGold = gold;
    _decided = true;
    const dv::Text* price = _txtLevelCost.Get();
    // "MAX" and other texts that are no amount show no arrows.
    if (!price || !BigNumber::IsValidBigNumber(price->Content)) {
        ShowArrows(0);
        return;
    }
    ShowArrows(ArrowsFor(gold, BigNumber(price->Content)));
}

}  // namespace deepvein
