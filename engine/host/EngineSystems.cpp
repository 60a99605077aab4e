// The engine's systems, made with every engine: one row per slot, in the order
// the frame runs them within each stage (ESystem in engine/core/Engine.h).
// Host rows make nothing: the host puts its script and its platform there.
// It sits on top of the engine's modules, since it names a system of each.
#include <memory>

#include "engine/anim/AnimSystem.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"

namespace dv {
namespace {

using MakeSystem = std::unique_ptr<IEngineSystem> (*)(const Engine&);

struct SystemRow {
    ESystem Slot;
    MakeSystem Make;  // null: filled by the host
};

std::unique_ptr<IEngineSystem> MakeDraw(const Engine&) {
    auto draw = std::make_unique<RenderSystem>();
    draw->AdoptOverlay(std::make_unique<CanvasOverlay>());
    return draw;
}

template <class T>
std::unique_ptr<IEngineSystem> Make(const Engine&) {
    return std::make_unique<T>();
}

constexpr SystemRow SYSTEMS[] = {
    {ESystem::Script, nullptr},
    {ESystem::Platform, nullptr},
    {ESystem::Input, &Make<InputSystem>},
    {ESystem::WebRequests, &Make<WebRequestSystem>},
    {ESystem::Physics, &MakePhysicsWorld},
    {ESystem::Tweens, &Make<TweenSystem>},
    {ESystem::Animators, &Make<AnimSystem>},
    {ESystem::Sound, &Make<SoundEngine>},
    {ESystem::Draw, &MakeDraw},
};

constexpr bool InSlotOrder() {
    for (std::size_t i = 0; i < std::size(SYSTEMS); ++i)
        if (static_cast<std::size_t>(SYSTEMS[i].Slot) != i) return false;
    return std::size(SYSTEMS) == static_cast<std::size_t>(ESystem::COUNT);
}
static_assert(InSlotOrder(), "one row per slot, in the order of ESystem");

}  // namespace

std::unique_ptr<IRoutineRunner> Engine::MakeRoutineRunner() {
    return std::make_unique<RoutineScheduler>();
}

void Engine::MakeSystems(Engine& inEngine, OwnedSystems& outSystems) {
    for (const SystemRow& row : SYSTEMS)
        if (row.Make) outSystems[static_cast<std::size_t>(row.Slot)] = row.Make(inEngine);
}

}  // namespace dv
