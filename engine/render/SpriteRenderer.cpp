#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SortingLayers.h"

namespace dv {
namespace {
// A shown sprite with its drawing key, looked up once per frame rather than once per comparison.
struct Keyed {
    int Layer;
    int Order;
    std::uint64_t Creation;
    SpriteRenderer* Sprite;
    bool operator<(const Keyed& inOther) const {
        if (Layer != inOther.Layer) return Layer < inOther.Layer;
        if (Order != inOther.Order) return Order < inOther.Order;
        return Creation < inOther.Creation;
    }
};

// The sprite renderers of one run.
struct Sprites {
    std::vector<SpriteRenderer*> All;
    // The enabled ones on active objects: a frame's drawing looks at these only, so pooled
    // and culled sprites cost it nothing.
    std::vector<SpriteRenderer*> Shown;
    std::uint64_t NextOrder = 1;
    // Shown in drawing order as the last frame left it. Orders and layers are plain fields, so
    // each frame re-reads the keys; only a list that came out of order is sorted again. A sprite
    // hidden since leaves a hole (a null sprite); one shown since waits in Joining, and joins by a
    // merge, so culling a few sprites does not sort them all again.
    std::vector<Keyed> Sorted;
    std::vector<SpriteRenderer*> Joining;
    bool Holes = false;
    std::vector<SpriteRenderer*> Visible;
};
const std::vector<SpriteRenderer*> NO_SPRITES;
const std::vector<SpriteRenderer*>& Registry() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Store<Sprites>().All : NO_SPRITES;
}

Vector2 Rotated(Vector2 inV, float inDegrees) {
    if (inDegrees == 0) return inV;
    const float r = inDegrees * Mathf::DEG_TO_RAD;
    const float c = std::cos(r), s = std::sin(r);
    return {inV.X * c - inV.Y * s, inV.X * s + inV.Y * c};
}
}  // namespace

SpriteRenderer::SpriteRenderer() {
    Sprites& sprites = Engine::Current().Store<Sprites>();
    _creationOrder = sprites.NextOrder++;
    _registryIndex = sprites.All.size();
    sprites.All.push_back(this);
}

SpriteRenderer::~SpriteRenderer() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    OnDisable();
    auto& registry = engine->Store<Sprites>().All;
    // Swap-remove: the registry has no order to keep.
    if (_registryIndex < registry.size() && registry[_registryIndex] == this) {
        registry[_registryIndex] = registry.back();
        registry[_registryIndex]->_registryIndex = _registryIndex;
        registry.pop_back();
    }
}

void SpriteRenderer::OnEnable() {
    if (_shownIndex != NOT_SHOWN) return;
    Sprites& sprites = Engine::Current().Store<Sprites>();
    _shownIndex = sprites.Shown.size();
    sprites.Shown.push_back(this);
    _sortIndex = SORT_JOINING | sprites.Joining.size();
    sprites.Joining.push_back(this);
}

void SpriteRenderer::OnDisable() {
    if (_shownIndex == NOT_SHOWN) return;
    Sprites& sprites = Engine::Current().Store<Sprites>();
    auto& shown = sprites.Shown;
    if (_shownIndex < shown.size() && shown[_shownIndex] == this) {
        shown[_shownIndex] = shown.back();
        shown[_shownIndex]->_shownIndex = _shownIndex;
        shown.pop_back();
    }
    _shownIndex = NOT_SHOWN;
    if (_sortIndex & SORT_JOINING) {
        const std::size_t i = _sortIndex & ~SORT_JOINING;
        if (i < sprites.Joining.size() && sprites.Joining[i] == this) sprites.Joining[i] = nullptr;
    } else if (_sortIndex < sprites.Sorted.size() && sprites.Sorted[_sortIndex].Sprite == this) {
        sprites.Sorted[_sortIndex].Sprite = nullptr;
        sprites.Holes = true;
    }
    _sortIndex = NOT_SHOWN;
}

int SpriteRenderer::LayerIndex() const {
    if (_layerIndex < 0 || _layerName != SortingLayerName) {
        _layerName = SortingLayerName;
        _layerIndex = SortingLayers::IndexOf(SortingLayerName);
        _layerUnknown = _layerIndex == 0 && _layerName != SortingLayers::DEFAULT;
    }
    const int index = _layerIndex;
    // An unknown name sorts as the default layer until it is added: look it up again next time.
    if (_layerUnknown) _layerIndex = -1;
    return index;
}

void SpriteRenderer::LocalBox(Vector2& outSize, Vector2& outPivot) const {
    if (Image) {
        outSize = Image->WorldSize();
        outPivot = Image->Pivot;
    } else {
        outSize = Size;
        outPivot = {0.5f, 0.5f};
    }
}

