#pragma once
// The one concrete popup of the game: an alert with one centred button, or a
// confirmation with a confirm button and a close button. Its title, price type and
// red-button switch are accepted and not shown; both confirm labels read "OK".
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/Popup.h"

namespace deepvein {

/// Alerts and confirmations.
class SimplePopup final : public Popup {
public:
    /// Where the popup's template lives.
    static constexpr const char* BUNDLE_PATH = "Popups/SimplePopup";

    enum class EPopupType { Alert = 0, Confirm = 1 };
    /// OK: one centred confirm button; Confirm: a right-hand confirm button and a close button.
    enum class EButtonType { OK = 0, Confirm = 1 };

    /// The popup's record: what it was opened with and how the player left it.
    class Param : public IZervPopupParam {
    public:
        std::string exposureType;
        std::string title;
        EButtonType buttonType = EButtonType::OK;
        /// Left through a confirm button.
        bool IsClickConfirm = false;
    };

    // --- template fields ------------------------------------------------------
    dv::Handle<dv::Button> _btnClose;
    dv::Handle<dv::Button> _btnConfirm;
    dv::Handle<dv::Text> _txtConfirm;
    dv::Handle<dv::Button> _btnConfirmRight;
    dv::Handle<dv::Text> _txtConfirmRight;
    dv::Handle<dv::Text> _txtMainContent;
    dv::Handle<dv::Text> _txtSubContent;

    /// Releases the simple loading overlay (all holds), then shows an alert above everything;
    /// inClosedCallback gets the popup once it has closed.
    static void Alert(const std::string& inTitle, const std::string& inMainContent,
                      std::function<void(SimplePopup*)> inCreationCallback = nullptr,
                      Popup::Callback inClosedCallback = nullptr,
                      const std::string& inConfirmButtonText = "OK", bool isUseLocalInButtonText = false,
                      bool isRedBtn = false);
    /// Shows a confirmation; once it has closed, inConfirmCallback runs when it was left through a
    /// confirm button, else inCancelCallback.
    static void Confirm(const std::string& inTitle, const std::string& inMainContent,
                        const std::string& inSubContent, std::function<void(SimplePopup*)> inCreationCallback,
                        std::function<void()> inConfirmCallback, std::function<void()> inCancelCallback,
                        EButtonType inButtonType = EButtonType::Confirm,
                        const std::string& inConfirmButtonText = "OK", bool isUseLocaleInButtonText = false,
                        const std::string& priceType = "", bool isRedBtn = false);
    /// Closes every popup at once, without callbacks.
    static void CloseAll();

    /// Fills the popup: its type, the texts (through the locale lookup) and which buttons show.
    void SetSimplePopup(EPopupType inType, const std::string& inTitle, const std::string& inMainContent,
                        const std::string& inSubContent, EButtonType inButtonType,
                        const std::string& inConfirmButtonText);
    void OnConfirmButton();
    void OnCloseButton();
    /// Screen overlay, 200 orders higher: an alert lies above the scene loading curtain.
    void SetCanvasOveray();
    /// The back key never closes a simple popup.
    bool OnAndroidBackbutton() override { return false; }

    EPopupType PopupType() const { return _simplePopupType; }

protected:
    void Awake() override;

private:
    EPopupType _simplePopupType = EPopupType::Alert;
};

}  // namespace deepvein
