#pragma once
// A button that keeps clicking while held: once at the first frame of the hold,
// then every _autoClickInterval seconds until released.
#include "game/ui/ButtonEventPlayer.h"

namespace deepvein {

/// Repeated clicks while held.
class ButtonWithAutoPress : public ButtonEventPlayer {
public:
    /// Seconds between two clicks of a hold (template).
    float _autoClickInterval = 1;

    void OnPointerDown(dv::PointerEventData& inData) override;
    void OnPointerUp(dv::PointerEventData& inData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void PerformClick();
    void ShowPressed(bool inPressed);

    float _pressDeltaTime = 0;
    bool _autoClickEnabled = false;
    bool _firstClickPerformed = false;
    bool _isInPressedState = false;
    bool _pointerUpThisFrame = false;
};

}  // namespace deepvein
