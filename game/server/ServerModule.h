#pragma once
// What server/ registers with the engine; shell's GameSetup calls it.

namespace deepvein {

/// Registers the game server client with the engine's registries; runs before the engine exists.
void RegisterServerModule();

}  // namespace deepvein
