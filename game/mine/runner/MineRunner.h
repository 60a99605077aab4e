#pragma once
// The mine in the runner: its script actions, its trace events and report sections.

namespace deepvein {

/// Registers the mine's script actions (tap, upgrade, hire, activate, buy-shaft,
/// open-reward, drag, autoplay and the developer's set-facility-gold and set-level)
/// and its report sections; runs before the engine exists.
void RegisterMineRunner();

/// Starts the trace watch when the run writes a trace; runs once the engine exists.
void StartMineRunner();

}  // namespace deepvein
