#pragma once
// The build watermark: a small always-on-top label with the client version and the
// user id, coloured by deploy level, refreshed once a second. It is made from the
// built-in template "WaterMark" and lives across scenes.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "game/common/BuildSettings.h"
#include "game/server/TimeManager.h"

namespace deepvein {

/// The watermark component, and the rules of what it shows and how often it refreshes.
class WaterMark final : public dv::Component {
public:
    /// Seconds of smoothed frame time between two refreshes.
    static constexpr float REFRESH_INTERVAL = 1.0f;
    /// The built-in template the watermark is made from.
    static constexpr const char* TEMPLATE = "WaterMark";
    /// The canvas order that keeps the watermark above every popup and curtain.
    static constexpr int SORTING_ORDER = 30000;
    /// The sorting layer the popups and the curtain draw on, the topmost one.
    static constexpr const char* SORTING_LAYER = "Popup";

    // --- template fields ------------------------------------------------------
    dv::Handle<dv::Text> _txtWatermark;
    /// Set in the template: hides the watermark.
    bool IsOff = false;
    /// The moment RemainRefreshTime counts down to.
    DateTime _resetDateTime{};

    /// The live watermark, made from its template (and kept across scenes) on first use.
    static WaterMark* Instance();
    /// The text and colour now; hides the label when IsOff.
    void UpdateUI();
    /// The time left until _resetDateTime by the server clock (the epoch when no clock exists).
    TimeSpan RemainRefreshTime() const;
    std::string RemainRefreshTimeString() const;
    /// Registers the template.
    static void RegisterTemplate();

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

protected:
    void Start() override;
    void Update() override;

private:
    float _elapsedTime = 0;
};

}  // namespace deepvein
