#pragma once
// The developer overlay as the start scene knows it. It sits in the UI kit so that the
// shell, which holds it, and devtools, which builds it, both reach it from below.
#include <functional>

#include "engine/core/Component.h"

namespace dv {
class SceneObject;
}

namespace deepvein {

/// A developer panel that a PROD build turns off.
class ProjectDevEditor : public dv::Component {
public:
    /// Production builds: the overlay takes itself out for good.
    virtual void SetProductionMode() = 0;
};

/// Makes the developer overlay under a parent; empty in builds without one.
using DevEditorMaker = std::function<ProjectDevEditor*(dv::SceneObject* inParent)>;

}  // namespace deepvein
