#pragma once
// Private to the tween module: the engine's tween system, which steps every
// playing tween once per frame in the tweens-and-animators stage.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace dv {

class Tween;

/// The frame-loop system of the tween module; one per engine.
class TweenSystem final : public IEngineSystem {
public:
    /// The tween system of the running engine.
    static TweenSystem& Get() { return Engine::Current().SystemAs<TweenSystem>(ESystem::Tweens); }

    /// Starts stepping a tween from the next tween stage.
    void Add(const std::shared_ptr<Tween>& inTween) { _tweens.push_back(inTween); }
    /// Every tween stepped, sequences' members included until their sequence takes them.
    std::vector<std::shared_ptr<Tween>>& All() { return _tweens; }

    void OnAnimate() override;

private:
    std::vector<std::shared_ptr<Tween>> _tweens;
};

}  // namespace dv
