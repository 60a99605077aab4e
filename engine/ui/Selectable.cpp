/*
 * Keeps the pressed and on/off state of controls and shows it through their graphics. Pointer
 * events change the state, and LateUpdate applies it again every frame. A toggle and its group
 * refer to each other through handles: the toggle adds and removes itself, and tells the group
 * when it turns on so the others are turned off.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace dv {

bool Selectable::IsInteractable() const {
    return Interactable && Owner() && CanvasGroup::AllowsInteraction(*Owner());
}

void Selectable::Awake() {
    // A graphic that is already wired is kept.
    if (!TargetGraphic) TargetGraphic = Owner()->GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Cleared so that a release missed while disabled cannot leave the control pressed.
    _pressed = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& /*inData*/) {
    _pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& /*inData*/) {
    _pressed = false;
    ApplyState();
}

// Interactable, the colours and the groups above can change without a call to this class, so the
// tint is refreshed here.
void Selectable::LateUpdate() { ApplyState(); }

void Selectable::ApplyState() {
    Graphic* g = TargetGraphic.Get();
    if (!g) return;
    if (Transition == ETransition::None) return g->SetStateTint(Color::White());
    g->SetStateTint(!IsInteractable() ? Colors.Disabled : IsPressed() ? Colors.Pressed : Colors.Normal);
}

void Button::OnPointerClick(PointerEventData& /*inData*/) {
    if (IsInteractable()) OnClick.Raise();
}

// Also clears out entries whose toggle is gone.
Toggle::~Toggle() {
    if (ToggleGroup* g = _group.Get()) std::erase_if(g->_toggles, [this](const Handle<Toggle>& t) { return t.Get() == this || !t; });
}

void Toggle::OnEnable() { ShowCheckmark(); }

// The checkmark may be wired after the toggle was made, so it is brought in line every frame.
void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = Checkmark.Get(); mark && mark->Enabled() != _isOn) mark->SetEnabled(_isOn);
}

void Toggle::SetIsOn(bool inOn, bool inNotify) {
    // Unchanged values stop here, with no event.
    if (_isOn == inOn) return;
    _isOn = inOn;
    ShowCheckmark();
    // The group turns the others off first, so their events come before this toggle's own. With
    // inNotify false only this toggle is silent; the others still raise theirs.
    if (_isOn)
        if (ToggleGroup* g = _group.Get()) g->NotifyToggleOn(*this);
    if (inNotify) OnValueChanged.Raise(_isOn);
}

void Toggle::SetGroup(ToggleGroup* inGroup) {
    // Leaving first means that joining the same group again does not list the toggle twice.
    if (ToggleGroup* old = _group.Get()) std::erase_if(old->_toggles, [this](const Handle<Toggle>& t) { return t.Get() == this || !t; });
    _group = inGroup;
    if (!inGroup) return;
    inGroup->_toggles.emplace_back(this);
    // A toggle that joins while on wins over the one already on.
    if (_isOn) inGroup->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(PointerEventData& /*inData*/) {
    if (!IsInteractable()) return;
    ToggleGroup* g = _group.Get();
    // The last toggle on in a group that may not be empty stays on.
    if (_isOn && g && !g->AllowSwitchOff) return;
    SetIsOn(!_isOn);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : _toggles)
        if (Toggle* t = h.Get(); t && t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& inToggle) {
    // Works on a copy, because the events raised by SetIsOn may lead a listener to change the
    // group's list.
    for (auto& h : std::vector<Handle<Toggle>>(_toggles))
        if (Toggle* t = h.Get(); t && t != &inToggle) t->SetIsOn(false);
}

}  // namespace dv
