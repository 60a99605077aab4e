#pragma once
// The game's frame loop as the executable runs it: in a window on the real
// clock, or headless on a simulated one.
#include <functional>

#include "app/runner/Options.h"

namespace dv::app {

/// Runs the game; returns the process exit code: 0 normal; 1 stopped on an error, or the data folder,
/// report or trace could not be written; 2 a bad script or an output that cannot be opened.
/// inLeaveProcess (the executable's): once played, the process ends with that code at once,
/// without tearing the engine down. In a browser page the frames go on after Run has returned 0:
/// inOnLaterExit then hears the exit code once they end.
int Run(const RunOptions& inOptions, bool inLeaveProcess = false,
        const std::function<void(int)>& inOnLaterExit = {});

}  // namespace dv::app