const SpriteRenderer::Placement& SpriteRenderer::WorldPlacement() const {
    Vector2 size, pivot;
    LocalBox(size, pivot);
    const SceneObject* o = Owner();
    if (_placedAt != 0 && size == _placedSize && pivot == _placedPivot && !o->MovedSince(_placedAt))
        return _placed;
    _placedAt = SceneObject::TransformClock();
    _placedSize = size;
    _placedPivot = pivot;
    const Vector3 scale = o->LossyScale();
    const Vector3 pos = o->Position();
    const float rot = o->Rotation();
    const float x0 = -pivot.X * size.X * scale.X, x1 = (1 - pivot.X) * size.X * scale.X;
    const float y0 = -pivot.Y * size.Y * scale.Y, y1 = (1 - pivot.Y) * size.Y * scale.Y;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vector2 corner : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x0, y1}, Vector2{x1, y1}}) {
        const Vector2 w = Rotated(corner, rot) + pos.XY();
        minX = std::min(minX, w.X), maxX = std::max(maxX, w.X);
        minY = std::min(minY, w.Y), maxY = std::max(maxY, w.Y);
    }
    _placed = {pos, scale, rot, {minX, minY, maxX - minX, maxY - minY}};
    return _placed;
}

bool SpriteRenderer::ContainsWorldPoint(Vector2 inWorld) const {
    Vector2 size, pivot;
    LocalBox(size, pivot);
    const SceneObject* o = Owner();
    const Vector3 scale = o->LossyScale();
    if (scale.X == 0 || scale.Y == 0) return false;
    const Vector2 local = Rotated(inWorld - o->Position().XY(), -o->Rotation());
    // Back into the unscaled box; a mirrored sprite keeps its box mirrored too.
    const float u = local.X / (scale.X * size.X) + pivot.X;
    const float v = local.Y / (scale.Y * size.Y) + pivot.Y;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

bool SpriteRenderer::DrawsBefore(const SpriteRenderer& a, const SpriteRenderer& b) {
    const int la = a.LayerIndex(), lb = b.LayerIndex();
    if (la != lb) return la < lb;
    if (a.SortingOrder != b.SortingOrder) return a.SortingOrder < b.SortingOrder;
    return a._creationOrder < b._creationOrder;
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    return Registry();
}

const std::vector<SpriteRenderer*>& SpriteRenderer::Visible() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return NO_SPRITES;
    Sprites& sprites = engine->Store<Sprites>();
    auto& sorted = sprites.Sorted;
    const bool changed = sprites.Holes || !sprites.Joining.empty();
    if (sprites.Holes) {
        std::erase_if(sorted, [](const Keyed& k) { return k.Sprite == nullptr; });
        sprites.Holes = false;
    }
    // Those shown since the last call go after the ones already in order, then merge in.
    const std::size_t middle = sorted.size();
    for (SpriteRenderer* r : sprites.Joining)
        if (r) sorted.push_back({0, 0, r->_creationOrder, r});
    sprites.Joining.clear();
    bool inOrder = true;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        Keyed& k = sorted[i];
        k.Layer = k.Sprite->LayerIndex();
        k.Order = k.Sprite->SortingOrder;
        if (inOrder && i > 0 && i < middle && k < sorted[i - 1]) inOrder = false;
    }
    const auto mid = sorted.begin() + static_cast<std::ptrdiff_t>(middle);
    if (!inOrder) {
        std::sort(sorted.begin(), sorted.end());
    } else if (mid != sorted.end()) {
        std::sort(mid, sorted.end());
        std::inplace_merge(sorted.begin(), mid, sorted.end());
    }
    if (changed || !inOrder)
        for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i].Sprite->_sortIndex = i;
    auto& out = sprites.Visible;
    out.clear();
    for (const Keyed& k : sorted) {
        SpriteRenderer* r = k.Sprite;
        if (r->Owner() && r->IsActiveAndEnabled() && !r->IsDestroying()) out.push_back(r);
    }
    return out;
}

SpriteRenderer* SpriteRenderer::PickTopmost(Vector2 inWorld) {
    SpriteRenderer* best = nullptr;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    for (SpriteRenderer* r : engine->Store<Sprites>().Shown) {
        if (!r->Owner() || !r->IsActiveAndEnabled() || r->IsDestroying()) continue;
        if (r->Tint.A <= 0 || !r->ContainsWorldPoint(inWorld)) continue;
        if (!best || DrawsBefore(*best, *r)) best = r;
    }
    return best;
}

}  // namespace dv
