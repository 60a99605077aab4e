#pragma once
// What sound/ registers with the engine; shell's GameSetup calls it.

namespace deepvein {

/// Registers sound: the run report's sound section with the engine's registries; runs before the engine
/// exists.
void RegisterSoundModule();

}  // namespace deepvein
