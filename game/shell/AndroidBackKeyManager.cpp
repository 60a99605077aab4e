/*
 * Sends a press of the back key to one place per frame: the top popup when popups are displayed,
 * the exit question otherwise. A press while the top popup is missing or already closed does
 * nothing, so it can't close a popup twice or open the question over it.
 */
#include "game/shell/AndroidBackKeyManager.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "game/locale/LocaleExtensions.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SimplePopup.h"

namespace deepvein {

void AndroidBackKeyManager::LateUpdate() {
    if (!dv::Input::GetKeyDown(dv::EKeyCode::Escape)) return;
    PopupManager* popups = PopupManager::Instance();
    if (popups->DisplayedPopupCount() <= 0) {
        ShowExitPopup();
        return;
    }
    if (Popup* top = popups->GetTopPopup(); top && !top->IsClosed()) top->OnAndroidBackbutton();
}

void AndroidBackKeyManager::ShowExitPopup() {
    using LocaleExtensions::Locale;
    SimplePopup::Confirm(
        Locale("10011"), Locale("10012"), "", nullptr, [] { dv::Application::Quit(); }, nullptr,
        SimplePopup::EButtonType::Confirm, Locale("10013"), false, "", false);
}

}  // namespace deepvein
