/*
 * Runs the lobby once its scene is built: the title button is wired at start, the gold label is
 * rewritten at the end of every frame, and a routine lifts the loading curtain.
 */
#include "game/shell/LobbyMain.h"

#include "engine/core/SceneObject.h"
#include "game/data/GameDataManager.h"
#include "game/shell/AppManager.h"
#include "game/ui/LoadingManager.h"

namespace deepvein {

void LobbyTableView::ResetCell(int inMajorIndex, int inMinorIndex, BaseTableViewCell*& ioCell) {
    // A null cell or one of another type fails the cast and is left as it is.
    if (auto* cell = dynamic_cast<LobbyTableViewCell*>(ioCell))
        cell->ResetCellData(CellIndex(inMajorIndex, inMinorIndex));
}

void LobbyMainUI::Start() {
    if (dv::Button* button = _btnGoToTitle.Get())
        button->OnClick.Add([] { AppManager::Instance()->GotoTitle(false); });
}

void LobbyMainUI::OnEndOfFrame() {
    dv::Text* gold = _txtTotalGold.Get();
    GameDataManager* facade = GameDataManager::Instance();
    // While the user manager is missing, the label keeps the text the scene gave it.
    if (gold && facade && facade->UserManager()) gold->Content = facade->GetCurrentGold().ToString();
}

void LobbyMain::Start() {
    // Nothing of the lobby's own holds on to assets; the curtain goes.
    StartRoutine(Co_Start(), "hide-loading");
}

dv::Routine LobbyMain::Co_Start() {
    co_await LoadingManager::Instance()->Co_HideScene();
}

}  // namespace deepvein
