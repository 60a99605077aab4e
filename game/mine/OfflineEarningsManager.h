#pragma once
// Measures how long the game was away since the player's data was last saved and
// turns that time into gold at the facade's fixed rate. The earnings are only
// computed and logged for now; paying them would go through CollectGold.
#include "engine/core/SingletonMono.h"
#include "game/common/BigNumber.h"

namespace deepvein {

/// Offline time and earnings, a single instance for the run.
class OfflineEarningsManager : public dv::SingletonMono<OfflineEarningsManager> {
public:
    /// Whole seconds measured and not yet turned into earnings; 0 when nothing is pending.
    float TotalSecond = 0;

    /// Seconds from the record's OfflineTime to now into TotalSecond (logged); nothing for
    /// a record that was never saved, and a logged error for a stamp that is not a date.
    void CalculateTimeOffline();
    /// The last computed earnings.
    const BigNumber& Earnings() const { return _earnings; }

protected:
    void Start() override;
    void OnEndOfFrame() override;
    void OnApplicationFocus(bool inHasFocus) override;
    void OnApplicationPause(bool inPaused) override;

private:
    BigNumber _earnings;
    bool _focusStatus = true;
};

}  // namespace deepvein
