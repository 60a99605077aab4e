#pragma once
// The debris burst of a swing at the rock; hidden between plays.
#include <memory>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace deepvein {

/// A hit's debris.
class RockHitEffect : public dv::Component {
public:
    dv::Handle<dv::ParticleSystem> _uiParticle;
    /// The debris spray, which takes its look from the last entry of _fxMaterialList.
    dv::Handle<dv::ParticleSystem> _psDebris;
    std::vector<std::shared_ptr<const dv::Sprite>> _fxMaterialList;
    float _duration = 1;

    /// Plays the burst; with a duration above 0 the effect hides itself after it. The caller owns the
    /// routine (the shaft shows the effect first and stops a running play).
    dv::Routine Co_Play(float inDuration);

protected:
    void Awake() override;

private:
    static dv::Routine Co_PlayBody(dv::Handle<RockHitEffect> inSelf, float inDuration);
};

}  // namespace deepvein
