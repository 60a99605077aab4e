#pragma once
// The player-facing error alert and the simple loading overlay, as the folders under the
// popup kit (static data, login) reach them: the kit installs the real ones when it
// registers, so those folders never include it.
#include <functional>
#include <string>

namespace deepvein {

/// Where alerts of the lower folders go.
class PlayerAlerts {
public:
    /// Shows an alert with one button; inOnClosed runs once it has closed.
    using AlertFn = std::function<void(const std::string& inTitle, const std::string& inText,
                                       const std::string& inButton, std::function<void()> inOnClosed)>;
    /// Releases one hold of the simple loading overlay, or all with inForce.
    using HideLoadingFn = std::function<void(bool inForce)>;

    /// Installs the kit's alert and overlay (empty functions put back the fallbacks).
    static void Install(AlertFn inAlert, HideLoadingFn inHideLoading);
    /// Shows the alert; without a kit it is written to the error log and never closes.
    static void Alert(const std::string& inTitle, const std::string& inText, const std::string& inButton,
                      std::function<void()> inOnClosed);
    /// Releases the overlay; does nothing without a kit.
    static void HideSimpleLoading(bool inForce);

private:
    static inline AlertFn _alert;
    static inline HideLoadingFn _hideLoading;
};

}  // namespace deepvein
