#pragma once
// Private to the engine: makes the physics module's system (the Box2D world of
// one engine) for the engine's table of systems.
#include <memory>

#include "engine/core/Engine.h"

namespace dv {

/// A fresh, empty physics world for an engine being made.
std::unique_ptr<IEngineSystem> MakePhysicsWorld(const Engine& inEngine);

}  // namespace dv
