#pragma once
// The start scene's component: facade, start animation, ordered initialisation and
// the login check, which opens the lobby (stored token) or the title.
#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/common/WaitForSignal.h"
#include "game/ui/ProjectDevEditor.h"

namespace deepvein {

/// The start sequence of "AppStartScene".
class AppStartMain final : public dv::Component {
public:
    /// The start animation's state.
    static constexpr const char* START_ANIMATION = "Ani_AppStart_Start";

    // --- template fields ------------------------------------------------------
    /// The start screen's animator; absent means no animation (one frame).
    dv::Handle<dv::Animator> _animator;
    /// The in-game log viewer's object; destroyed in PROD builds.
    dv::Handle<dv::SceneObject> _reporter;
    /// The developer overlay, when the build has one.
    dv::Handle<ProjectDevEditor> _projectDevEditor;
    /// Skips the animation (a direct scene start runs the initialisation only).
    bool _skipAnimation = false;
    /// Where the sequence goes after the initialisation; empty: the login check decides.
    std::string _nextScene;

    /// Seconds a state of the animator lasts: a remembered length, the controller's clip of that
    /// name (remembered), else the state playing on layer 0; 0 without an animator.
    float GetAnimatorLength(dv::Animator* inAnimator, const std::string& inName);
    /// The sequence has ended in a failure that stops the start (the static data could not be used).
    bool Failed() const { return _failed; }

protected:
    void Start() override;

private:
    static dv::Routine Co_Start(dv::Handle<AppStartMain> inSelf);
    static dv::Routine Co_PlayAnimator(dv::Handle<AppStartMain> inSelf, std::string inName);
    static dv::Routine Co_CheckLogin();

    std::map<std::string, float> _animationLengths;
    WaitForSignal _flag;
    bool _failed = false;
};

}  // namespace deepvein
