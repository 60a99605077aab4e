#include "game/ui/UiModule.h"

#include "game/ui/ToastHelper.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {

void RegisterUiModule() {
    UiTemplates::Register();
}

void StartUiModule() {
    if (ToastHelper* toasts = ToastHelper::Instance()) toasts->Initialize();
}

}  // namespace deepvein
