#pragma once
// The rock face that cracks under the miners' swings: a stage every five hits,
// whole again after thirty.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace deepvein {

/// Break stages of a rock face.
class RockBreak : public dv::Component {
public:
    /// Hits a rock takes before it is whole again.
    static constexpr int HITS_PER_ROUND = 30;

    dv::Handle<dv::Animator> _animator;
    /// Hits since the rock was whole.
    int currentBreakState = 0;  // NOLINT(readability-identifier-naming): the template's own name

    /// One swing lands.
    void RockHit();
    /// Whole again.
    void ResetToIdle();
    /// The state a hit count shows.
    static std::string StateFor(int inHits);

protected:
    void Start() override;

private:
    void PlayState(const std::string& inName);
};

}  // namespace deepvein
