/*
 * Refreshes the gold counter and the developer controls at the end of each frame by reading the
 * current state, and runs the menu bar's highlights. InGameMenu needs its buttons and highlights
 * filled in before it wakes, since Awake numbers the buttons and lights the current type.
 */
#include "game/mine/scene/InGameMainUI.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/common/DevSwitches.h"
#include "game/data/GameDataManager.h"
#include "game/ui/LoadingManager.h"

namespace deepvein {

// Start, not Awake: Awake runs as the scene adds the component, before it sets the button.
void InGameMainUI::Start() {
    if (dv::Button* button = _btnGoToTitle.Get())
        button->OnClick.Add([] {
            // The curtain goes up first, so the scene changes behind it.
            LoadingManager::Instance()->ShowScene();
            dv::SceneManager::LoadScene("TitleScene");
        });
}

void InGameMainUI::OnEndOfFrame() {
    if (dv::Text* text = _txtTotalGold.Get())
        if (GameDataManager* facade = GameDataManager::Instance(); facade && facade->UserManager())
            text->Content = facade->GetCurrentGold().ToString();
    if (InGameMenu* menu = _menu.Get()) menu->Owner()->SetActive(MenuDevSwitches::Current().ShowHiddenMenus);
    if (dv::Button* button = _btnGoToTitle.Get())
        button->Owner()->SetActive(MenuDevSwitches::Current().ShowHiddenMenus);
}

void InGameMenu::Awake() {
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        if (InGameButtonEventPlayer* button = _buttons[i].Get()) {
            button->Index = static_cast<int>(i);
            button->Menu = this;
        }
    SetButton(_current);
}

void InGameMenu::SetButton(EInGameMenuType inType) {
    _current = inType;
    // Pictures are matched by position, so their order must follow the enum: Home is 2 and lights
    // the third.
    for (std::size_t i = 0; i < _highlights.size(); ++i)
        if (dv::SceneObject* highlight = _highlights[i].Get())
            highlight->SetActive(static_cast<int>(i) == static_cast<int>(inType));
}

}  // namespace deepvein
