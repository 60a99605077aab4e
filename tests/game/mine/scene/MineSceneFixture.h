#pragma once
// The in-game scene on the simulated clock, over a scratch data folder and a small
// static document whose rows each test chooses.
#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/mine/facilities/Elevator.h"
#include "game/mine/facilities/ElevatorManager.h"
#include "game/mine/facilities/Shaft.h"
#include "game/mine/facilities/ShaftManager.h"
#include "game/mine/facilities/Warehouse.h"
#include "game/mine/facilities/WarehouseManager.h"
#include "game/mine/foreman/ForemanTemplates.h"
#include "game/mine/ore/OreTemplates.h"
#include "game/mine/scene/InGameMain.h"
#include "game/mine/scene/InGameScene.h"
#include "game/records/LocalUserFacilityForeman.h"
#include "game/statics/GSStatics.h"
#include "game/ui/HowToPlayPopup.h"
#include "game/ui/UiTemplates.h"
#include "tests/game/data/GameDataFacadeTest.h"
#include "tests/game/locale/ShippedLocale.h"

namespace deepvein::test {

/// One upgrade row's numbers.
struct Row {
    int Cnt = 1;
    const char* Capacity = "100";
    const char* MiningSpeed = "30";
    const char* TransportSpeed = "100";
    const char* UpgradeCost = "60";
    float MoveSpeed = 5000;  // walks take their shortest time, so only work times count
};

class MineSceneTest : public GameDataFacadeTest {
protected:
    MineSceneTest() {
        OreTemplates::Register();
        ForemanTemplates::Register();
        UiTemplates::Register();
        // A new player's mine opens how to play over itself, as in the game.
        HowToPlayPopup::RegisterTemplate();
        RegisterMineScene();
        Shaft::SetRewardBox(true);  // no reward box steals a swing's chance unless a test asks
    }

    static Json RowJson(const Row& inRow, int inLevel) {
        return Json{{"level", inLevel},
                    {"cnt", inRow.Cnt},
                    {"move_spd", inRow.MoveSpeed},
                    {"mining_spd", inRow.MiningSpeed},
                    {"capacity", inRow.Capacity},
                    {"upgrade_cost", inRow.UpgradeCost},
                    {"transport_spd", inRow.TransportSpeed}};
    }

    /// Rows for shaft steps 1..inSteps at levels 1..inLevels, elevator and warehouse rows, unlock
    /// rows 1..inUnlockSteps.
    void Statics(Row inShaft, Row inElevator, Row inWarehouse, int inSteps = 10, int inLevels = 3,
                 int inUnlockSteps = 10, std::function<void(int, Row&)> inLevelRow = {}) {
        Json shafts = Json::array(), elevators = Json::array(), warehouses = Json::array(),
             unlocks = Json::array();
        for (int level = 1; level <= inLevels; ++level) {
            Row shaft = inShaft;
            if (inLevelRow) inLevelRow(level, shaft);
            for (int step = 1; step <= inSteps; ++step) {
                Json row = RowJson(shaft, level);
                row["id"] = "s" + std::to_string(step) + "_" + std::to_string(level);
                row["step"] = step;
                shafts.push_back(row);
            }
            elevators.push_back(RowJson(inElevator, level));
            warehouses.push_back(RowJson(inWarehouse, level));
        }
        for (int step = 1; step <= inUnlockSteps; ++step)
            unlocks.push_back(Json{{"step", step},
                                   {"shaft_unlock_cost", std::to_string(step * 1000)},
                                   {"shaft_manager_cost", "500"},
                                   {"elevator_manager_cost", "700"},
                                   {"warehouse_manager_cost", "900"}});
        auto table = [](Json inRows) { return Json{{"version", 1}, {"data", std::move(inRows)}}; };
        const Json document{{"data",
                             {{"shaft_upgrade", table(shafts)},
                              {"elevator_upgrade", table(elevators)},
                              {"warehouse_upgrade", table(warehouses)},
                              {"step_unlock", table(unlocks)},
                              {"locale", ShippedLocaleTable()}}}};
        GSStatics::Instance()->Parse(document, true, nullptr);
    }

    /// The facade, kept across the scene load.
    GameDataManager* Facade() {
        if (!_facade) {
            _facade = MakeFacade();
            _facade->Owner()->DontDestroyOnLoad();
            // A player past the first start's pages: they would cover the mine these tests play
            // (how to play's own tests start from a new player).
            _facade->GetTutorialData().IsHowToPlaySeen = true;
        }
        return _facade;
    }

    /// Drops the engine and makes the next one, as a new launch would; its facade loads the saves.
    /// The new engine may show reward boxes again.
    void NextStart() {
        _facade = NextStartFacade();
        _facade->Owner()->DontDestroyOnLoad();
        _facade->GetTutorialData().IsHowToPlaySeen = true;
    }

    /// Files open shafts 1..inCount holding the given gold (missing entries hold 0).
    void SaveShafts(int inCount, std::vector<int> inGold = {}) {
        for (int step = 1; step <= inCount; ++step) {
            const int gold =
                step - 1 < static_cast<int>(inGold.size()) ? inGold[static_cast<std::size_t>(step - 1)] : 0;
            Facade()->FacilityManager()->SaveFacility(std::make_shared<LocalUserFacility>(
                GSStatics::MAP_ID, FacilityType::Shaft, step, 1, BigNumber(gold)));
        }
    }

    /// Files a level-1 Junior with the mining boost (the hire button's foreman) at shafts 1..inShafts,
    /// the elevator and the warehouse.
    void HireAll(int inShafts) {
        auto hire = [this](FacilityType inType, int inStep) {
            Facade()->SaveForeman(std::make_shared<LocalUserFacilityForeman>(
                GSStatics::MAP_ID, inType, inStep, EForemanRank::Junior, EForemanBoostType::MiningSpeedBoost,
                1));
        };
        for (int step = 1; step <= inShafts; ++step) hire(FacilityType::Shaft, step);
        hire(FacilityType::Elevator, 1);
        hire(FacilityType::Warehouse, 1);
    }

    /// Loads the scene and runs until the mine is built.
    void OpenMine() {
        Facade();
        ASSERT_TRUE(dv::SceneManager::LoadScene(IN_GAME_SCENE));
        RunUntil([] {
            auto* main = dv::Engine::Current().FindObjectOfType<InGameMain>();
            return main && main->IsBuilt();
        });
        ASSERT_NE(Shafts(), nullptr);
    }

    /// Runs frames until the predicate holds; false after inSeconds of game time without it.
    bool RunUntil(const std::function<bool()>& inDone, double inSeconds = 30) {
        const double until = dv::Time::GameTime() + inSeconds;
        while (!inDone()) {
            if (dv::Time::GameTime() > until) return false;
            Frames(1);
        }
        return true;
    }

    ShaftManager* Shafts() { return TheEngine->FindObjectOfType<ShaftManager>(); }
    Shaft* ShaftAt(int inStep) { return Shafts()->ShaftAt(inStep); }
    Elevator* TheElevator() { return TheEngine->FindObjectOfType<ElevatorManager>()->GetElevator(); }
    Warehouse* TheWarehouse() { return TheEngine->FindObjectOfType<WarehouseManager>()->GetWarehouse(); }

private:
    GameDataManager* _facade = nullptr;
};

}  // namespace deepvein::test
