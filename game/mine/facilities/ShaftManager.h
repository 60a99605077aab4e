#pragma once
// Builds the column of shafts from the saved records, with closed shafts to buy
// below the last open one; buys the next shaft, knows its price and sets the
// camera's scroll range to the column's depth.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SingletonMono.h"
#include "game/common/BigNumber.h"
#include "game/data/GameDataManager.h"
#include "game/mine/miners/IShaftColumn.h"
#include "game/mine/trip/MineLayout.h"

namespace deepvein {

class CameraScrollController;
class ShakePositionComponent;
class Shaft;

/// The shafts of the in-game scene.
class ShaftManager : public dv::SingletonMono<ShaftManager>, public IShaftColumn {
public:
    using FacilityPtr = GameDataManager::FacilityPtr;

    /// Closed shafts shown below the last open one while the mine is small.
    static constexpr int CLOSED_SHAFTS = 5;

    // --- template -----------------------------------------------------------
    /// Parent of every shaft.
    dv::Handle<dv::SceneObject> _shaftParent;
    /// Name of the shaft template.
    std::string _shaftPrefab;
    /// The camera shake of a purchase.
    dv::Handle<ShakePositionComponent> _shakePositionComponent;
    dv::Handle<CameraScrollController> _cameraScrollController;
    /// Vertical distance between two shafts.
    float _newShaftYPosition = MineLayout::SHAFT_SPACING;

    /// Shafts in column order: the open ones by step, then the closed ones.
    const std::vector<dv::Handle<Shaft>>& Shafts() const { return _shafts; }
    /// The column as the elevator's operator walks it.
    std::size_t ShaftCount() const override { return _shafts.size(); }
    MinerSite* ShaftSite(std::size_t inIndex) const override;
    /// The shaft of a step (open or closed), or null.
    Shaft* ShaftAt(int inStep) const;

    /// Builds the column from the records, or a first shaft for a new player.
    void Initialize();
    /// An open shaft of a record, below the shaft before it.
    Shaft* CreateShaft(FacilityPtr inRecord);
    /// A closed shaft below the last one; none when the unlock table has no row for the step.
    Shaft* CreateNextShaft(int inStep);
    /// Opens the next shaft (the caller has paid): saved at once, in place of its closed shaft.
    Shaft* AddShaft();
    /// The price of the next shaft; none when the unlock table ends before it.
    std::optional<BigNumber> NextShaftCost() const;
    /// Scroll range from the top to the last shaft of the column.
    void UpdateContentSize();
    /// The camera shake, then the new shaft's dust.
    void PlayNewShaftEffect(Shaft* inShaft);
    /// The current map.
    static int MapId();
    /// The game data facade once its stores are loaded, else null (a run without its data folder).
    static GameDataManager* LoadedFacade();
    /// The generator of the draws that decide what gold moves (whether a reward box comes up, where a
    /// new miner starts its walk): the mine's own, since the pictures' draws follow where ore falls
    /// and the gold must not. The engine's without a manager.
    static std::mt19937& RuleDraws();

protected:
    void Awake() override;

private:
    Shaft* MakeShaft(FacilityPtr inRecord, dv::Vector3 inPosition);
    dv::Vector3 Below(const Shaft* inShaft) const;

    std::vector<dv::Handle<Shaft>> _shafts;
    std::mt19937 _ruleDraws;
};

}  // namespace deepvein
