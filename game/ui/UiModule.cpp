#include "game/ui/UiModule.h"

#include "game/ui/UiTemplates.h"

namespace deepvein {

void RegisterUiModule() {
    UiTemplates::Register();
}

}  // namespace deepvein
