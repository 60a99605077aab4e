/*
 * Builds and runs a panel of developer switches that sits on its own canvas and outlives scene
 * changes. Buttons on the panel and the script action both end in SetSwitch, which writes the
 * shared switch objects and then redraws the labels. The overlay keeps no copy of a switch's
 * state: IsOn reads it from those objects each time. Deleting the data is the exception, as it has
 * no state and goes through a confirm popup.
 */
#include "game/devtools/DevOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/common/DevSwitches.h"
#include "game/data/GameDataManager.h"
#include "game/locale/LocaleExtensions.h"
#include "game/mine/ore/OreDevSwitches.h"
#include "game/ui/PopupArt.h"
#include "game/ui/SimplePopup.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;

constexpr int SORTING_ORDER = 29000;  // above popups and the curtain, under the watermark
constexpr int TAP_FINGERS = 3;

// Any name not listed falls through to the last label, so a new switch needs its own line here.
std::string LabelOf(const std::string& inName) {
    if (inName == "delete-all-data") return LocaleExtensions::Locale("DEV_DELETE_ALL_TITLE");
    if (inName == "collapse") return "Collapse piles";
    if (inName == "zero-elevator") return "Zero elevator pile";
    return "Show hidden menus";
}

}  // namespace

const std::vector<std::string>& DevOverlay::SwitchNames() {
    // The order here is the order of the rows on the panel, from top to bottom.
    static const std::vector<std::string> NAMES = {"delete-all-data", "collapse", "zero-elevator",
                                                   "hidden-menus"};
    return NAMES;
}

bool DevOverlay::IsOn(const std::string& inName) {
    if (inName == "collapse") return OreDevSwitches::Current().IsCollapse;
    if (inName == "zero-elevator") return OreDevSwitches::Current().IsZeroElevatorPile;
    if (inName == "hidden-menus") return MenuDevSwitches::Current().ShowHiddenMenus;
    // Reached for "delete-all-data", which is an action without a state, and for unknown names.
    return false;
}

bool DevOverlay::SetSwitch(const std::string& inName, bool inOn) {
    if (inName == "delete-all-data") {
        // Turning this one off does nothing but still counts as a known switch, so the result is
        // true.
        if (inOn) AskDeleteAllData();
    } else if (inName == "collapse") {
        OreDevSwitches::Current().IsCollapse = inOn;
    } else if (inName == "zero-elevator") {
        OreDevSwitches::Current().IsZeroElevatorPile = inOn;
    } else if (inName == "hidden-menus") {
        MenuDevSwitches::Current().ShowHiddenMenus = inOn;
    } else {
        return false;
    }
    // The call may come from a script while the panel is open, so the labels are redrawn here and
    // not in the button handler. Without an engine or an overlay the switch is still set.
    if (dv::Engine* engine = dv::Engine::CurrentOrNull())
        if (DevOverlay* overlay = engine->FindObjectOfType<DevOverlay>(true)) overlay->Refresh();
    return true;
}

void DevOverlay::AskDeleteAllData() {
    using LocaleExtensions::Locale;
    // The panel sorts above popups: it steps aside so the question shows.
    if (dv::Engine* engine = dv::Engine::CurrentOrNull())
        if (DevOverlay* overlay = engine->FindObjectOfType<DevOverlay>(true);
            overlay && overlay->IsPanelShown())
            overlay->Toggle();
    // Nothing is lost on a stray press: the wipe waits for the popup's confirm.
    SimplePopup::Confirm(
        Locale("DEV_DELETE_ALL_TITLE"), Locale("DEV_DELETE_ALL_MESSAGE"), "",
        [](SimplePopup* inPopup) {
            if (dv::Text* text = inPopup ? inPopup->_txtConfirmRight.Get() : nullptr)
                text->Content = Locale("DEV_DELETE_ALL_CONFIRM");
        },
        [] {
            if (GameDataManager* facade = GameDataManager::Instance()) facade->DeleteAllData();
        },
        nullptr);
}

void DevOverlay::Toggle() {
    if (SceneObject* panel = _panel.Get()) panel->SetActive(!panel->ActiveSelf());
    // Redrawn on every toggle, since the switch objects can be changed elsewhere while the panel
    // is hidden.
    Refresh();
}

bool DevOverlay::IsPanelShown() const {
    const SceneObject* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

void DevOverlay::SetProductionMode() {
    SceneObject::Destroy(Owner());
}

void DevOverlay::Update() {
    const int touches = dv::Input::TouchCount();
    // Fires on the frame the count reaches three from below: counts of 0, 2, 3, 3 toggle once, and
    // going from four fingers back to three does nothing.
    const bool threeFingerTap = touches == TAP_FINGERS && _touchesLastFrame < TAP_FINGERS;
    // Stored after the comparison; stored before it, the two counts would be equal and the tap
    // would never fire.
    _touchesLastFrame = touches;
    if (dv::Input::GetKeyDown(dv::EKeyCode::F1) || threeFingerTap) Toggle();
}

void DevOverlay::Refresh() {
    for (auto& [name, handle] : _labels)
        if (dv::Text* label = handle.Get())
            label->Content = LabelOf(name) + (name == "delete-all-data" ? "" : IsOn(name) ? ": ON" : ": OFF");
}

DevOverlay* DevOverlay::Make() {
    // An overlay that is already there is returned as it is, so repeated calls do not stack up
    // panels.
    if (dv::Engine* engine = dv::Engine::CurrentOrNull())
        if (DevOverlay* found = engine->FindObjectOfType<DevOverlay>(true)) return found;
    auto* root = SceneObject::Create("[DEV] Overlay");
    root->DontDestroyOnLoad();
    UiTemplates::AddCanvas(root, {720, 1280}, SORTING_ORDER);
    auto* overlay = root->AddComponent<DevOverlay>();

    auto* panel = UiTemplates::Centered("Panel", root, {0, 0}, {560, 560});
    UiTemplates::Picture(panel, PopupArt::Window(), Color::White(), dv::EImageType::Sliced);
    // The four rows are centred at 180, 60, -60 and -180. With a height of 96 they reach 228 from
    // the centre, inside the panel's 280; a fifth row at -300 would fall outside.
    float y = 180;
    for (const std::string& name : SwitchNames()) {
        auto* row = UiTemplates::Centered(name, panel, {0, y}, {480, 96});
        auto* button = UiTemplates::FaceButton(
            row, name == "delete-all-data" ? PopupArt::CloseButton() : PopupArt::ConfirmButton());
        auto* text =
            UiTemplates::AddText(UiTemplates::Stretched("Text", row), "", 30, Color::FromBytes(24, 20, 16));
        overlay->_labels.emplace_back(name, text);
        // The name is copied into the handler because the handler outlives the loop. The state is
        // read at the press, so each press flips the current value, while the delete button always
        // asks for "on".
        button->OnClick.Add([name] { SetSwitch(name, name == "delete-all-data" || !IsOn(name)); });
        y -= 120;
    }
    overlay->_panel = panel;
    // Only the panel is switched off. The overlay component sits on the root, so Update keeps
    // watching for the key and the tap.
    panel->SetActive(false);
    overlay->Refresh();
    return overlay;
}

}  // namespace deepvein
