/*
 * Fills and opens the game's alert and confirmation popups and reports how the player left them.
 * Alert and Confirm each make a Param, hand it to PopupManager and fill the popup in the creation
 * callback. The buttons write their answer into the popup's Param and then exit. Confirm's closing
 * callback reads that answer to choose between its two callbacks.
 */
#include "game/ui/SimplePopup.h"

#include "game/common/CommonExtensions.h"
#include "game/locale/LocaleExtensions.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/PopupManager.h"

namespace deepvein {
namespace {
// Shows or hides the object of a template part.
template <class T>
void Show(const dv::Handle<T>& inPart, bool inVisible) {
    if (T* part = inPart.Get()) part->Owner()->SetActive(inVisible);
}
}  // namespace

void SimplePopup::Awake() {
    Popup::Awake();
    // The button callbacks hold a handle instead of a bare this, so a click that comes after the
    // popup has gone does nothing.
    dv::Handle<SimplePopup> self(this);
    auto confirm = [self] {
        if (SimplePopup* popup = self.Get()) popup->OnConfirmButton();
    };
    // Both confirm buttons share one handler, since SetSimplePopup shows at most one of them.
    if (auto* button = _btnConfirm.Get()) button->OnClick.Add(confirm);
    if (auto* button = _btnConfirmRight.Get()) button->OnClick.Add(confirm);
    if (auto* button = _btnClose.Get())
        button->OnClick.Add([self] {
            if (SimplePopup* popup = self.Get()) popup->OnCloseButton();
        });
}

void SimplePopup::SetSimplePopup(EPopupType inType, const std::string& /*inTitle*/,
                                 const std::string& inMainContent, const std::string& inSubContent,
                                 EButtonType inButtonType, const std::string& /*inConfirmButtonText*/) {
    _simplePopupType = inType;
    // An empty text hides its label's object and leaves the old content in place; other texts go
    // through the locale lookup first.
    auto fill = [](const dv::Handle<dv::Text>& inLabel, const std::string& inContent) {
        dv::Text* label = inLabel.Get();
        if (!label) return;
        const bool empty = CommonExtensions::IsNullOrEmpty(inContent);
        label->Owner()->SetActive(!empty);
        if (!empty) label->Content = LocaleExtensions::Locale(inContent);
    };
    fill(_txtMainContent, inMainContent);
    fill(_txtSubContent, inSubContent);
    Show(_btnConfirm, inButtonType == EButtonType::OK);
    Show(_btnConfirmRight, inButtonType == EButtonType::Confirm);
    Show(_btnClose, inButtonType == EButtonType::Confirm);
    _isDimmedInteractable = false;
    for (auto* label : {_txtConfirm.Get(), _txtConfirmRight.Get()})
        if (label) label->Content = "OK";
}

void SimplePopup::OnConfirmButton() {
    // Written before Exit, because Confirm's closing callback reads it to choose what to run.
    GetParam<Param>()->IsClickConfirm = true;
    Exit();
}

void SimplePopup::OnCloseButton() {
    GetParam<Param>()->IsClickConfirm = false;
    Exit();
}

void SimplePopup::SetCanvasOveray() {
    SetScreenOverlay(true);
    // The raise is relative to the present order: a popup at 100 goes to 300, and a second call
    // would take it to 500.
    SetSortingOrder(SortingOrder() + 200);
}

void SimplePopup::Alert(const std::string& inTitle, const std::string& inMainContent,
                        std::function<void(SimplePopup*)> inCreationCallback,
                        Popup::Callback inClosedCallback, const std::string& inConfirmButtonText,
                        bool /*isUseLocalInButtonText*/, bool /*isRedBtn*/) {
    if (auto* loading = LoadingManager::Instance()) loading->HideSimple(true);
    auto param = std::make_shared<Param>();
    param->title = inTitle;
    param->buttonType = EButtonType::OK;
    PopupManager::Instance()->Show<SimplePopup>(
        [inTitle, inMainContent, inConfirmButtonText,
         creation = std::move(inCreationCallback)](SimplePopup* inPopup) {
            // With no popup to fill, the creation callback still runs, with null, so it has to
            // check its argument.
            if (!inPopup) {
                if (creation) creation(nullptr);
                return;
            }
            inPopup->SetSimplePopup(EPopupType::Alert, inTitle, inMainContent, "", EButtonType::OK,
                                    inConfirmButtonText);
            if (creation) creation(inPopup);
            // Applied last, so the creation callback still sees the order from before the raise.
            inPopup->SetCanvasOveray();
        },
        std::move(inClosedCallback), param, true);
}

void SimplePopup::Confirm(const std::string& inTitle, const std::string& inMainContent,
                          const std::string& inSubContent,
                          std::function<void(SimplePopup*)> inCreationCallback,
                          std::function<void()> inConfirmCallback, std::function<void()> inCancelCallback,
                          EButtonType inButtonType, const std::string& inConfirmButtonText,
                          bool /*isUseLocaleInButtonText*/, const std::string& /*priceType*/,
                          bool /*isRedBtn*/) {
    auto param = std::make_shared<Param>();
    param->title = inTitle;
    param->buttonType = inButtonType;
    PopupManager::Instance()->Show<SimplePopup>(
        [inTitle, inMainContent, inSubContent, inButtonType, inConfirmButtonText,
         creation = std::move(inCreationCallback)](SimplePopup* inPopup) {
            if (inPopup)
                inPopup->SetSimplePopup(EPopupType::Confirm, inTitle, inMainContent, inSubContent,
                                        inButtonType, inConfirmButtonText);
            // Runs with null as well when no popup was made, and after the texts are filled, so it
            // may override them.
            if (creation) creation(inPopup);
        },
        [confirm = std::move(inConfirmCallback), cancel = std::move(inCancelCallback)](Popup* inPopup) {
            // IsClickConfirm starts as false, so leaving by any way other than a confirm button
            // counts as a cancel.
            if (inPopup->GetParam<Param>()->IsClickConfirm) {
                if (confirm) confirm();
            } else if (cancel) {
                cancel();
            }
        },
        param, true);
}

void SimplePopup::CloseAll() {
    PopupManager::Instance()->Clear();
}

}  // namespace deepvein
