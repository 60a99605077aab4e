#pragma once
// Measures the time away and pays for it. At start the time away is counted from the
// stamp of the last save; after the game was in the background (focus lost, paused)
// from the moment it left. The fixed-rate earnings are computed and logged as before;
// the player is paid what the mine would have sold meanwhile, through a popup shown
// once the mine is open, when that popup closes.
#include <cstdint>

#include "engine/core/SingletonMono.h"
#include "game/common/BigNumber.h"

namespace deepvein {

/// Offline time and earnings, a single instance for the run.
class OfflineEarningsManager : public dv::SingletonMono<OfflineEarningsManager> {
public:
    /// The scene the payment waits for.
    static constexpr const char* MINE_SCENE = "InGameScene";

    /// Whole seconds measured and not yet turned into earnings; 0 when nothing is pending.
    float TotalSecond = 0;

    /// Seconds from the record's OfflineTime to now into TotalSecond (logged); nothing for
    /// a record that was never saved, and a logged error for a stamp that is not a date.
    void CalculateTimeOffline();
    /// The same from a moment of leaving (local ticks) instead of the saved stamp.
    void CalculateTimeSince(std::int64_t inLeftTicks);
    /// The last computed fixed-rate earnings.
    const BigNumber& Earnings() const { return _earnings; }

    /// An absence waits to be paid: its seconds and amount.
    bool HasPendingPayment() const { return _pendingSeconds > 0; }
    double PendingSeconds() const { return _pendingSeconds; }
    const BigNumber& PendingAmount() const { return _pendingAmount; }
    /// Pays the shown absence (CollectGold) once; a second call for it does nothing.
    void Pay(std::uint64_t inAbsence);

protected:
    void Start() override;
    void OnEndOfFrame() override;
    void OnApplicationFocus(bool inHasFocus) override;
    void OnApplicationPause(bool inPaused) override;

private:
    void Measure(std::int64_t inFromTicks);
    void Leave();
    void Return();
    void ShowPaymentWhenMineIsOpen();

    BigNumber _earnings;
    bool _focusStatus = true;
    bool _paused = false;
    std::int64_t _leftTicks = 0;
    double _pendingSeconds = 0;
    BigNumber _pendingAmount;
    std::uint64_t _absence = 0;
    std::uint64_t _shownAbsence = 0;
    std::uint64_t _paidAbsence = 0;
};

}  // namespace deepvein
