/*
 * Builds the settings window in code and ties its buttons to the player's stored settings. The
 * builder leaves most texts empty; Start connects the clicks and Refresh fills in texts and
 * colours. Each change follows one path: the handler writes to PlayerSettings, then Refresh reads
 * everything back, so the popup keeps no copy of the values. The language buttons, captions and
 * marks are matched to PlayerSettings::Languages by index, so their order must agree.
 */
#include "game/ui/SettingsPopup.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "game/assets/Art.h"
#include "game/locale/LocaleExtensions.h"
#include "game/ui/HowToPlayPopup.h"
#include "game/ui/PlayerSettings.h"
#include "game/ui/PopupArt.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupTemplates.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;
using UiTemplates::Centered;
using UiTemplates::LabelAt;
using UiTemplates::Picture;

const Color CREAM = PopupArt::CREAM_INK;
const Color GOLD = PopupArt::GOLD_INK;
const Color DARK = Color::FromBytes(40, 26, 16);  // captions on the light buttons
const Color CHOSEN = PopupArt::GOLD_INK;
const Color UNCHOSEN = Color::FromBytes(120, 96, 74);

// Makes a click button whose caption is inset by 16 across and 12 down, so an 80 x 72 button
// leaves 64 x 60 for text, which may shrink from 34 to 20 to fit. Pass outCaption when the caption
// has to be rewritten later.
dv::Button* SmallButton(SceneObject* inParent, const std::string& inName, Vector2 inAt, Vector2 inSize,
                        const std::string& inCaption, dv::Handle<dv::Text>* outCaption = nullptr) {
    auto* button = UiTemplates::ClickButton(Centered(inName, inParent, inAt, inSize), Art::Button());
    dv::Text* caption =
        LabelAt(button->Owner(), "Text", inCaption, {0, 2}, {inSize.X - 16, inSize.Y - 12}, 34, DARK);
    caption->BestFit = true;
    caption->MinFontSize = 20;
    if (outCaption) *outCaption = caption;
    return button;
}

dv::Text* RowLabel(SceneObject* inWindow, const std::string& inName, float inY) {
    dv::Text* label = LabelAt(inWindow, inName, "", {-150, inY}, {240, 60}, 34, CREAM, dv::ETextAlign::Left);
    label->BestFit = true;
    label->MinFontSize = 20;
    return label;
}

