#pragma once
// A one-shot awaitable flag: a routine that started work with a callback waits
// on it, and the callback signals it, optionally as a true or false outcome.
#include "engine/routine/Routine.h"

namespace deepvein {

class WaitForSignal {
public:
    static constexpr int NONE = 0;
    static constexpr int TRUE_SIGNAL = 1;
    static constexpr int FALSE_SIGNAL = -1;

    void Signal() { _signal = TRUE_SIGNAL; }
    void TrueSignal() { _signal = TRUE_SIGNAL; }
    void FalseSignal() { _signal = FALSE_SIGNAL; }
    void Signal(bool inSignal) { _signal = inSignal ? TRUE_SIGNAL : FALSE_SIGNAL; }
    void Reset() {
        _signal = NONE;
        _prevSignal = NONE;
    }

    bool HasSignal() const { return _signal != NONE; }
    /// The signal that ended the last wait was true / false (both false after a time-out).
    bool WasTrueSignal() const { return _prevSignal == TRUE_SIGNAL; }
    bool WasFalseSignal() const { return _prevSignal == FALSE_SIGNAL; }

    /// Ends when a signal is pending or, with a positive time-out, once the summed
    /// scaled frame time exceeds it. The flag must outlive the wait.
    dv::Routine Wait(float inTimeout);

private:
    int _signal = NONE;
    int _prevSignal = NONE;
};

}  // namespace deepvein
