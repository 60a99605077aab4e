#pragma once
// A short jolt of a transform (the camera, when a shaft is bought).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dv {
class Sequence;
}

namespace deepvein {

/// Shakes a transform and puts it back.
class ShakePositionComponent : public dv::Component {
public:
    /// The transform shaken (the object itself when left empty).
    dv::Handle<dv::SceneObject> _root;

    /// A 0.1 s shake; after 0.2 s the transform is back where it was.
    void ShakeMotion();
    /// Puts the transform back at its remembered position.
    void SetDefaultLocalPosition();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    dv::SceneObject* Root() const;

    dv::Vector3 _initLocalPosition;
    bool _remembered = false;
    std::shared_ptr<dv::Sequence> _shake;
};

}  // namespace deepvein
