/*
 * Forwards alerts and overlay releases to two static functions that Install sets, with the error
 * log as the alert's fallback.
 */
#include "game/common/PlayerAlerts.h"

#include "engine/core/Log.h"

namespace deepvein {

void PlayerAlerts::Install(AlertFn inAlert, HideLoadingFn inHideLoading) {
    // Both are replaced together, so an empty function removes the one installed before it.
    _alert = std::move(inAlert);
    _hideLoading = std::move(inHideLoading);
}

void PlayerAlerts::Alert(const std::string& inTitle, const std::string& inText, const std::string& inButton,
                         std::function<void()> inOnClosed) {
    if (_alert) {
        _alert(inTitle, inText, inButton, std::move(inOnClosed));
        return;
    }
    dv::Log::Error("[PlayerAlerts] " + inTitle + ": " + inText);
}

void PlayerAlerts::HideSimpleLoading(bool inForce) {
    if (_hideLoading) _hideLoading(inForce);
}

}  // namespace deepvein
