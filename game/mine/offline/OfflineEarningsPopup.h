#pragma once
// The welcome-back popup: how long the player was away, what the foremen earned in
// that time (suffix notation) and one button. Whatever closes it pays, once.
#include <functional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/common/BigNumber.h"
#include "game/ui/Popup.h"

namespace deepvein {

/// The offline earnings popup.
class OfflineEarningsPopup final : public Popup {
public:
    /// Where the popup's template lives.
    static constexpr const char* BUNDLE_PATH = "Popups/OfflineEarningsPopup";

    // --- template fields ------------------------------------------------------
    dv::Handle<dv::Text> _txtTitle;
    dv::Handle<dv::Text> _txtTime;
    dv::Handle<dv::Text> _txtAmount;
    dv::Handle<dv::Text> _txtButton;
    dv::Handle<dv::Button> _btnCollect;

    /// What the popup tells: what the foremen earned, or why nothing was earned.
    enum class EReason { Paid, NoForeman, NothingSold };

    /// The popup's texts in a language ("ko", "en", "ja", "pt"; others read English).
    struct Texts {
        const char* Title;
        const char* Away;
        const char* Button;
        /// After the time away when it is longer than what is paid: "{0}" is the paid time.
        const char* Capped;
        const char* NoForeman;
        const char* NothingSold;
        /// The button when nothing is paid.
        const char* Close;
    };
    static const Texts& TextsFor(const std::string& inLanguage);

    /// Fills the popup: the time away, the time paid (less when capped) and the amount, or the
    /// reason nothing is paid. inOnPaid runs once, when the popup closes or is destroyed,
    /// however that happens.
    void Set(const std::string& inLanguage, double inAwaySeconds, double inPaidSeconds,
             const BigNumber& inAmount, EReason inReason, std::function<void()> inOnPaid);
    /// Registers the template.
    static void RegisterTemplate();

protected:
    void Awake() override;
    void PostClose() override;
    void OnDestroy() override;

private:
    void PayOnce();
    std::function<void()> _onPaid;
};

}  // namespace deepvein
