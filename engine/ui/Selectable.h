#pragma once
// Controls: buttons, toggles and toggle groups. A control reacts only while it
// and every interaction group above it are interactable; with a colour-tint
// transition its target graphic shows normal, pressed and disabled states.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace dv {

/// How a control shows its state.
enum class ETransition : std::uint8_t { None, ColorTint };

/// The tints of a colour-tint transition.
struct ColorBlock {
    Color Normal = Color::White();
    Color Pressed = Color::FromBytes(200, 200, 200);
    Color Disabled = Color::FromBytes(200, 200, 200, 128);
};

/// Base of the controls.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable = true;
    ETransition Transition = ETransition::ColorTint;
    ColorBlock Colors;
    /// The graphic that shows the state; the one on the same object when not set.
    Handle<Graphic> TargetGraphic;

    /// Interactable itself and allowed by every group above.
    bool IsInteractable() const;
    /// Held down by the pointer right now.
    bool IsPressed() const { return _pressed && IsInteractable(); }

    void OnPointerDown(PointerEventData& inData) override;
    void OnPointerUp(PointerEventData& inData) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyState();

private:
    bool _pressed = false;
};

/// Raises OnClick when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;
    void OnPointerClick(PointerEventData& inData) override;
};

class ToggleGroup;

/// An on/off switch; in a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;
    /// Shown while the toggle is on.
    Handle<Graphic> Checkmark;
    /// Raised with the new value whenever it changes.
    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    /// Sets the value; with inNotify the change event is raised.
    void SetIsOn(bool inOn, bool inNotify = true);
    ToggleGroup* Group() const { return _group.Get(); }
    /// Joins a group (null: leaves it).
    void SetGroup(ToggleGroup* inGroup);

    void OnPointerClick(PointerEventData& inData) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ShowCheckmark();
    bool _isOn = false;
    Handle<ToggleGroup> _group;
};

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    /// Whether clicking the toggle that is on may turn it off.
    bool AllowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    /// Turns every other member off (no event for those already off).
    void NotifyToggleOn(Toggle& inToggle);

private:
    friend class Toggle;
    std::vector<Handle<Toggle>> _toggles;
};

}  // namespace dv
