#pragma once
// Draws a sprite at its object's transform. Order on screen: sorting layer,
// then order in layer, then creation order. A negative x scale mirrors it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace dv {

/// A sprite in the world.
class SpriteRenderer : public Component {
public:
    /// Registers the renderer and takes the next creation order.
    SpriteRenderer();
    ~SpriteRenderer() override;

    /// The picture; without one a solid rectangle of Size is drawn in Color.
    std::shared_ptr<const Sprite> Image;
    /// Multiplies the picture's colours, alpha included.
    Color Tint = Color::White();
    /// World size of the rectangle drawn when there is no picture (pivot at its centre).
    Vector2 Size{1, 1};
    /// Drawing order: layer first, then order within the layer (higher is in front).
    std::string SortingLayerName{"Default"};
    int SortingOrder = 0;

    /// Rises with every renderer made in this run; the last tie-break of the drawing order.
    std::uint64_t CreationOrder() const { return _creationOrder; }
    /// Where the sprite sits in the world this frame, read from its object's transform.
    struct Placement {
        Vector3 Position;
        Vector3 Scale;  ///< the object's world (lossy) scale
        float Rotation = 0;
        Rect Bounds;  ///< the rectangle covered, rotation included
    };
    /// The placement, worked out again only when the object (or one above it) moved or the
    /// sprite's box changed since it was last asked: most sprites of a scene stand still.
    const Placement& WorldPlacement() const;
    /// The rectangle the sprite covers in the world, rotation included.
    Rect WorldBounds() const { return WorldPlacement().Bounds; }
    /// Whether a world point lies on the sprite's box (rotation respected).
    bool ContainsWorldPoint(Vector2 inWorld) const;
    /// True when a draws before b.
    static bool DrawsBefore(const SpriteRenderer& a, const SpriteRenderer& b);

    /// Every renderer of the running engine, in no particular order.
    static const std::vector<SpriteRenderer*>& All();
    /// The renderers that would be drawn now (enabled, object active), in drawing order.
    /// The list is the engine's own and holds until the next call.
    static const std::vector<SpriteRenderer*>& Visible();
    /// The top-most visible renderer whose box holds the world point, or null.
    static SpriteRenderer* PickTopmost(Vector2 inWorld);

    /// Local size and pivot offset in world units, before the transform's scale.
    void LocalBox(Vector2& outSize, Vector2& outPivot) const;
    /// The drawing backend's note about this sprite's last draw (see DrawMemo).
    DrawMemo* Memo() const { return &_memo; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The place of the sorting layer, looked up again only when the name changes.
    int LayerIndex() const;

    std::uint64_t _creationOrder;
    std::size_t _registryIndex = 0;
    // Place in the list of enabled renderers; NOT_SHOWN while out of it.
    static constexpr std::size_t NOT_SHOWN = static_cast<std::size_t>(-1);
    std::size_t _shownIndex = NOT_SHOWN;
    // Place in the drawing-order list (or, with SORT_JOINING, in the list of those waiting to
    // join it); NOT_SHOWN while in neither.
    static constexpr std::size_t SORT_JOINING = static_cast<std::size_t>(1) << (sizeof(std::size_t) * 8 - 2);
    std::size_t _sortIndex = NOT_SHOWN;
    // The last placement and what it was made from: a transform clock reading (0: none yet)
    // and the local box.
    mutable Placement _placed;
    mutable std::uint64_t _placedAt = 0;
    mutable Vector2 _placedSize, _placedPivot;
    mutable std::string _layerName;
    mutable int _layerIndex = -1;
    // Drawing a sprite does not change it; the backend's note rides along.
    mutable DrawMemo _memo;
    mutable bool _layerUnknown = false;  // the name is no layer (yet): sorted as the default one
};

}  // namespace dv
