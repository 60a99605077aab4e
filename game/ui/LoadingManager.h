#pragma once
// The only way to the two loading overlays: the simple overlay that dims and blocks
// while work runs, and the scene curtain. Each is made on first use from its template.
#include <functional>

#include "engine/core/SingletonMono.h"
#include "engine/routine/Routine.h"
#include "game/ui/SceneLoading.h"
#include "game/ui/SimpleLoading.h"

namespace deepvein {

/// The loading overlays' manager.
class LoadingManager final : public dv::SingletonMono<LoadingManager> {
public:
    /// The dim of the simple overlay when a caller does not say.
    static constexpr float DEFAULT_DIMMED_ALPHA = 0.5f;

    /// Adds a hold of the simple overlay, above every open popup.
    void ShowSimple(bool inShowLoading = true, float inDimmedAlpha = DEFAULT_DIMMED_ALPHA,
                    float inTimeout = 0, std::function<void()> inTimeoutCallback = nullptr);
    /// Releases one hold, or all with inForceHide.
    void HideSimple(bool inForceHide = false);
    bool IsActiveSimple() const;

    /// Puts the curtain up, closed at once.
    void ShowScene();
    /// Opens the curtain and waits for it; ends at once when the curtain is not up.
    dv::Routine Co_HideScene();
    bool IsScene() const;
    /// The curtain's step message; ignored while the curtain is down.
    void SetMessage(const std::string& inMsg);
    /// The curtain's progress bar, 0..1; ignored while the curtain is down.
    void SetProgress(float inProgress);

    SimpleLoading* Simple() const { return _simpleLoading.Get(); }
    SceneLoading* Scene() const { return _sceneLoading.Get(); }
    /// Makes the overlays from their templates as children of the manager.
    void CreateSimpleLoading();
    void CreateScene();

private:
    dv::Handle<SimpleLoading> _simpleLoading;
    dv::Handle<SceneLoading> _sceneLoading;
};

}  // namespace deepvein
