#pragma once
// The in-game scene's main component: fits the camera to the screen and has the
// three facility managers build the mine, shafts first (the elevator operator
// walks their list), then the elevator, then the warehouse (whose workers look
// the elevator up).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingletonMono.h"
#include "engine/routine/Routine.h"

namespace dv {
class SpriteRenderer;
}

namespace deepvein {

/// Play time of the current session.
class InGameHelper : public dv::SingletonMono<InGameHelper> {
public:
    /// A session is under way.
    bool IsPlaying = true;
    /// Whole seconds of the last finished session.
    int PlayTime = 0;

    /// Starts a session now (local time).
    void Begin();
    /// Ends the session and measures it.
    void End();

protected:
    void Awake() override;

private:
    std::int64_t _beginTime = 0;
};

/// The in-game scene's start.
class InGameMain : public dv::Component {
public:
    /// Scene sprites registered for camera culling (template).
    std::vector<dv::Handle<dv::SpriteRenderer>> _sprites;

    /// The camera size for a screen shape: 768 up to 9:16, 512 from square, linear between.
    static float CameraSizeFor(float inAspect);
    /// Sets the main camera's size for the current screen.
    static void AdjustCameraSize();
    /// Whether the mine has been built.
    bool IsBuilt() const { return _built; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    dv::Routine Co_Start();
    bool _built = false;
};

}  // namespace deepvein