SceneObject* BuildSettingsPopup(SceneObject* inParent) {
    SceneObject* window = PopupTemplates::PopupFrame("SettingsPopup", inParent, {620, 820});
    // PopupFrame returns the window, but the component belongs on the root, which is its
    // grandparent and is also what the template must return.
    SceneObject* root = window->Parent()->Parent();
    auto* popup = root->AddComponent<SettingsPopup>();
    popup->_txtTitle = LabelAt(window, "Title", "", {0, 340}, {440, 80}, 48, GOLD);
    popup->_txtTitle->BestFit = true;
    popup->_txtTitle->MinFontSize = 28;
    popup->_btnClose = PopupTemplates::CloseButton(window, {250, 340});
    // How to play, from the settings too: a question mark facing the close button.
    popup->_btnHelp = SmallButton(window, "BtnHelp", {-250, 340}, {84, 84}, "?");

    // Two volume rows: name, down, value, up.
    const float musicY = 220, effectsY = 110;
    popup->_txtMusic = RowLabel(window, "Music", musicY);
    // The down button spans 20 to 100 and the up button 220 to 300, leaving 120 units between them
    // for the 110-wide value.
    popup->_btnMusicDown = SmallButton(window, "BtnMusicDown", {60, musicY}, {80, 72}, "-");
    popup->_txtMusicValue = LabelAt(window, "MusicValue", "", {160, musicY}, {110, 60}, 34, CREAM);
    popup->_btnMusicUp = SmallButton(window, "BtnMusicUp", {260, musicY}, {80, 72}, "+");
    popup->_txtEffects = RowLabel(window, "Effects", effectsY);
    popup->_btnEffectsDown = SmallButton(window, "BtnEffectsDown", {60, effectsY}, {80, 72}, "-");
    popup->_txtEffectsValue = LabelAt(window, "EffectsValue", "", {160, effectsY}, {110, 60}, 34, CREAM);
    popup->_btnEffectsUp = SmallButton(window, "BtnEffectsUp", {260, effectsY}, {80, 72}, "+");
    popup->_txtVibration = RowLabel(window, "Vibration", 0);
    // At 280 wide around 160, it spans 20 to 300, flush with the outer edges of the volume buttons
    // above.
    popup->_btnVibration =
        SmallButton(window, "BtnVibration", {160, 0}, {280, 72}, "", &popup->_txtVibrationValue);

    // The languages, two by two, each in its own script; the chosen one is marked.
    popup->_txtLanguage = LabelAt(window, "Language", "", {0, -100}, {540, 60}, 34, CREAM);
    popup->_txtLanguage->BestFit = true;
    const auto& codes = PlayerSettings::Languages();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Indexes 0 to 3 fill two columns and two rows: 0 is (-135, -190), 1 is (135, -190), 2 is
        // (-135, -290), 3 is (135, -290). Index 4 would land on 2, so a longer language list needs
        // another row here.
        const Vector2 at{i % 2 == 0 ? -135.f : 135.f, i < 2 ? -190.f : -290.f};
        // The mark is 12 units larger than its button each way, which leaves a 6-unit border of
        // colour around it. It is made first so that the button lies over it.
        auto* mark = Centered("Mark_" + codes[i], window, at, {262, 88});
        popup->_imgLanguageMarks.emplace_back(Picture(mark, nullptr, UNCHOSEN));
        // The mark is only decoration and must not take clicks.
        popup->_imgLanguageMarks.back()->RaycastTarget = false;
        dv::Handle<dv::Text> caption;
        popup->_btnLanguages.emplace_back(
            SmallButton(window, "BtnLanguage_" + codes[i], at, {250, 76}, "", &caption));
        // Added in every pass, as the button and mark are, to keep the three lists aligned.
        popup->_txtLanguages.push_back(caption);
    }
    return root;
}
}  // namespace

void SettingsPopup::RegisterTemplate() {
    dv::Templates::Register(BUNDLE_PATH, BuildSettingsPopup);
}

void SettingsPopup::Show() {
    if (PopupManager* manager = PopupManager::Instance())
        manager->Show<SettingsPopup>(
            [](SettingsPopup* inPopup) {
                // Rewrites the texts on each showing, since the settings may have changed since
                // Start ran; the popup handed over can be null.
                if (inPopup) inPopup->Refresh();
            },
            nullptr, nullptr, false);
}

void SettingsPopup::StepVolume(const char* inName, float inStep) {
    // Stays 0 when the stored text is not a number, so a step up from there gives 0.1.
    float now = 0;
    std::sscanf(PlayerSettings::Get(inName).c_str(), "%f", &now);
    // Rounding to a tenth keeps float error from building up over many presses: 0.7 plus 0.1 is
    // stored as "0.8". The clamp makes a step up from 1, or down from 0, change nothing.
    const float next = std::clamp(std::round((now + inStep) * 10) / 10, 0.f, 1.f);
    char text[16];
    std::snprintf(text, sizeof text, "%g", next);
    PlayerSettings::Set(inName, text);
    Refresh();
}

