#pragma once
// The build watermark's rules: its text (client version and user id) and its
// colour by deploy level. The on-screen label applies them.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/common/BuildSettings.h"
#include "game/server/TimeManager.h"

namespace deepvein {

/// What the watermark shows and how often it refreshes.
class WaterMark {
public:
    /// Seconds of smoothed frame time between two refreshes.
    static constexpr float REFRESH_INTERVAL = 1.0f;

    /// The watermark is always enabled; a template may still switch it off.
    static bool IsEnable() { return true; }

    /// "v" + the client version + " " + the user id, or "." in its place when there is no server data holder.
    static std::string MakeText(std::string_view inClientVersion, const std::optional<std::string>& inUserId);
    /// The text for this run: the platform's version and the live server data holder's user id.
    static std::string CurrentText();
    /// TEST cyan, DEV white, STAGE red; PROD keeps the template's colour.
    static dv::Color ColorFor(EDeploy inDeploy, dv::Color inTemplateColor);
    /// Adds a frame's smoothed time; true (and the count restarts at 0) once a refresh is due.
    static bool AccumulateRefresh(float& ioElapsedTime, float inSmoothDeltaTime);
    /// The time left until the reset moment, by the server clock.
    static TimeSpan RemainRefreshTime(DateTime inResetDateTime, DateTime inServerTime) {
        return inResetDateTime - inServerTime;
    }
    /// That time as the remaining-time text.
    static std::string RemainRefreshTimeString(DateTime inResetDateTime, DateTime inServerTime) {
        return TimeManager::GetRemainTimeString(RemainRefreshTime(inResetDateTime, inServerTime));
    }
};

}  // namespace deepvein
