#pragma once
// What common/ registers with the engine; shell's GameSetup calls it.

namespace deepvein {

/// Registers the shared helpers with the engine's registries; runs before the engine exists.
void RegisterCommonModule();

}  // namespace deepvein
