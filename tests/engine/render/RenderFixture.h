#pragma once
// An engine drawing into a null backend the test reads (the engine's own input
// and interface overlay), on a 540 x 960 screen, for tests of what is drawn and
// what the pointer hits.
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "tests/support/EngineFixture.h"

namespace dv::test {

class RenderTest : public EngineTest {
protected:
    RenderTest() {
        Screen::SetSize(540, 960);
        Null.SetOutputSize({540, 960});
        Render.SetRenderer(&Null);
    }
    ~RenderTest() override { TheEngine.reset(); }

    /// A main orthographic camera at a position.
    Camera* MakeCamera(Vector3 inPosition = {0, 0, -10}, float inHalfHeight = 480) {
        auto* o = SceneObject::Create("Main Camera");
        o->SetPosition(inPosition);
        auto* c = o->AddComponent<Camera>();
        c->OrthographicSize = inHalfHeight;
        c->IsMain = true;
        return c;
    }
    /// Left-button press, then release on a later frame, at one point.
    void Click(Vector2 inAt) {
        Input.PushMouseButton(0, true, inAt);
        Frames(1);
        Input.PushMouseButton(0, false, inAt);
        Frames(1);
    }
    /// Press at a point, move in steps to another, release there; one frame per step.
    void Drag(Vector2 inFrom, Vector2 inTo, int inSteps = 5) {
        Input.PushMouseButton(0, true, inFrom);
        Frames(1);
        for (int i = 1; i <= inSteps; ++i) {
            Input.PushMouseMove(inFrom + (inTo - inFrom) * (static_cast<float>(i) / static_cast<float>(inSteps)));
            Frames(1);
        }
        Input.PushMouseButton(0, false, inTo);
        Frames(1);
    }

    NullRenderer Null;
    RenderSystem& Render = TheEngine->SystemAs<RenderSystem>(ESystem::Draw);
    InputSystem& Input = TheEngine->SystemAs<InputSystem>(ESystem::Input);
};

}  // namespace dv::test
