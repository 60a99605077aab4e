#pragma once
// What statics/ registers with the engine; shell's GameSetup calls it.

namespace deepvein {

/// Registers the static tables with the engine's registries; runs before the engine exists.
void RegisterStaticsModule();

}  // namespace deepvein
