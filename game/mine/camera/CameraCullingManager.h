#pragma once
// Hides the mine's sprites that are off screen and shows them again when they
// come near, ten times a second. The margin around the view grows with the
// camera's size, so a zoomed-out view keeps the same share of slack.
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/core/SingletonMono.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace deepvein {

/// Visibility culling of registered sprites against the main camera.
class CameraCullingManager : public dv::SingletonMono<CameraCullingManager> {
public:
    /// Camera half-height at which the margin is _baseExtraMargin.
    float _baseOrthographicSize = 640;
    /// Margin around the view, in world units, at the base size.
    float _baseExtraMargin = 100;
    /// Seconds between visibility passes.
    float _checkInterval = 0.1f;

    /// Puts a sprite under culling; null or an already managed sprite is ignored. inOnChange, when
    /// given, hears every time the culling shows (true) or hides (false) it.
    void AddSprite(dv::SpriteRenderer* inSprite, std::function<void(bool)> inOnChange = {});
    /// Hides or shows one sprite at once by where it is now (a piece placed between passes would
    /// otherwise count as seen, or unseen, until the next pass); its listener is not told, the
    /// caller knows.
    void Refresh(dv::SpriteRenderer* inSprite) const;
    /// Sprites under culling that still exist.
    std::size_t ManagedCount() const;
    /// The margin used by the last pass.
    float ExtraMargin() const { return _extraMargin; }

protected:
    void Start() override;
    void Update() override;

private:
    bool MeasureCamera();
    // Shows what the camera sees; no camera: hides everything.
    void RunPass(const dv::Camera* inCamera);
    void DropDestroyed();
    bool InView(dv::Vector3 inCamera, dv::Vector3 inWorld) const;

    float _extraMargin = 0;
    struct Managed {
        dv::Handle<dv::SpriteRenderer> Sprite;
        std::function<void(bool)> OnChange;
    };
    void Show(const Managed& inEntry, bool inVisible) const;

    static std::uint64_t Key(const dv::Handle<dv::SpriteRenderer>& inSprite) {
        return (static_cast<std::uint64_t>(inSprite.Id().Index) << 32) | inSprite.Id().Generation;
    }

    std::vector<Managed> _managedSprites;
    // The handles in _managedSprites, so adding one of thousands is no search.
    std::unordered_set<std::uint64_t> _managedKeys;
    // Unwatched, a pass has hidden everything: new sprites are hidden as they come.
    bool _allHidden = false;
    float _timer = 0;
    float _cameraHeight = 0;
    float _cameraWidth = 0;
};

}  // namespace deepvein
