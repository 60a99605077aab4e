#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Graphic.h"

namespace dv {
namespace {

struct WalkState {
    Rect Local;
    UiSpace Space;
    float Alpha = 1;
    bool TakesPointer = true;
    std::optional<Rect> Clip;
};

// Depth-first like drawing: an object's graphics, then its children. Each object's
// rectangle is worked out once from its parent's, not again for every question asked.
void PlaceTree(const SceneObject& inObject, WalkState inState,
               std::vector<Canvas::PlacedGraphic>& outGraphics) {
    if (!inObject.ActiveSelf() || inObject.IsDestroying()) return;
    RectTransform* rect = nullptr;
    bool masks = false;
    std::size_t firstGraphic = outGraphics.size();
    for (auto& c : inObject.Components()) {
        Component* component = c.get();
        if (component->IsDestroying()) continue;
        if (component->HasRole(Component::ROLE_RECT_TRANSFORM)) {
            rect = static_cast<RectTransform*>(component);
            if (rect->SkipLayout) {
                outGraphics.resize(firstGraphic);
                return;
            }
        } else if (component->HasRole(Component::ROLE_GRAPHIC)) {
            if (component->Enabled()) outGraphics.push_back({static_cast<Graphic*>(component), {}, {}, true});
        } else if (component->HasRole(Component::ROLE_CANVAS_GROUP)) {
            if (auto* group = static_cast<CanvasGroup*>(component); group->Enabled()) {
                inState.Alpha *= group->Alpha;
                inState.TakesPointer = inState.TakesPointer && group->BlocksRaycasts;
            }
        } else if (component->HasRole(Component::ROLE_RECT_MASK)) {
            masks = component->Enabled();
        }
    }
    if (rect) rect->ComputeIn(inState.Local, inState.Space, inState.Local, inState.Space);
    const Rect screen = inState.Space.ToScreen(inState.Local);
    for (std::size_t i = firstGraphic; i < outGraphics.size(); ++i) {
        outGraphics[i].Place = {screen, inState.Space.Scale.Y, inState.Alpha};
        outGraphics[i].Clip = inState.Clip;
        outGraphics[i].TakesPointer = inState.TakesPointer;
    }
    if (masks && rect) inState.Clip = inState.Clip ? inState.Clip->Intersect(screen) : screen;
    for (std::size_t i = 0; i < inObject.ChildCount(); ++i)
        PlaceTree(*inObject.GetChild(i), inState, outGraphics);
}

// The first live group on an object, found by role: the layout asks once per canvas each frame.
CanvasGroup* GroupOn(const SceneObject& inObject) {
    for (auto& c : inObject.Components())
        if (c->HasRole(Component::ROLE_CANVAS_GROUP) && !c->IsDestroying())
            return static_cast<CanvasGroup*>(c.get());
    return nullptr;
}

bool UnderCanvas(const SceneObject* inObject) {
    for (const SceneObject* o = inObject; o; o = o->Parent())
        for (auto& c : o->Components())
            if (c->HasRole(Component::ROLE_CANVAS) && !c->IsDestroying()) return true;
    return false;
}

// Where a canvas draws, back to front: layer, then order in layer, then creation order.
using DrawKey = std::tuple<int, int, std::uint64_t>;
DrawKey KeyOf(const Canvas& inCanvas) {
    return {SortingLayers::IndexOf(inCanvas.SortingLayerName), inCanvas.SortingOrder,
            inCanvas.CreationOrder()};
}

void CollectRoots(const std::vector<Canvas*>& inRegistry, std::vector<Canvas*>& outRoots) {
    // Scratch kept between frames, so a steady interface allocates nothing here; keyed once each,
    // so the sort looks up no layer names.
    static thread_local std::vector<std::pair<DrawKey, Canvas*>> keyed;
    keyed.clear();
    for (Canvas* c : inRegistry) {
        if (!c->Owner() || !c->IsActiveAndEnabled() || c->IsDestroying()) continue;
        if (UnderCanvas(c->Owner()->Parent())) continue;
        keyed.emplace_back(KeyOf(*c), c);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    outRoots.clear();
    for (const auto& k : keyed) outRoots.push_back(k.second);
}

// The one layout of the interface, kept with what it was made from. Its buffers are reused,
// so laying out a steady interface allocates nothing.
struct LayoutCache {
    Canvas::Layout Current;
    std::vector<Canvas*> Roots;
    std::uint64_t Version = 0;
    std::int64_t Frame = -1;
    int Width = 0, Height = 0;
    bool FromDraw = false;
    bool Reusable = false;
};

// The interface of one run: its canvases and their layout.
struct Interface {
    std::vector<Canvas*> Canvases;
    std::uint64_t NextOrder = 1;
    LayoutCache Layout;
    Canvas::DrawWatcher Watcher;
};
Interface& TheInterface() {
    return Engine::Current().Store<Interface>();
}

void LayOut(Engine& inEngine, LayoutCache& ioCache);

void CollectGraphics(const SceneObject& inObject, std::vector<Graphic*>& outGraphics) {
    if (!inObject.ActiveInHierarchy() || inObject.IsDestroying()) return;
    for (auto& c : inObject.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled() && !g->IsDestroying())
            outGraphics.push_back(g);
    for (std::size_t i = 0; i < inObject.ChildCount(); ++i)
        CollectGraphics(*inObject.GetChild(i), outGraphics);
}
}  // namespace

Canvas::Canvas() {
    AddRole(ROLE_CANVAS);
    Interface& ui = TheInterface();
    _creationOrder = ui.NextOrder++;
    ui.Canvases.push_back(this);
}

Canvas::~Canvas() {
    if (Engine* engine = Engine::CurrentOrNull()) std::erase(engine->Store<Interface>().Canvases, this);
}

float Canvas::ScaleFactor() const {
    if (ReferenceResolution.X <= 0 || ReferenceResolution.Y <= 0) return 1;
    const int width = Screen::Width(), height = Screen::Height();
    if (width == _scaleWidth && height == _scaleHeight && ReferenceResolution == _scaleReference &&
        MatchWidthOrHeight == _scaleMatch)
        return _scaleFactor;
    // Blended in log space, so halfway between a 2x and a 0.5x fit is 1x.
    const float w = std::log2(static_cast<float>(width) / ReferenceResolution.X);
    const float h = std::log2(static_cast<float>(height) / ReferenceResolution.Y);
    _scaleFactor = std::exp2(Mathf::Lerp(w, h, Mathf::Clamp01(MatchWidthOrHeight)));
    _scaleWidth = width;
    _scaleHeight = height;
    _scaleReference = ReferenceResolution;
    _scaleMatch = MatchWidthOrHeight;
    return _scaleFactor;
}

bool Canvas::DrawsAbove(const Canvas& a, const Canvas& b) {
    return KeyOf(a) > KeyOf(b);
}

std::vector<Canvas*> Canvas::RootsInDrawingOrder() {
    std::vector<Canvas*> out;
    CollectRoots(TheInterface().Canvases, out);
    return out;
}

namespace {
void LayOut(Engine& inEngine, LayoutCache& ioCache) {
    CollectRoots(inEngine.Store<Interface>().Canvases, ioCache.Roots);
    auto& layout = ioCache.Current;
    layout.Canvases.clear();
    layout.Graphics.clear();
    for (Canvas* canvas : ioCache.Roots) {
        const std::size_t begin = layout.Graphics.size();
        canvas->Place(layout.Graphics);
        layout.Canvases.push_back({canvas, begin, layout.Graphics.size()});
    }
    ioCache.Reusable = inEngine.InFrame();
    ioCache.Version = inEngine.HierarchyVersion();
    ioCache.Frame = inEngine.Clock().FrameCount;
    ioCache.Width = Screen::Width();
    ioCache.Height = Screen::Height();
}
}  // namespace

const Canvas::Layout& Canvas::LayOutAll() {
    Engine& engine = Engine::Current();
    LayoutCache& cache = engine.Store<Interface>().Layout;
    LayOut(engine, cache);
    cache.FromDraw = true;
    return cache.Current;
}

const Canvas::Layout& Canvas::PointerLayout() {
    Engine& engine = Engine::Current();
    LayoutCache& cache = engine.Store<Interface>().Layout;
    // Pointer work of a frame hits what the player saw: the previous frame's drawing, or a
    // layout made earlier in this frame. Any change to the tree since makes a fresh one.
    bool holds = engine.InFrame() && cache.Reusable && cache.Version == engine.HierarchyVersion() &&
                 cache.Width == Screen::Width() && cache.Height == Screen::Height();
    if (holds) {
        const std::int64_t frame = engine.Clock().FrameCount;
        holds = cache.FromDraw ? cache.Frame == frame - 1 : cache.Frame == frame;
    }
    if (!holds) {
        LayOut(engine, cache);
        cache.FromDraw = false;
    }
    return cache.Current;
}

std::vector<Graphic*> Canvas::GraphicsInDrawingOrder() const {
    std::vector<Graphic*> out;
    CollectGraphics(*Owner(), out);
    return out;
}

void Canvas::Place(std::vector<PlacedGraphic>& outGraphics) const {
    WalkState state;
    state.Local = {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // Groups above the canvas object still count.
    if (const SceneObject* parent = Owner()->Parent()) {
        state.Alpha = CanvasGroup::AlphaOf(*parent);
        state.TakesPointer = CanvasGroup::AllowsRaycasts(*parent);
    }
    PlaceTree(*Owner(), state, outGraphics);
}

void Canvas::SetDrawWatcher(DrawWatcher inWatcher) {
    TheInterface().Watcher = std::move(inWatcher);
}

float CanvasGroup::AlphaOf(const SceneObject& inObject) {
    float alpha = 1;
    for (const SceneObject* o = &inObject; o; o = o->Parent())
        if (auto* g = GroupOn(*o); g && g->IsActiveAndEnabled()) alpha *= g->Alpha;
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& inObject) {
    for (const SceneObject* o = &inObject; o; o = o->Parent())
        if (auto* g = GroupOn(*o); g && g->IsActiveAndEnabled() && !g->Interactable) return false;
    return true;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& inObject) {
    for (const SceneObject* o = &inObject; o; o = o->Parent())
        if (auto* g = GroupOn(*o); g && g->IsActiveAndEnabled() && !g->BlocksRaycasts) return false;
    return true;
}

std::optional<Rect> RectMask::ClipOf(const SceneObject& inObject) {
    std::optional<Rect> clip;
    // The object's own mask clips its children, not the object itself.
    for (const SceneObject* o = inObject.Parent(); o; o = o->Parent()) {
        auto* mask = o->GetComponent<RectMask>();
        auto* rect = o->GetComponent<RectTransform>();
        if (!mask || !rect || !mask->IsActiveAndEnabled()) continue;
        const Rect r = rect->ScreenRect();
        clip = clip ? clip->Intersect(r) : r;
    }
    return clip;
}

void CanvasOverlay::DrawOverlay(IRenderer& inRenderer) {
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    std::optional<Rect> current;
    inRenderer.SetClip(std::nullopt);
    const Canvas::Layout& layout = Canvas::LayOutAll();
    const Canvas::DrawWatcher& watcher = TheInterface().Watcher;
    for (const auto& entry : layout.Canvases) {
        for (std::size_t i = entry.Begin; i < entry.End; ++i) {
            const Canvas::PlacedGraphic& p = layout.Graphics[i];
            const Rect visible = p.Clip ? p.Clip->Intersect(screen) : screen;
            // Wholly clipped or off screen: nothing to ask the backend for.
            if (visible.W <= 0 || visible.H <= 0 || !p.Place.Screen.Overlaps(visible)) continue;
            if (p.Clip != current) {
                current = p.Clip;
                inRenderer.SetClip(current);
            }
            if (watcher) watcher(p, inRenderer);
            p.Target->DrawPlaced(inRenderer, p.Place);
        }
    }
    inRenderer.SetClip(std::nullopt);
}

}  // namespace dv
