#pragma once
// The back key (Escape in the engine's input): closes the popup on top or, with no
// popup open, asks whether to leave the game.
#include "engine/core/SingletonMono.h"

namespace deepvein {

/// Watches the back key for the whole run; not made again once destroyed.
class AndroidBackKeyManager final : public dv::OwnInstance<AndroidBackKeyManager> {
public:
    static constexpr const char* INSTANCE_NAME = "[SINGLETON] AndroidBackKeyManager";
    static constexpr bool RECREATE = false;

    /// Does nothing; callers use it to make sure the instance exists.
    void Initialize() {}
    /// The leave-the-game confirmation; its confirm button quits.
    void ShowExitPopup();
    /// Back handling is always on in this game.
    static bool IsBackbutton() { return true; }

protected:
    /// After every other per-frame work: a press this frame goes to the top popup or asks to leave.
    void LateUpdate() override;
};

}  // namespace deepvein
