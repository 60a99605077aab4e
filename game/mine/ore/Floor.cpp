#include "game/mine/ore/Floor.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"

namespace deepvein {

void Floor::Awake() {
    auto* box = Owner()->GetComponent<dv::BoxCollider2D>();
    if (!box) box = Owner()->AddComponent<dv::BoxCollider2D>();
    box->Size = {_width, _thickness};
    box->Offset = {0, _floorY};
    box->IsTrigger = false;
    // Fallen ore falls under 120 times the pull: slower than a hard throw it lands without a bounce,
    // or it would hop on the spot for ever and never sleep.
    box->Material = dv::PhysicsMaterial2D{0.3f, 0.2f, BOUNCE_THRESHOLD};
    box->Refresh();
}

}  // namespace deepvein
