/*
 * Loads the real lobby scene and checks the cell table and the title button found in it. The
 * fixture registers the UI module and the shell scenes before the load, which needs both, and then
 * runs two frames so that the tests meet a started scene.
 */
#include "game/shell/LobbyMain.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/common/DevSwitches.h"
#include "game/shell/EScene.h"
#include "game/shell/ShellScenes.h"
#include "game/ui/UiModule.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

// The lobby as a successful login opens it.
class LobbyMainTest : public dv::test::EngineTest {
protected:
    LobbyMainTest() {
        RegisterUiModule();
        ShellScenes::Register({});
        EXPECT_TRUE(dv::SceneManager::LoadScene(EScene::LOBBY));
        Frames(2);
    }
    template <class T>
    T* Find() {
        return TheEngine->FindObjectOfType<T>(true);
    }
};

TEST_F(LobbyMainTest, TheTemplateCellIsHiddenAndNeverShownAsARow) {
    LobbyTableView* table = Find<LobbyTableView>();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->_cellTemplate.Get(), nullptr);
    // The template is a live object in the scene, so it has to be inactive and must not add to the
    // cell count.
    EXPECT_FALSE(table->_cellTemplate->Owner()->ActiveSelf());
    EXPECT_EQ(table->CellCount(), 0);
}

TEST_F(LobbyMainTest, GivenCellsTheListNumbersThemByLineAndPlace) {
    LobbyTableView* table = Find<LobbyTableView>();
    ASSERT_NE(table, nullptr);
    table->SetCellCountInBlock(3);
    table->Initialize(nullptr, 7);
    ASSERT_EQ(table->GetEnabledTableViewCell().size(), 3u);
    for (auto& [line, cells] : table->GetEnabledTableViewCell())
        for (std::size_t j = 0; j < cells.size(); ++j)
            EXPECT_EQ(static_cast<LobbyTableViewCell*>(cells[j].Get())->Index(),
                      line * 3 + static_cast<int>(j));
    EXPECT_EQ(table->GetEnabledTableViewCell().at(2).size(), 1u);
    EXPECT_EQ(table->CellIndex(2, 0), 6);
}

TEST_F(LobbyMainTest, TheWayBackToTheTitleShowsWhateverTheHiddenMenusSwitchSays) {
    LobbyMainUI* ui = Find<LobbyMainUI>();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->_btnGoToTitle.Get(), nullptr);
    // The switch is shared state. Going false, true, false covers the change in both directions
    // and leaves it off at the end.
    for (bool hiddenMenus : {false, true, false}) {
        MenuDevSwitches::Current().ShowHiddenMenus = hiddenMenus;
        Frames(2);
        EXPECT_TRUE(ui->_btnGoToTitle->Owner()->ActiveInHierarchy()) << "hidden menus " << hiddenMenus;
    }
}

}  // namespace
}  // namespace deepvein
