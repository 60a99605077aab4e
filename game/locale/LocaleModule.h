#pragma once
// What locale/ registers with the engine; shell's GameSetup calls it.

namespace deepvein {

/// Registers the texts: the run report's locale section with the engine's registries; runs before the engine
/// exists.
void RegisterLocaleModule();

}  // namespace deepvein
