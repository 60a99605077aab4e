#include "game/ui/UiModule.h"

namespace deepvein {

void RegisterUiModule() {}

}  // namespace deepvein
