#include "game/mine/offline/OfflineEarningsManager.h"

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
    if (IsShowingPayment()) return;
    if (dv::SceneManager::ActiveSceneName() != MINE_SCENE || !PopupManager::IsInitialized()) return;
    GameDataManager* facade = GameDataManager::Instance();
    if (!facade || !facade->UserManager()) return;
    const std::int64_t owed = facade->OwedTimeAway();
    if (owed < MIN_SHOWN_SECONDS) return;
    // The amount is counted now, from the mine as the player left it and the shipped rows.
    _facade = facade;
    _shownSeconds = owed;
    _paidSeconds = OfflineEarningsRate::PaidSeconds(static_cast<double>(owed));
    _shownAmount = OfflineEarningsRate::ForSavedMine(_paidSeconds);
    OfflineEarningsPopup::EReason reason = OfflineEarningsPopup::EReason::Paid;
    if (_shownAmount <= BigNumber(0))
        reason = facade->ForemanManager() && !facade->ForemanManager()->All().empty()
                     ? OfflineEarningsPopup::EReason::NothingSold
                     : OfflineEarningsPopup::EReason::NoForeman;
    if (dv::Trace::Enabled())
        dv::Trace::Emit("offline_earnings", {{"seconds", _paidSeconds},
                                             {"owed", owed},
                                             {"amount", _shownAmount.ToPlainString()},
                                             {"paid", false}});
    const std::string language = facade->GetUserData().Locale;
    const double away = static_cast<double>(owed);
    const double seconds = _paidSeconds;
    const BigNumber amount = _shownAmount;
    const dv::Handle<OfflineEarningsManager> self(this);
    PopupManager::Instance()->Reserve<OfflineEarningsPopup>(
        [self, language, away, seconds, amount, reason](OfflineEarningsPopup* inPopup) {
            if (!inPopup) {
                // Never shown: the time stays owed, and the next frame in the mine tries again.
                if (OfflineEarningsManager* manager = self.Get()) manager->_shownSeconds = 0;
                return;
            }
            inPopup->Set(language, away, seconds, amount, reason, [self] {
                if (OfflineEarningsManager* manager = self.Get()) manager->Pay();
            });
        },
        nullptr, nullptr);
}

void OfflineEarningsManager::Pay() {
    if (!IsShowingPayment()) return;
    // Reached also while the run quits, when the facade no longer hands out its instance.
    GameDataManager* facade = _facade.Get();
    const std::int64_t seconds = _shownSeconds;
    const BigNumber amount = _shownAmount;
    _shownSeconds = 0;
    _shownAmount = BigNumber(0);
    if (!facade || !facade->UserManager()) return;
    facade->PayTimeAway(seconds, amount);
    dv::Log::Info("[OfflineEarningsManager.Pay]: " + amount.ToString());
    if (dv::Trace::Enabled())
        dv::Trace::Emit("offline_earnings", {{"seconds", _paidSeconds},
                                             {"owed", seconds},
                                             {"amount", amount.ToPlainString()},
                                             {"paid", true}});
}

void OfflineEarningsManager::OnApplicationFocus(bool inHasFocus) {
    if (inHasFocus == _focusStatus) return;
    _focusStatus = inHasFocus;
    if (!inHasFocus) CalculateTimeOffline();
}

void OfflineEarningsManager::OnApplicationPause(bool inPaused) {
    if (inPaused) CalculateTimeOffline();
}

void OfflineEarningsManager::OnApplicationQuit() {
    // Quitting with the payout on screen takes it: the player saw it.
    Pay();
    dv::SingletonMono<OfflineEarningsManager>::OnApplicationQuit();
}

}  // namespace deepvein
