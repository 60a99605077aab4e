#pragma once
// What the runner asks of the shell once a run has ended.
namespace deepvein {

/// Facts of this run's start sequence.
class ShellState {
public:
    /// The start stopped on an error (the static data could not be used); the run ends with an error.
    static void MarkStartFailed() { _startFailed = true; }
    static bool StartFailed() { return _startFailed; }
    /// A new run starts clean.
    static void Reset() { _startFailed = false; }

private:
    static inline bool _startFailed = false;
};

}  // namespace deepvein
