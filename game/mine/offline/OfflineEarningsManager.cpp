#include "game/mine/offline/OfflineEarningsManager.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalTicks.h"
#include "game/mine/offline/OfflineEarningsPopup.h"
#include "game/mine/offline/OfflineEarningsRate.h"
#include "game/ui/PopupManager.h"

namespace deepvein {

void OfflineEarningsManager::CalculateTimeOffline() {
    GameDataManager* facade = GameDataManager::Instance();
    if (!facade || !facade->UserManager()) return;
    Measure(facade->GetUserData().OfflineTime);
}

void OfflineEarningsManager::CalculateTimeSince(std::int64_t inLeftTicks) {
    Measure(inLeftTicks);
}

void OfflineEarningsManager::Measure(std::int64_t inFromTicks) {
    if (inFromTicks <= 0) return;
    try {
        if (inFromTicks > LocalTicks::MAX_TICKS)
            throw std::out_of_range(
                "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
        const std::int64_t elapsed = LocalTicks::Now() - inFromTicks;
        // Whole ticks to seconds first, so the rounding down is exact for any span.
        const std::int64_t wholeSeconds =
            elapsed / LocalTicks::TICKS_PER_SECOND - (elapsed % LocalTicks::TICKS_PER_SECOND < 0 ? 1 : 0);
        TotalSecond = static_cast<float>(wholeSeconds);
        dv::Log::Info("오프라인 시간: " + std::to_string(wholeSeconds) + "초");
        if (wholeSeconds <= 0) return;
        // A new absence replaces one not shown yet; one on screen keeps its own amount. The cap and the
        // amount wait for the mine to open: at start the shipped rows may not be loaded yet.
        if (_shownAbsence == _absence && _paidAbsence != _absence && _absence != 0) return;
        ++_absence;
        _pendingSeconds = static_cast<double>(wholeSeconds);
        _pendingAmount = BigNumber(0);
    } catch (const std::exception& e) {
        dv::Log::Error(std::string("시간 계산 중 오류 발생: ") + e.what());
    }
}

void OfflineEarningsManager::Start() {
    CalculateTimeOffline();
}

void OfflineEarningsManager::OnEndOfFrame() {
    if (TotalSecond > 0) {
        if (GameDataManager* facade = GameDataManager::Instance()) {
            _earnings = facade->GetEarningsPerSecond() * TotalSecond;
            TotalSecond = 0;
            dv::Log::Info("[OfflineEarningsManager.Earnings]: " + _earnings.ToString());
        }
    }
    ShowPaymentWhenMineIsOpen();
}

void OfflineEarningsManager::ShowPaymentWhenMineIsOpen() {
    if (!HasPendingPayment() || _shownAbsence == _absence) return;
    if (dv::SceneManager::ActiveSceneName() != MINE_SCENE || !PopupManager::IsInitialized()) return;
    GameDataManager* facade = GameDataManager::Instance();
    if (!facade || !facade->UserManager()) return;
    _shownAbsence = _absence;
    _pendingSeconds = OfflineEarningsRate::PaidSeconds(_pendingSeconds);
    _pendingAmount = OfflineEarningsRate::ForSavedMine(_pendingSeconds);
    const std::uint64_t absence = _absence;
    const double seconds = _pendingSeconds;
    const BigNumber amount = _pendingAmount;
    if (dv::Trace::Enabled())
        dv::Trace::Emit("offline_earnings",
                        {{"seconds", seconds}, {"amount", amount.ToPlainString()}, {"paid", false}});
    if (amount <= BigNumber(0)) {
        // Nobody worked while the player was away: nothing to show.
        _paidAbsence = absence;
        _pendingSeconds = 0;
        return;
    }
    const std::string language = facade->GetUserData().Locale;
    const dv::Handle<OfflineEarningsManager> self(this);
    PopupManager::Instance()->Reserve<OfflineEarningsPopup>(
        [self, language, seconds, amount, absence](OfflineEarningsPopup* inPopup) {
            if (!inPopup) return;
            inPopup->Set(language, seconds, amount, [self, absence] {
                if (OfflineEarningsManager* manager = self.Get()) manager->Pay(absence);
            });
        },
        nullptr, nullptr);
}

void OfflineEarningsManager::Pay(std::uint64_t inAbsence) {
    if (inAbsence == 0 || inAbsence == _paidAbsence || inAbsence != _shownAbsence) return;
    GameDataManager* facade = GameDataManager::Instance();
    if (!facade || !facade->UserManager()) return;
    _paidAbsence = inAbsence;
    facade->CollectGold(_pendingAmount);
    dv::Log::Info("[OfflineEarningsManager.Pay]: " + _pendingAmount.ToString());
    if (dv::Trace::Enabled())
        dv::Trace::Emit(
            "offline_earnings",
            {{"seconds", _pendingSeconds}, {"amount", _pendingAmount.ToPlainString()}, {"paid", true}});
    _pendingSeconds = 0;
    _pendingAmount = BigNumber(0);
}

void OfflineEarningsManager::Leave() {
    if (_leftTicks == 0) _leftTicks = LocalTicks::Now();
}

void OfflineEarningsManager::Return() {
    if (_leftTicks == 0) return;
    const std::int64_t left = _leftTicks;
    _leftTicks = 0;
    CalculateTimeSince(left);
}

void OfflineEarningsManager::OnApplicationFocus(bool inHasFocus) {
    if (inHasFocus == _focusStatus) return;
    _focusStatus = inHasFocus;
    if (inHasFocus) {
        if (!_paused) Return();
    } else {
        Leave();
    }
}

void OfflineEarningsManager::OnApplicationPause(bool inPaused) {
    if (inPaused == _paused) return;
    _paused = inPaused;
    if (inPaused) {
        Leave();
    } else if (_focusStatus) {
        Return();
    }
}

}  // namespace deepvein
