#pragma once
// What devtools/ registers with the engine; shell's GameSetup calls it.
#include "game/ui/ProjectDevEditor.h"

namespace deepvein {

/// Registers the developer scenes ("Sandbox") and, outside shipped builds, the overlay's runner
/// action; runs before the engine exists.
void RegisterDevtoolsModule();
/// Puts the developer overlay into the start scene.
DevEditorMaker DevOverlayMaker();

}  // namespace deepvein
