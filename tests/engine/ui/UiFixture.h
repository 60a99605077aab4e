/*
 * Test base that puts an event system into the scene on construction and then builds canvases,
 * images and buttons as scene objects. Each helper adds the RectTransform before the component it
 * returns, and the parent passed in decides where an image hangs.
 */
#pragma once
// Builds small interface trees for the interface tests.
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/render/RenderFixture.h"

namespace dv::test {

class UiTest : public RenderTest {
protected:
    UiTest() { Events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>(); }

    Canvas* MakeCanvas(const std::string& inName, int inOrder = 0) {
        auto* o = SceneObject::Create(inName);
        o->AddComponent<RectTransform>();
        auto* c = o->AddComponent<Canvas>();
        c->SortingOrder = inOrder;
        return c;
    }
    /// An image of a size at a position measured from the parent's bottom-left corner.
    Image* MakeImage(SceneObject* inParent, const std::string& inName, Vector2 inBottomLeft, Vector2 inSize) {
        auto* o = SceneObject::Create(inName, inParent);
        // With both corner pairs at zero, an image of 10 by 10 placed at (5, 5) covers 5 to 15 on
        // each axis.
        o->AddComponent<RectTransform>()->Place({0, 0}, inBottomLeft, inSize, {0, 0});
        return o->AddComponent<Image>();
    }
    Button* MakeButton(SceneObject* inParent, const std::string& inName, Vector2 inBottomLeft, Vector2 inSize) {
        Image* image = MakeImage(inParent, inName, inBottomLeft, inSize);
        // The button joins the image's own object, so both share one rectangle.
        return image->Owner()->AddComponent<Button>();
    }

    EventSystem* Events = nullptr;
};

}  // namespace dv::test
