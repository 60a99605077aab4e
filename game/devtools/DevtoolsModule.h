#pragma once
// What devtools/ registers with the engine; shell's GameSetup calls it.

namespace deepvein {

/// Registers the developer scenes ("Sandbox") with the engine's registries; runs before the engine exists.
void RegisterDevtoolsModule();

}  // namespace deepvein
