#pragma once
// The foreman panel beside every facility: the hire offer with its price while
// the facility has no foreman, else the foreman's rank, boost and status line
// with its gauge, and the activate button. Hiring and activating are the
// facility's own work, handed in as two callbacks.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/common/BigNumber.h"
#include "game/locale/LocaleExtensions.h"
#include "game/records/FacilityType.h"
#include "game/records/LocalUserFacilityForeman.h"
#include "game/statics/StaticRows.h"
#include "game/ui/SimpleGauge.h"

namespace deepvein {

/// A facility's foreman panel.
class ForemanUI : public dv::Component {
public:
    /// The text of a boost kind as the panel shows it, in the player's language; an unknown value gives its
    /// number's name.
    static std::string GetBoostTypeDescription(EForemanBoostType inType);
    /// The name of a rank in the player's language ("Junior", "Senior" or "Executive" in English).
    static std::string GetRankName(EForemanRank inRank);

    // Template.
    dv::Handle<dv::Button> _btnEquip;
    dv::Handle<dv::Text> _txtEquip;
    /// The greyed hire button; pressing it also hires, which then shows the not-enough-gold toast.
    dv::Handle<dv::Button> _btnEquipDisable;
    dv::Handle<dv::Text> _txtEquipDisable;
    dv::Handle<dv::Button> _btnActivate;
    dv::Handle<dv::SceneObject> _noForemanPanel;
    dv::Handle<dv::SceneObject> _foremanPanel;
    dv::Handle<dv::Text> _txtStatus;
    dv::Handle<dv::Text> _txtBoostType;
    dv::Handle<dv::Text> _txtRank;
    dv::Handle<SimpleGauge> _gauge;

    /// Keeps the facility's activate and hire operations, then shows the empty panel.
    void Initialize(std::function<void()> inOnActivate, std::function<void()> inOnEquip);
    /// Shows the foreman (or the hire offer at the row's price when there is none).
    void UpdateUI(std::shared_ptr<LocalUserFacilityForeman> inForeman, FacilityType inType,
                  std::shared_ptr<const StepUnlockStatic> inData);
    /// Rank and boost texts.
    void UpdateForemanInfo();
    /// The activate button, the status line and the gauge.
    void UpdateStatusInfo();
    /// Turns the per-frame work on or off (off for a closed shaft).
    void SetActive(bool inActive);
    bool IsPanelActive() const { return _isActive; }

protected:
    /// Hooks the buttons (after the template has set them).
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    static void Show(const dv::Handle<dv::SceneObject>& inObject, bool inVisible);
    template <class T>
    static void ShowOwner(const dv::Handle<T>& inComponent, bool inVisible) {
        if (T* c = inComponent.Get()) c->Owner()->SetActive(inVisible);
    }

    std::shared_ptr<LocalUserFacilityForeman> _foreman;
    FacilityType _type = FacilityType::None;
    std::shared_ptr<const StepUnlockStatic> _data;
    std::function<void()> _onActivateCallback;
    std::function<void()> _onEquipCallback;
    BigNumber _prevGold = BigNumber(-1);
    /// What the status line was last written from: the foreman's state and the whole seconds it
    /// shows. Every frame asks, the words change once a second; none after a language change.
    std::optional<std::pair<int, long long>> _statusShown;
    bool _isActive = false;
    dv::EventToken _activateHook = 0;
    std::optional<LocaleExtensions::LanguageWatch> _languageWatch;
    dv::EventToken _equipHook = 0;
    dv::EventToken _equipDisableHook = 0;
};

}  // namespace deepvein
