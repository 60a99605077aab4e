// The overview over a mine of thirty shafts: a row per open facility from few cells,
// the limiting stage marked, and a row's tap that scrolls the mine to it.
#include "game/mine/scene/MineOverviewPopup.h"

#include <gtest/gtest.h>

#include "game/mine/camera/CameraScrollController.h"
#include "game/ui/PopupManager.h"
#include "tests/game/mine/scene/MineSceneFixture.h"

namespace deepvein {
namespace {

class MineOverviewPopupTest : public test::MineSceneTest {
protected:
    MineOverviewPopup* Open() {
        Statics(test::Row{}, test::Row{}, test::Row{}, 30);
        std::vector<int> gold;
        for (int step = 1; step <= 30; ++step) gold.push_back(step * 100);
        SaveShafts(30, gold);
        OpenMine();
        MineOverviewPopup::RegisterTemplate();
        PopupManager::Instance()->Initialize();
        MineOverviewPopup::Show();
        Frames(2);
        return PopupManager::Instance()->GetPopup<MineOverviewPopup>();
    }
};

TEST_F(MineOverviewPopupTest, EveryOpenFacilityHasARowShownByAFewReusedCells) {
    MineOverviewPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    MineOverviewTableView* table = popup->_table.Get();
    ASSERT_EQ(table->Rows.size(), 32u);  // thirty shafts, the elevator and the warehouse
    EXPECT_EQ(table->Rows[0].Type, FacilityType::Warehouse);
    EXPECT_EQ(table->Rows[1].Type, FacilityType::Elevator);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(table->Rows[static_cast<std::size_t>(i + 2)].Step, i + 1);
    const std::size_t shown = table->GetEnabledTableViewCell().size();
    // A shaft's own rate is worked out when its row first shows, so a long list opens cheaply.
    EXPECT_FALSE(table->Rows.back().RateKnown);
    for (float at = 0; at <= table->ContentSize(); at += 150) {
        table->ContentRect()->AnchoredPosition.Y = at;
        Frames(1);
    }
    EXPECT_LE(table->CreatedCellCount(), static_cast<int>(shown) + 2);
    for (const auto& row : table->Rows) EXPECT_TRUE(row.RateKnown) << row.Step;
    // Every shown cell tells its own row's facility.
    for (auto& [line, cells] : table->GetEnabledTableViewCell()) {
        auto* cell = static_cast<MineOverviewCell*>(cells[0].Get());
        const MineOverviewRow& row = table->Rows[static_cast<std::size_t>(line)];
        EXPECT_EQ(cell->CellIndex, line);
        EXPECT_EQ(cell->_txtGold->Content, row.Gold.ToString()) << line;
        if (row.Type == FacilityType::Shaft) {
            EXPECT_EQ(row.Gold, BigNumber(row.Step * 100)) << line;
        }
        EXPECT_EQ(cell->_imgMark->Owner()->ActiveSelf(), row.Limiting) << line;
    }
    // One stage is named, and its rows alone are marked.
    int marked = 0;
    for (const auto& row : table->Rows) marked += row.Limiting;
    EXPECT_TRUE(marked == 1 || marked == 30) << marked;
    EXPECT_FALSE(popup->_txtLimit->Content.empty());
}

TEST_F(MineOverviewPopupTest, ATapOnARowScrollsTheMineToItsFacilityAndCloses) {
    MineOverviewPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* camera = TheEngine->FindObjectOfType<CameraScrollController>();
    ASSERT_NE(camera, nullptr);
    const MineOverviewRow row = popup->_table->Rows[20];
    EXPECT_FALSE(popup->SelectRow(40));  // no such row: nothing happens
    ASSERT_TRUE(popup->SelectRow(20));
    EXPECT_NEAR(camera->TargetPosition().Y,
                std::clamp(row.WorldY, camera->_minYPosition, camera->_maxYPosition), 1e-3);
    EXPECT_LT(camera->TargetPosition().Y, -1000) << "shaft 19 lies far down the column";
    Frames(30);
    EXPECT_EQ(PopupManager::Instance()->GetPopup<MineOverviewPopup>(), nullptr);
}

}  // namespace
}  // namespace deepvein
