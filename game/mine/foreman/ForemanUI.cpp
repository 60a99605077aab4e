/*
 * Shows a facility's foreman or the offer to hire one, and passes button presses on to the
 * facility's two callbacks. UpdateUI stores the foreman, the facility type and the price row and
 * picks the face. From then on Update refreshes the status while there is a foreman, and otherwise
 * picks the hire button by the player's gold. Initialize delivers the callbacks, Start hooks the
 * buttons and OnDestroy unhooks them. The per-frame work runs only after SetActive(true).
 */
#include "game/mine/foreman/ForemanUI.h"

#include <fmt/format.h>

#include "game/common/TimeText.h"
#include "game/data/GameDataManager.h"
#include "game/locale/LocaleExtensions.h"

namespace deepvein {
namespace {

using LocaleExtensions::Locale;

// The player's gold, or none while the facade has not loaded its managers.
std::optional<BigNumber> PlayerGold() {
    GameDataManager* facade = GameDataManager::Instance();
    // No value is different from no gold: Update then leaves the buttons alone and asks again on
    // the next frame.
    if (!facade || !facade->UserManager()) return std::nullopt;
    return facade->GetCurrentGold();
}

}  // namespace

std::string ForemanUI::GetBoostTypeDescription(EForemanBoostType inType) {
    switch (inType) {
        case EForemanBoostType::WalkingSpeedBoost:
            return Locale("FOREMAN_BOOST_WALKING");
        case EForemanBoostType::LoadingSpeedBoost:
            return Locale("FOREMAN_BOOST_LOADING");
        case EForemanBoostType::MovementSpeedBoost:
            return Locale("FOREMAN_BOOST_MOVEMENT");
        case EForemanBoostType::MiningSpeedBoost:
            return Locale("FOREMAN_BOOST_MINING");
        case EForemanBoostType::LoadExpansion:
            return Locale("FOREMAN_BOOST_LOAD");
        case EForemanBoostType::CostReduction:
            return Locale("FOREMAN_BOOST_COST");
    }
    // A value outside the enumeration has no name but its number.
    return std::to_string(static_cast<int>(inType));
}

std::string ForemanUI::GetRankName(EForemanRank inRank) {
    switch (inRank) {
        case EForemanRank::Junior:
            return Locale("FOREMAN_RANK_JUNIOR");
        case EForemanRank::Senior:
            return Locale("FOREMAN_RANK_SENIOR");
        case EForemanRank::Executive:
            return Locale("FOREMAN_RANK_EXECUTIVE");
    }
    return std::to_string(static_cast<int>(inRank));
}

// The hooks capture a handle instead of this, so a press or language change that arrives after the
// panel is gone does nothing. The tokens are kept for OnDestroy.
void ForemanUI::Start() {
    dv::Handle<ForemanUI> self(this);
    if (dv::Button* activate = _btnActivate.Get())
        _activateHook = activate->OnClick.Add([self] {
            if (self && self->_onActivateCallback) self->_onActivateCallback();
        });
    // Both hire buttons share this handler. The callback is read at the press and not copied here,
    // so Initialize may run before or after Start.
    auto equip = [self] {
        if (self && self->_onEquipCallback) self->_onEquipCallback();
    };
    if (dv::Button* button = _btnEquip.Get()) _equipHook = button->OnClick.Add(equip);
    if (dv::Button* button = _btnEquipDisable.Get()) _equipDisableHook = button->OnClick.Add(equip);
    _languageWatch.emplace([self] {
        if (!self) return;
        // State and seconds may be unchanged while the words are not, so the memory is cleared to
        // force UpdateStatusInfo to write the line again.
        self->_statusShown.reset();
        self->UpdateForemanInfo();
        self->UpdateStatusInfo();
    });
}

// The buttons may already be gone when the panel is destroyed, so each handle is checked before
// its hook is removed.
void ForemanUI::OnDestroy() {
    _languageWatch.reset();
    if (dv::Button* activate = _btnActivate.Get()) activate->OnClick.Remove(_activateHook);
    if (dv::Button* button = _btnEquip.Get()) button->OnClick.Remove(_equipHook);
    if (dv::Button* button = _btnEquipDisable.Get()) button->OnClick.Remove(_equipDisableHook);
}

void ForemanUI::Initialize(std::function<void()> inOnActivate, std::function<void()> inOnEquip) {
    _onActivateCallback = std::move(inOnActivate);
    _onEquipCallback = std::move(inOnEquip);
    // Without a row no price is written and Update leaves the hire buttons alone until UpdateUI
    // brings one.
    UpdateUI(nullptr, FacilityType::None, nullptr);
}

void ForemanUI::UpdateUI(std::shared_ptr<LocalUserFacilityForeman> inForeman, FacilityType inType,
                         std::shared_ptr<const StepUnlockStatic> inData) {
    _foreman = std::move(inForeman);
    _type = inType;
    _data = std::move(inData);
    // Makes the status line be written for the incoming foreman whatever it showed before.
    _statusShown.reset();
    if (_foreman) {
        Show(_foremanPanel, true);
        Show(_noForemanPanel, false);
        UpdateForemanInfo();
        UpdateStatusInfo();
        return;
    }
    if (_data) {
        const std::string price = fmt::format("{0}", _data->GetManagerCost(_type).ToString());
        if (dv::Text* text = _txtEquip.Get()) text->Content = price;
        // Both buttons get the price, since Update may swap them at any change of gold.
        if (dv::Text* text = _txtEquipDisable.Get()) text->Content = price;
    }
    Show(_noForemanPanel, true);
    Show(_foremanPanel, false);
}

void ForemanUI::UpdateForemanInfo() {
    if (!_foreman) return;
    if (dv::Text* rank = _txtRank.Get()) rank->Content = GetRankName(_foreman->Rank);
    if (dv::Text* boost = _txtBoostType.Get()) boost->Content = GetBoostTypeDescription(_foreman->BoostType);
}

// The activate button and the gauge are set on each call, which Update makes every frame. The text
// is rebuilt only when the state or the shown second differs from the last time.
void ForemanUI::UpdateStatusInfo() {
    if (!_foreman) return;
    if (dv::Button* activate = _btnActivate.Get()) activate->Interactable = _foreman->CanActivate();
    SimpleGauge* gauge = _gauge.Get();
    enum State { ACTIVE, COOLDOWN, READY };
    State state = READY;
    float remaining = 0;
    if (_foreman->IsActive()) {
        state = ACTIVE;
        remaining = _foreman->GetRemainingDuration();
        // Given the time left, not the time spent: 30 s left of 120 s is a quarter, and the gauge
        // runs down as the boost does.
        if (gauge) gauge->UpdateProgress(remaining, _foreman->EffectDuration());
    } else if (_foreman->IsOnCooldown()) {
        state = COOLDOWN;
        remaining = _foreman->GetRemainingCooldown();
        if (gauge) gauge->UpdateProgress(remaining, _foreman->Cooldown());
    } else if (gauge) {
        gauge->UpdateProgress(0, 0);  // a total of 0 leaves the fill as it was
    }
    // The state belongs to the key, since 5 s of boost and 5 s of cooldown need different words.
    // READY has the fixed value 0, so its line is written once.
    const std::pair<int, long long> shown{state, state == READY ? 0 : TimeText::ShownSeconds(remaining)};
    if (_statusShown == shown) return;
    _statusShown = shown;
    std::string status;
    if (state == ACTIVE)
        status = Locale("FOREMAN_ACTIVE", {TimeText::Remaining(remaining)});
    else if (state == COOLDOWN)
        status = Locale("FOREMAN_COOLDOWN", {TimeText::Remaining(remaining)});
    else
        status = Locale("FOREMAN_READY");
    if (dv::Text* text = _txtStatus.Get()) text->Content = status;
}

// Stops or resumes Update alone: the panel stays as visible as it was, and UpdateUI still works.
void ForemanUI::SetActive(bool inActive) {
    _isActive = inActive;
}

void ForemanUI::Update() {
    if (!_isActive) return;
    if (_foreman) {
        UpdateStatusInfo();
        ShowOwner(_btnEquip, false);
        ShowOwner(_btnEquipDisable, false);
        return;
    }
    if (!_data) return;
    const std::optional<BigNumber> gold = PlayerGold();
    // Skips the comparison with the cost while the gold is unchanged. _prevGold starts at -1, so a
    // first balance of 0 still counts as a change.
    if (!gold || *gold == _prevGold) return;
    _prevGold = *gold;
    // Gold equal to the cost is enough: 100 against a cost of 100 shows the green button.
    const bool canPay = *gold >= _data->GetManagerCost(_type);
    ShowOwner(_btnEquip, canPay);
    ShowOwner(_btnEquipDisable, !canPay);
}

void ForemanUI::Show(const dv::Handle<dv::SceneObject>& inObject, bool inVisible) {
    if (dv::SceneObject* object = inObject.Get()) object->SetActive(inVisible);
}

}  // namespace deepvein