void SettingsPopup::Start() {
    dv::Handle<SettingsPopup> self(this);
    // Connects one button to an action. The listener holds a handle instead of a raw pointer, so a
    // click after the popup is gone does nothing; a button that is not set is skipped.
    auto on = [self](dv::Handle<dv::Button>& inButton, std::function<void(SettingsPopup&)> inAction) {
        if (dv::Button* b = inButton.Get())
            b->OnClick.Add([self, inAction] {
                if (self) inAction(*self);
            });
    };
    on(_btnMusicDown, [](SettingsPopup& p) { p.StepVolume(PlayerSettings::MUSIC, -VOLUME_STEP); });
    on(_btnMusicUp, [](SettingsPopup& p) { p.StepVolume(PlayerSettings::MUSIC, VOLUME_STEP); });
    on(_btnEffectsDown, [](SettingsPopup& p) { p.StepVolume(PlayerSettings::EFFECTS, -VOLUME_STEP); });
    on(_btnEffectsUp, [](SettingsPopup& p) { p.StepVolume(PlayerSettings::EFFECTS, VOLUME_STEP); });
    on(_btnVibration, [](SettingsPopup& p) {
        // Anything other than "on" counts as off, so the first press on an unknown value turns
        // vibration on.
        PlayerSettings::Set(PlayerSettings::VIBRATION,
                            PlayerSettings::Get(PlayerSettings::VIBRATION) == "on" ? "off" : "on");
        p.Refresh();
    });
    const auto& codes = PlayerSettings::Languages();
    for (std::size_t i = 0; i < _btnLanguages.size() && i < codes.size(); ++i) {
        // Copied so that the listener owns its code and does not depend on the list staying alive
        // or unchanged.
        const std::string code = codes[i];
        on(_btnLanguages[i], [code](SettingsPopup& p) {
            PlayerSettings::Set(PlayerSettings::LANGUAGE, code);
            // Redraws the whole popup, because a new language changes every label as well as the
            // marks.
            p.Refresh();
        });
    }
    on(_btnClose, [](SettingsPopup& p) { p.Exit(); });
    on(_btnHelp, [](SettingsPopup&) { HowToPlayPopup::Show(); });
    // The template's labels start out empty, so they are filled once here.
    Refresh();
}

void SettingsPopup::Refresh() {
    using LocaleExtensions::Locale;
    auto set = [](dv::Handle<dv::Text>& inLabel, const std::string& inText) {
        if (dv::Text* t = inLabel.Get()) t->Content = inText;
    };
    auto percent = [](const char* inName) {
        float v = 0;
        // A failed parse leaves v at 0, shown as "0%". Rounding, not truncating, keeps a value
        // just under a whole percent from reading one too low.
        std::sscanf(PlayerSettings::Get(inName).c_str(), "%f", &v);
        return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
    };
    set(_txtTitle, Locale("SETTINGS_TITLE"));
    set(_txtMusic, Locale("SETTINGS_MUSIC"));
    set(_txtEffects, Locale("SETTINGS_EFFECTS"));
    set(_txtVibration, Locale("SETTINGS_VIBRATION"));
    set(_txtLanguage, Locale("SETTINGS_LANGUAGE"));
    set(_txtMusicValue, percent(PlayerSettings::MUSIC));
    set(_txtEffectsValue, percent(PlayerSettings::EFFECTS));
    set(_txtVibrationValue,
        Locale(PlayerSettings::Get(PlayerSettings::VIBRATION) == "on" ? "SETTINGS_ON" : "SETTINGS_OFF"));
    const auto& codes = PlayerSettings::Languages();
    const std::string chosen = PlayerSettings::Get(PlayerSettings::LANGUAGE);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        std::string upper = codes[i];
        // The cast to unsigned char is required: toupper is undefined for negative char values.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The text key is built from the code, so "en" would look up "LANGUAGE_EN"; each language
        // in the list needs such a key.
        if (i < _txtLanguages.size()) set(_txtLanguages[i], Locale("LANGUAGE_" + upper));
        if (i < _imgLanguageMarks.size())
            if (dv::Image* mark = _imgLanguageMarks[i].Get())
                mark->Tint = codes[i] == chosen ? CHOSEN : UNCHOSEN;
    }
}

}  // namespace deepvein
