/*
 * Registers the interface's templates and installs two callbacks, one that raises an alert and one
 * that hides the loading screen. StartUiModule comes later, since it needs a ToastHelper instance
 * and the registered toast template.
 */
#include "game/ui/UiModule.h"

#include "game/common/PlayerAlerts.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/PopupTemplates.h"
#include "game/ui/SimplePopup.h"
#include "game/ui/ToastHelper.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {

void RegisterUiModule() {
    UiTemplates::Register();
    PopupTemplates::Register();
    // The folders under the kit (static data, login) raise their alerts through these.
    PlayerAlerts::Install(
        [](const std::string& inTitle, const std::string& inText, const std::string& inButton,
           std::function<void()> inOnClosed) {
            SimplePopup::Alert(
                inTitle, inText, nullptr,
                [onClosed = std::move(inOnClosed)](Popup*) {
                    // Calling an empty std::function throws, so an alert without a callback simply
                    // closes.
                    if (onClosed) onClosed();
                },
                inButton);
        },
        [](bool inForce) {
            // Looked up on each call, because no instance can be captured this early.
            if (auto* loading = LoadingManager::Instance()) loading->HideSimple(inForce);
        });
}

void StartUiModule() {
    if (ToastHelper* toasts = ToastHelper::Instance()) toasts->Initialize();
}

}  // namespace deepvein
