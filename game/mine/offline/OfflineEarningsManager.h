#pragma once
// Time away and its payout. The player record owes every absence from the moment it is
// measured (at start since the last save's stamp, and whenever frames resume after a
// wall-clock gap: see GameDataManager) until the save that pays it. This manager keeps the
// fixed-rate computation and its log lines at their moments, and, once the mine is open,
// shows what is owed and what the foremen sold meanwhile, paying it once whatever closes
// the popup.
#include <cstdint>

#include "engine/core/SingletonMono.h"
#include "game/common/BigNumber.h"

namespace deepvein {

class GameDataManager;

/// Offline time and earnings, a single instance for the run.
class OfflineEarningsManager : public dv::SingletonMono<OfflineEarningsManager> {
public:
    /// The scene the payment waits for.
    static constexpr const char* MINE_SCENE = "InGameScene";
    /// Owed time shorter than this is not shown: it stays owed and adds to the next absence.
    static constexpr std::int64_t MIN_SHOWN_SECONDS = 60;

    /// Whole seconds measured and not yet turned into earnings; 0 when nothing is pending.
    float TotalSecond = 0;

    /// Seconds from the record's OfflineTime to now into TotalSecond (logged); nothing for
    /// a record that was never saved, and a logged error for a stamp that is not a date.
    void CalculateTimeOffline();
    /// The last computed fixed-rate earnings.
    const BigNumber& Earnings() const { return _earnings; }

    /// A payout is on screen: the owed seconds it stands for, those it pays (at most the cap)
    /// and its amount.
    bool IsShowingPayment() const { return _shownSeconds > 0; }
    std::int64_t ShownSeconds() const { return _shownSeconds; }
    double PaidSeconds() const { return _paidSeconds; }
    const BigNumber& ShownAmount() const { return _shownAmount; }
    /// Pays the payout on screen once; later calls do nothing until the next one shows.
    void Pay();

protected:
    void Start() override;
    void OnEndOfFrame() override;
    void OnApplicationFocus(bool inHasFocus) override;
    void OnApplicationPause(bool inPaused) override;
    void OnApplicationQuit() override;

private:
    void Measure(std::int64_t inFromTicks);
    void ShowPaymentWhenMineIsOpen();

    BigNumber _earnings;
    bool _focusStatus = true;
    std::int64_t _shownSeconds = 0;
    double _paidSeconds = 0;
    BigNumber _shownAmount;
    dv::Handle<GameDataManager> _facade;
};

}  // namespace deepvein
