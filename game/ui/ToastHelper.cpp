/*
 * Builds the toast layout under its own object and passes messages on to that layout's queue.
 * Initialize must run first. NeedGold goes through Add, where the layout drops a second gold toast
 * while one still waits.
 */
#include "game/ui/ToastHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "game/locale/LocaleExtensions.h"

namespace deepvein {

void ToastHelper::Initialize() {
    // A second start (a test, a restarted sequence) keeps the one layout and empties it.
    if (ToastLayout* existing = _layout.Get()) {
        existing->Initialize();
        return;
    }
    dv::SceneObject* made = dv::Resources::Instantiate(LAYOUT_PATH, Owner());
    ToastLayout* layout = nullptr;
    if (made) {
        made->SetLocalPosition({0, 0, 0});
        layout = made->GetComponent<ToastLayout>();
    }
    // Stored even when null, so Layout() shows the failure and a later Initialize tries the
    // template again.
    _layout = layout;
    if (!layout) {
        dv::Log::Error("[ToastHelper] _layout 이 null 입니다.");
        return;
    }
    layout->Initialize();
}

void ToastHelper::Add(ToastMessageType inType, const std::string& inTitle, const std::string& inDescription) {
    if (ToastLayout* layout = _layout.Get()) layout->Add(inType, inTitle, inDescription);
}

void ToastHelper::NeedGold() {
    Add(ToastMessageType::InsufficientGold, LocaleExtensions::Locale("18000"),
        LocaleExtensions::Locale("18516", {"GOLD"}));
}

}  // namespace deepvein
