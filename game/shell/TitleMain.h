#pragma once
// The title scene: takes the curtain down and waits for the start button, which
// opens the mine under the curtain.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Selectable.h"

namespace deepvein {

/// The component of "TitleScene".
class TitleMain final : public dv::Component {
public:
    // --- template fields ------------------------------------------------------
    dv::Handle<dv::Button> _btnStart;

    /// The start button: the curtain, then "InGameScene" at once.
    void OnStart();
    /// The title of the running scene, if it is the title.
    static TitleMain* Current();

protected:
    void Start() override;

private:
    static dv::Routine Co_Start();
};

}  // namespace deepvein
