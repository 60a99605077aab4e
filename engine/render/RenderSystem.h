#pragma once
// Draws the world every frame: each enabled camera in depth order shows the
// sprites it sees in drawing order, then overlays (the interface) go on top.
// Runs in the draw stage of the frame loop.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace dv {

class Camera;
class SpriteRenderer;

/// Something drawn over the world after every camera, such as the interface.
class IRenderOverlay {
public:
    virtual ~IRenderOverlay() = default;
    /// Draws on top of the world; the clip is lifted before each overlay.
    virtual void DrawOverlay(IRenderer& inRenderer) = 0;
};

/// The engine system that draws.
class RenderSystem final : public IEngineSystem {
public:
    /// What the last frame drew.
    struct FrameStats {
        int SpritesDrawn = 0;
        int SpritesCulled = 0;
        int Cameras = 0;
    };
    /// Receives a frame read back before it was shown.
    using CaptureHandler = std::function<void(const FrameCapture&)>;

    /// Draws nowhere (the null backend) until the platform gives it a renderer.
    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The render system of the running engine, or null outside one.
    static RenderSystem* Current();
    /// Draws through a backend it does not own from the next frame; null puts back the null backend.
    void SetRenderer(IRenderer* inRenderer);

    void OnDraw() override;
    /// Draws one frame now, outside the frame loop.
    void DrawFrame();

    /// Overlays draw in ascending order after the world.
    void AddOverlay(IRenderOverlay* inOverlay, int inOrder = 0);
    /// Adds an overlay this system keeps for its own life.
    void AdoptOverlay(std::unique_ptr<IRenderOverlay> inOverlay, int inOrder = 0);
    /// Takes an overlay out; unknown ones are ignored.
    void RemoveOverlay(IRenderOverlay* inOverlay);

    /// Reads back the first frame drawn at or after a game time, before it is shown.
    /// The handler gets nothing when the backend cannot read pixels back.
    void RequestCapture(double inAtGameTime, CaptureHandler inHandler, std::function<void()> inOnUnavailable = {});
    bool CapturePending() const { return _capture.has_value(); }
    /// Around the overlays of the first frame drawn at or after a game time (the world is drawn by
    /// then): inBefore runs just before them, inAfter just after. One watch at a time.
    void RequestOverlayWatch(double inAtGameTime, std::function<void()> inBefore,
                             std::function<void()> inAfter);
    bool OverlayWatchPending() const { return _watch.has_value(); }

    IRenderer& Renderer() const { return *_renderer; }
    const FrameStats& LastFrame() const { return _stats; }

    /// How a sprite would be put on screen by a camera; false when it has nothing to draw.
    static bool MakeSpriteDraw(const SpriteRenderer& inSprite, const Camera& inCamera, SpriteDraw& outDraw);

private:
    struct OverlayEntry {
        IRenderOverlay* Overlay;
        int Order;
    };
    struct PendingCapture {
        double AtGameTime;
        CaptureHandler Handler;
        std::function<void()> OnUnavailable;
    };
    struct PendingWatch {
        double AtGameTime;
        std::function<void()> Before;
        std::function<void()> After;
    };
    void DrawCamera(const Camera& inCamera, const std::vector<SpriteRenderer*>& inSprites);

    std::unique_ptr<IRenderer> _null;
    IRenderer* _renderer;
    std::vector<OverlayEntry> _overlays;
    std::vector<std::unique_ptr<IRenderOverlay>> _ownedOverlays;
    std::optional<PendingCapture> _capture;
    std::optional<PendingWatch> _watch;
    FrameStats _stats;
};

}  // namespace dv
