#pragma once
// A short squash-and-stretch of a pile when something lands on it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace deepvein {

/// Squash effect of a pile.
class OreStoregeffect : public dv::Component {
public:
    /// Plays the squash unless one is playing.
    void PlayBounceEffect();
    bool IsPlaying() const { return _isPlaying; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static dv::Routine Co_Bounce(dv::Handle<OreStoregeffect> inSelf, dv::Vector3 inScale);

    bool _isPlaying = false;
    dv::Vector3 _originalScale{1, 1, 1};
    dv::Handle<dv::SceneObject> _transform;
    dv::RoutineHandle _bounce;
};

}  // namespace deepvein
