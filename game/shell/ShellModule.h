#pragma once
// The shell's script actions and trace events.
namespace deepvein {

/// Registers back, click-popup, title-start and go-to-title, and the popup and loading trace.
void RegisterShellModule();
/// Makes the tracer of popups and the curtain once the engine runs.
void StartShellModule();

}  // namespace deepvein
