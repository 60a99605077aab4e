/*
 * Turns the time since the last save into earnings in two steps. CalculateTimeOffline leaves whole
 * seconds in TotalSecond, and OnEndOfFrame multiplies them by the facade's rate and clears them.
 * Measuring happens at the start, on losing focus and on pausing; a new result replaces pending
 * seconds instead of adding to them.
 */
#include "game/mine/OfflineEarningsManager.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalTicks.h"

namespace deepvein {

void OfflineEarningsManager::CalculateTimeOffline() {
    GameDataManager* facade = GameDataManager::Instance();
    if (!facade || !facade->UserManager()) return;
    const std::int64_t savedTicks = facade->GetUserData().OfflineTime;
    if (savedTicks <= 0) return;
    try {
        if (savedTicks > LocalTicks::MAX_TICKS)
            throw std::out_of_range(
                "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
        // Division truncates towards zero, so a negative remainder takes one more second off: -1.5
        // s gives -2, while 1.5 s gives 1. A negative result earns nothing, as OnEndOfFrame skips
        // it.
        const std::int64_t elapsed = LocalTicks::Now() - savedTicks;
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
    if (TotalSecond <= 0) return;
    GameDataManager* facade = GameDataManager::Instance();
    // Without a facade the seconds stay pending and are tried again at the next end of frame.
    if (!facade) return;
    _earnings = facade->GetEarningsPerSecond() * TotalSecond;
    TotalSecond = 0;
    dv::Log::Info("[OfflineEarningsManager.Earnings]: " + _earnings.ToString());
}

void OfflineEarningsManager::OnApplicationFocus(bool inHasFocus) {
    if (inHasFocus == _focusStatus) return;
    _focusStatus = inHasFocus;
    if (!inHasFocus) CalculateTimeOffline();
}

void OfflineEarningsManager::OnApplicationPause(bool inPaused) {
    if (inPaused) CalculateTimeOffline();
}

}  // namespace deepvein
