/*
 * Turns cameras, visible sprites and overlays into calls on one renderer, a frame at a time.
 * OnDraw decides whether a frame is needed and DrawFrame runs it: set the screen size, clear, draw
 * the sprites for each enabled camera, draw the overlays in order, serve a due capture, end the
 * frame. DrawCamera culls, and MakeDraw computes a sprite's pixel rectangle, which MakeSpriteDraw
 * also offers to outside callers. Watch and capture requests wait in single slots that a due frame
 * empties.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace dv {
namespace {
// What a camera's projection needs, read once per drawing rather than once per sprite. The
// orthographic projection is the one of Camera::WorldToScreenPoint, step for step.
struct CameraView {
    // The view must not outlive the camera, which Source refers to. Size 5 on a screen 960 pixels
    // high gives 96 pixels per unit.
    explicit CameraView(const Camera& inCamera)
        : Source(inCamera),
          Position(inCamera.Owner()->Position()),
          Width(static_cast<float>(Screen::Width())),
          Height(static_cast<float>(Screen::Height())),
          HalfHeight(inCamera.OrthographicSize),
          HalfWidth(inCamera.OrthographicSize * Screen::Aspect()),
          PixelsPerUnit(1.f / inCamera.UnitsPerPixel()) {}
    Vector3 ToScreen(Vector3 inWorld) const {
        // In perspective the visible half height grows with each point's depth, so the stored
        // HalfHeight and HalfWidth do not apply.
        if (!Source.Orthographic) return Source.WorldToScreenPoint(inWorld);
        const Vector3 rel = inWorld - Position;
        return {(rel.X / HalfWidth * 0.5f + 0.5f) * Width, (rel.Y / HalfHeight * 0.5f + 0.5f) * Height,
                rel.Z};
    }
    const Camera& Source;
    Vector3 Position;
    float Width, Height, HalfHeight, HalfWidth, PixelsPerUnit;
};

bool MakeDraw(const SpriteRenderer& inSprite, const CameraView& inView, SpriteDraw& outDraw) {
    Vector2 size, pivot;
    inSprite.LocalBox(size, pivot);
    const SpriteRenderer::Placement& placed = inSprite.WorldPlacement();
    const Vector3 scale = placed.Scale;
    const float w = std::fabs(size.X * scale.X) * inView.PixelsPerUnit;
    const float h = std::fabs(size.Y * scale.Y) * inView.PixelsPerUnit;
    // Zero size or scale leaves nothing to draw. The sign of the scale was dropped above and comes
    // back as a flip below.
    if (w <= 0 || h <= 0) return false;
    const Vector3 at = inView.ToScreen(placed.Position);
    outDraw = {};
    outDraw.FlipX = scale.X < 0;
    outDraw.FlipY = scale.Y < 0;
    // A mirrored picture keeps its pivot on the same spot, so the box grows the other way.
    const float px = outDraw.FlipX ? 1 - pivot.X : pivot.X;
    const float py = outDraw.FlipY ? 1 - pivot.Y : pivot.Y;
    // With the pivot at pixel 200, a width of 100 and pivot.X 0.25, the box starts at 175;
    // mirrored, px is 0.75 and it starts at 125.
    outDraw.Target = {at.X - px * w, at.Y - py * h, w, h};
    outDraw.Pivot = {at.X, at.Y};
    outDraw.Rotation = placed.Rotation;
    outDraw.Tint = inSprite.Tint;
    outDraw.Memo = inSprite.Memo();
    if (inSprite.Image) {
        outDraw.Image = inSprite.Image->Image.get();
        outDraw.Source = inSprite.Image->Region;
    }
    return true;
}
}  // namespace

RenderSystem::RenderSystem() : _null(std::make_unique<NullRenderer>()), _renderer(_null.get()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->SystemAs<RenderSystem>(ESystem::Draw) : nullptr;
}

void RenderSystem::SetRenderer(IRenderer* inRenderer) {
    _renderer = inRenderer ? inRenderer : _null.get();
}

void RenderSystem::AdoptOverlay(std::unique_ptr<IRenderOverlay> inOverlay, int inOrder) {
    AddOverlay(inOverlay.get(), inOrder);
    _ownedOverlays.push_back(std::move(inOverlay));
}

void RenderSystem::AddOverlay(IRenderOverlay* inOverlay, int inOrder) {
    // Taking it out first makes a second add a move to the new order rather than a double entry.
    RemoveOverlay(inOverlay);
    // upper_bound goes past entries of equal order, so among equals the one added later draws on
    // top.
    auto it = std::upper_bound(_overlays.begin(), _overlays.end(), inOrder,
                               [](int order, const OverlayEntry& e) { return order < e.Order; });
    _overlays.insert(it, {inOverlay, inOrder});
}

void RenderSystem::RemoveOverlay(IRenderOverlay* inOverlay) {
    // An adopted overlay stays in _ownedOverlays, so removal stops its drawing without destroying
    // it.
    std::erase_if(_overlays, [inOverlay](const OverlayEntry& e) { return e.Overlay == inOverlay; });
}

void RenderSystem::RequestCapture(double inAtGameTime, CaptureHandler inHandler,
                                  std::function<void()> inOnUnavailable) {
    // A newer request replaces a pending one, whose callbacks then never run.
    _capture = PendingCapture{inAtGameTime, std::move(inHandler), std::move(inOnUnavailable)};
}

void RenderSystem::RequestOverlayWatch(double inAtGameTime, std::function<void()> inBefore,
                                       std::function<void()> inAfter) {
    _watch = PendingWatch{inAtGameTime, std::move(inBefore), std::move(inAfter)};
}

// A request pending for a later time also keeps unwatched frames drawing until it is served.
void RenderSystem::OnDraw() {
    // A frame no one looks at is not drawn, unless a picture or an inspection of it is due.
    if (!Screen::Watched() && !_capture && !_watch) return;
    DrawFrame();
}

bool RenderSystem::MakeSpriteDraw(const SpriteRenderer& inSprite, const Camera& inCamera,
                                  SpriteDraw& outDraw) {
    return MakeDraw(inSprite, CameraView(inCamera), outDraw);
}

void RenderSystem::DrawCamera(const Camera& inCamera, const std::vector<SpriteRenderer*>& inSprites) {
    const Rect view = inCamera.ViewRect();
    const CameraView projection(inCamera);
    for (const SpriteRenderer* sprite : inSprites) {
        if (sprite->Tint.A <= 0 || !sprite->WorldBounds().Overlaps(view)) {
            ++_stats.SpritesCulled;
            continue;
        }
        SpriteDraw draw;
        // A sprite of zero size counts as neither drawn nor culled.
        if (!MakeDraw(*sprite, projection, draw)) continue;
        if (draw.Image) {
            _renderer->DrawSprite(draw);
        } else if (draw.Rotation == 0) {
            _renderer->FillRect(draw.Target, draw.Tint);
        } else {
            // A turned plain box: draw it as an image of one white pixel, which rotates.
            static const auto white = [] {
                auto t = std::make_shared<Texture>(1, 1, "white");
                t->Fill(Color::White());
                return t;
            }();
            draw.Image = white.get();
            draw.Source = {0, 0, 1, 1};
            _renderer->DrawSprite(draw);
        }
        ++_stats.SpritesDrawn;
    }
}

void RenderSystem::DrawFrame() {
    const Vector2 size = _renderer->OutputSize();
    // Comes before any camera work, since projections and view rectangles take their aspect and
    // size from Screen.
    Screen::SetSize(static_cast<int>(size.X), static_cast<int>(size.Y));
    _stats = {};
    const std::vector<Camera*> cameras = Camera::AllEnabled();
    _stats.Cameras = static_cast<int>(cameras.size());
    // Black when no camera is enabled; otherwise the lowest camera decides, and nullopt asks for
    // no clear.
    std::optional<Color> clear = Color::Black();
    if (!cameras.empty())
        clear =
            cameras.front()->ClearBackground ? std::optional(cameras.front()->BackgroundColor) : std::nullopt;
    _renderer->BeginFrame(clear);
    if (!cameras.empty()) {
        const std::vector<SpriteRenderer*>& sprites = SpriteRenderer::Visible();
        for (const Camera* camera : cameras) DrawCamera(*camera, sprites);
    }
    std::optional<PendingWatch> watch;
    // The tolerance lets a clock that rounding left just short count as due: 2.9999999999 meets a
    // request for 3.
    if (_watch && Engine::CurrentOrNull() && Time::GameTime() + 1e-9 >= _watch->AtGameTime) {
        watch = std::move(_watch);
        // A moved-from optional still holds a value, so it needs the reset. Emptying the slot
        // before the callback lets Before request another watch for a later frame.
        _watch.reset();
        if (watch->Before) watch->Before();
    }
    // By index, no copy: an overlay may add or remove overlays while it draws.
    for (std::size_t i = 0; i < _overlays.size(); ++i) {
        _renderer->SetClip(std::nullopt);
        _overlays[i].Overlay->DrawOverlay(*_renderer);
    }
    _renderer->SetClip(std::nullopt);
    if (watch && watch->After) watch->After();
    // Placed after the overlays so the picture includes them, and before EndFrame, which shows the
    // frame.
    if (_capture && Engine::CurrentOrNull() && Time::GameTime() + 1e-9 >= _capture->AtGameTime) {
        PendingCapture capture = std::move(*_capture);
        _capture.reset();
        if (auto frame = _renderer->Capture())
            capture.Handler(*frame);
        else if (capture.OnUnavailable)
            capture.OnUnavailable();
    }
    _renderer->EndFrame();
}

}  // namespace dv
