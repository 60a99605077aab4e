#include "game/shell/GameSetup.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {

void RegisterUiModule() {
    UiTemplates::Register();
}

}  // namespace deepvein
