/*
 * Reports popups and the loading curtain to the trace as they change, and presses popup buttons on
 * behalf of script actions. Clicks wait in a queue until the end of a frame finds the top popup
 * ready. A record in _seen lives from the event of a popup's opening to that of its closing;
 * TryClick notes the pressed button in it and TracePopups reads it back. With tracing off no
 * records are made, but clicks still work.
 */
#include "game/shell/ShellTracer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeName.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SimplePopup.h"

namespace deepvein {
namespace {

// A button the player could press now: there, shown and not switched off.
bool Pressable(dv::Button* inButton) {
    // The null check comes first, so callers may pass the result of a failed lookup.
    return inButton && inButton->Owner()->ActiveInHierarchy() && inButton->IsInteractable();
}

// The cross of a popup of our own: every one names it BtnClose.
dv::Button* CloseButtonOf(const Popup& inPopup) {
    for (dv::Button* button : inPopup.Owner()->GetComponentsInChildren<dv::Button>())
        if (button->Owner()->Name() == "BtnClose") return button;
    return nullptr;
}

const char* ButtonName(ShellTracer::EButton inButton) {
    switch (inButton) {
        case ShellTracer::EButton::Confirm:
            return "confirm";
        case ShellTracer::EButton::Cancel:
            return "cancel";
        case ShellTracer::EButton::Close:
            return "close";
        case ShellTracer::EButton::Ok:
            break;
    }
    return "ok";
}

}  // namespace

std::optional<ShellTracer::EButton> ShellTracer::ButtonFromName(const std::string& inName) {
    if (inName == "confirm") return EButton::Confirm;
    if (inName == "cancel") return EButton::Cancel;
    if (inName == "ok") return EButton::Ok;
    return std::nullopt;
}

// Simple popups are told apart by their type, others by the name of their object.
std::string ShellTracer::KindOf(const Popup& inPopup) {
    if (const auto* simple = dynamic_cast<const SimplePopup*>(&inPopup))
        return simple->PopupType() == SimplePopup::EPopupType::Alert ? "alert" : "confirm";
    return inPopup.Owner()->Name();
}

bool ShellTracer::QueueClick(EButton inButton) {
    PopupManager* popups = PopupManager::IsInitialized() ? PopupManager::Instance() : nullptr;
    const Popup* top = popups ? popups->GetTopPopup() : nullptr;
    // Refused at once when there is nothing to click. A popup that is open but not yet ready is
    // accepted, and the click waits for it.
    if (!top || top->IsClosed()) return false;
    _pendingClicks.push_back(inButton);
    return true;
}

// A false result means "not now": nothing was pressed and the caller keeps the click for a later
// frame.
bool ShellTracer::TryClick(EButton inButton) {
    PopupManager* popups = PopupManager::Instance();
    Popup* top = popups ? popups->GetTopPopup() : nullptr;
    if (!top || top->IsClosed() || !top->IsReady()) return false;
    dv::Button* button = nullptr;
    // Close on a popup of our own looks for BtnClose. On a simple popup, Cancel and Close share
    // one button, while Confirm and Ok take _btnConfirm if it can be pressed and _btnConfirmRight
    // otherwise.
    if (inButton == EButton::Close && !dynamic_cast<SimplePopup*>(top)) {
        button = CloseButtonOf(*top);
    } else if (auto* simple = dynamic_cast<SimplePopup*>(top)) {
        if (inButton == EButton::Cancel || inButton == EButton::Close)
            button = simple->_btnClose.Get();
        else
            button = Pressable(simple->_btnConfirm.Get()) ? simple->_btnConfirm.Get()
                                                          : simple->_btnConfirmRight.Get();
    } else if (auto* clickable = top->Owner()->GetComponentInChildren<dv::Button>()) {
        // A popup of our own with one button: every word presses it.
        button = clickable;
    }
    if (!Pressable(button)) return false;
    // Noted before the event is raised: a listener may close the popup, and top must not be relied
    // on after that.
    for (Seen& seen : _seen)
        if (seen.PopupHandle.Get() == top) seen.Button = ButtonName(inButton);
    button->OnClick.Raise();
    return true;
}

void ShellTracer::OnEndOfFrame() {
    // The first pass gives new popups their record, so that a click in this frame can be noted in
    // it. The second reports what the clicks closed or opened in the same frame.
    TracePopups();
    // Stops at the first click that cannot be made, which keeps the order. If the first of two
    // clicks closes the popup, the second stays queued until an open popup is on top and ready.
    while (!_pendingClicks.empty() && TryClick(_pendingClicks.front()))
        _pendingClicks.erase(_pendingClicks.begin());
    TracePopups();
    TraceLoading();
}

void ShellTracer::TracePopups() {
    if (!dv::Trace::Enabled() || !PopupManager::IsInitialized()) return;
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    // New popups, from the bottom of the stack up: every popup opens through the manager's stack.
    std::vector<Popup*> open;
    for (int level = 0; level < popups->DisplayedPopupCount(); ++level)
        if (Popup* popup = popups->PopupAt(level)) open.push_back(popup);
    for (Popup* popup : open) {
        // A closing popup stays on screen for its animation; it was reported when it opened.
        if (!popup || popup->IsClosed()) continue;
        // Matched by the live popup behind the handle, so each opening is reported once however
        // many frames it stays.
        const bool known = std::any_of(_seen.begin(), _seen.end(),
                                       [popup](const Seen& s) { return s.PopupHandle.Get() == popup; });
        if (known) continue;
        nlohmann::ordered_json fields;
        fields["kind"] = KindOf(*popup);
        if (auto* simple = dynamic_cast<SimplePopup*>(popup)) {
            fields["title"] = simple->GetParam<SimplePopup::Param>()->title;
            const dv::Text* main = simple->_txtMainContent.Get();
            // A hidden content label counts as no text, whatever it still holds.
            fields["text"] = main && main->Owner()->ActiveSelf() ? main->Content : "";
        } else {
            fields["title"] = "";
            fields["text"] = "";
            // With no common layout to rely on, the first text found stands for the whole popup.
            if (const dv::Text* text = popup->Owner()->GetComponentInChildren<dv::Text>())
                fields["text"] = text->Content;
        }
        // The kind is kept as a string because the popup may be gone when its closing is reported.
        _seen.push_back({dv::Handle<Popup>(popup), fields["kind"].get<std::string>(), "", false});
        dv::Trace::Emit("popup", fields);
    }
    // Popups that have begun to close or are gone.
    for (auto it = _seen.begin(); it != _seen.end();) {
        Popup* popup = it->PopupHandle.Get();
        // Only the branch that keeps a record steps the iterator; erase below already returns the
        // next one.
        if (popup && !popup->IsClosed()) {
            ++it;
            continue;
        }
        std::string button = it->Button;
        // Only TryClick fills in the button, so a popup closed in any other way is reported as
        // "none". An alert closed by a scripted ok gives kind "alert", closed "ok".
        if (button.empty()) button = "none";
        dv::Trace::Emit("popup", {{"kind", it->Kind}, {"closed", button}});
        it = _seen.erase(it);
    }
}

void ShellTracer::TraceLoading() {
    if (!dv::Trace::Enabled()) return;
    LoadingManager* loading = LoadingManager::Instance();
    const SceneLoading* curtain = loading ? loading->Scene() : nullptr;
    if (!curtain || !curtain->IsShowing()) {
        // An empty optional equals no message, so the next showing is reported even if it starts
        // with the message and progress of the last one.
        _lastMessage.reset();
        _lastProgress = -2;
        return;
    }
    // One event for each change: a curtain that stands still for 30 frames is reported once.
    if (_lastMessage == curtain->Message() && _lastProgress == curtain->Progress()) return;
    _lastMessage = curtain->Message();
    _lastProgress = curtain->Progress();
    dv::Trace::Emit("loading", {{"message", curtain->Message()}, {"progress", curtain->Progress()}});
}

}  // namespace deepvein
