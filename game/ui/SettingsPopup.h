#pragma once
// The settings screen, a popup from the mine's gear button: music and effects
// volume in steps of a tenth, vibration on or off, and the language among the
// four the texts are written in. Every change applies and is kept at once.
// A question mark opens how to play.
#include <array>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/Popup.h"

namespace deepvein {

/// The settings popup.
class SettingsPopup final : public Popup {
public:
    /// Where the popup's template lives.
    static constexpr const char* BUNDLE_PATH = "Popups/SettingsPopup";
    /// A volume button's step.
    static constexpr float VOLUME_STEP = 0.1f;

    // --- template fields ------------------------------------------------------
    dv::Handle<dv::Text> _txtTitle;
    dv::Handle<dv::Text> _txtMusic, _txtMusicValue, _txtEffects, _txtEffectsValue;
    dv::Handle<dv::Button> _btnMusicDown, _btnMusicUp, _btnEffectsDown, _btnEffectsUp;
    dv::Handle<dv::Text> _txtVibration, _txtVibrationValue;
    dv::Handle<dv::Button> _btnVibration;
    dv::Handle<dv::Text> _txtLanguage;
    /// One button per language of PlayerSettings::Languages, in that order, with its caption and mark.
    std::vector<dv::Handle<dv::Button>> _btnLanguages;
    std::vector<dv::Handle<dv::Text>> _txtLanguages;
    std::vector<dv::Handle<dv::Image>> _imgLanguageMarks;
    dv::Handle<dv::Button> _btnClose;
    /// Opens how to play over the settings.
    dv::Handle<dv::Button> _btnHelp;

    /// Shows the settings over whatever is open.
    static void Show();
    /// Rewrites every text and mark from the player record, in its language.
    void Refresh();
    /// Registers the template.
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void StepVolume(const char* inName, float inStep);
};

}  // namespace deepvein
