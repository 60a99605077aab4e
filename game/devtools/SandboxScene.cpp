/*
 * Builds a test scene from code: a tall rock wall with nine mine floors, a camera that scrolls
 * over it, and an interface with a counter, a list, a button and two language toggles.
 * SandboxCounter is the shared state of the interface; the button raises it, the toggles change
 * its language, and both redraw the same label. World sprites are made through one helper that
 * also hands them to the culling manager. BuildSandboxScene runs the steps in an order that later
 * steps rely on.
 */
#include "game/devtools/SandboxScene.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/assets/Art.h"
#include "game/devtools/SandboxMotion.h"
#include "game/mine/camera/CameraCullingManager.h"
#include "game/mine/camera/CameraScrollController.h"
#include "game/mine/camera/InputManager.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;

constexpr float HALF_HEIGHT = 640;  // the mine's camera size
constexpr float FLOOR_SPACING = 420;
constexpr int FLOORS = 9;

// The counter the button raises; the label shows it and the trace reports it.
class SandboxCounter : public dv::Component {
public:
    dv::Handle<dv::Text> Label;
    int Value = 0;
    bool Korean = true;

    void Raise() {
        // The value changes first, so the trace and the label both report the new count.
        ++Value;
        dv::Trace::Emit("counter", {{"value", Value}});
        Show();
    }
    void Show() {
        if (dv::Text* label = Label.Get())
            label->Content = (Korean ? "캐낸 광석: " : "Ore mined: ") + std::to_string(Value);
    }
};

// Returns the renderer so that callers can go on to tint, turn or rescale the piece through its
// owner.
dv::SpriteRenderer* WorldSprite(const std::string& inName, SceneObject* inParent,
                                std::shared_ptr<const dv::Sprite> inSprite, dv::Vector3 inAt,
                                const char* inLayer, int inOrder, float inScale = 1) {
    auto* o = SceneObject::Create(inName, inParent);
    o->SetLocalPosition(inAt);
    o->SetLocalScale({inScale, inScale, 1});
    auto* r = o->AddComponent<dv::SpriteRenderer>();
    r->Image = std::move(inSprite);
    r->SortingLayerName = inLayer;
    r->SortingOrder = inOrder;
    // Registered here for all sprites of the static world, so a sprite made without this helper
    // has to be added by hand.
    CameraCullingManager::Instance()->AddSprite(r);
    return r;
}

void BuildWorld() {
    dv::SortingLayers::Add("Background");
    dv::SortingLayers::Add("Mine");
    auto* world = SceneObject::Create("World");
    // One collider over the whole wall, so a press anywhere on the rock can become a drag.
    auto* rock = SceneObject::Create("Rock", world);
    // Together with the size below, the collider reaches from y 960 down to 320 below
    // -SANDBOX_DEPTH. The view stays between 640 and -SANDBOX_DEPTH, so there are 320 units to
    // spare at either end.
    rock->SetLocalPosition({0, -SANDBOX_DEPTH / 2 + HALF_HEIGHT / 2, 0});
    rock->AddComponent<dv::BoxCollider2D>()->Size = {2000, SANDBOX_DEPTH + HALF_HEIGHT * 2};

    // The wall: 256-unit tiles, three across, from above the top of the view to the bottom.
    const float top = HALF_HEIGHT + 128;
    // Rows start at y 768 and go down in steps of 256 until they pass the lowest view edge by more
    // than a tile. The three columns sit one tile apart, so the wall is 768 units wide without
    // gaps.
    for (float y = top; y > -SANDBOX_DEPTH - HALF_HEIGHT; y -= 256)
        for (float x : {-256.f, 0.f, 256.f})
            WorldSprite("Wall", world, Art::RockWall(), {x, y, 0}, "Background", 0);

    const auto& tints = Art::OreTints();
    for (int floor = 0; floor < FLOORS; ++floor) {
        // Floor 1 lies at y -200 and each next one 420 lower, which puts floor 9 at -3560.
        const float y = -static_cast<float>(floor) * FLOOR_SPACING - 200;
        auto* level = SceneObject::Create("Floor " + std::to_string(floor + 1), world);
        level->SetLocalPosition({0, y, 0});
        // The helper scales evenly, so its factor of 3 is replaced at once: the ledge is stretched
        // in width only and keeps its normal height. Being 24 lower than the floor object puts its
        // top at the height where the miners stand.
        WorldSprite("Ledge", level, Art::RockLedge(), {0, -24, 0}, "Mine", 0, 3)
            ->Owner()
            ->SetLocalScale({3, 1, 1});
        // Ore behind the miners (order 1) and in front of them (order 4), in the floor's own colours.
        for (int i = 0; i < 5; ++i) {
            // The start shifts by one tint per floor, so the second piece on floor 1 has the same
            // colour as the first on floor 2. The size is cast to int to keep the sum and the
            // remainder signed alike.
            const dv::Color tint =
                tints[static_cast<std::size_t>((floor + i) % static_cast<int>(tints.size()))];
            auto* ore = WorldSprite("Ore", level, Art::Ore(), {-300.f + 60.f * static_cast<float>(i), 18, 0},
                                    "Mine", i % 2 == 0 ? 1 : 4, 1.2f);
            ore->Tint = tint;
            // A varied tilt without random numbers, the same on every run and between -25 and 24.
            // For example, i = 2 on floor = 1 gives 85, remainder 35, so 10.
            ore->Owner()->SetLocalRotation(static_cast<float>((i * 37 + floor * 11) % 50) - 25);
        }
        // Two miners walking towards each other: the second is mirrored by its scale.
        WorldSprite("Miner", level, Art::Miner(), {-40, 0, 0}, "Mine", 3);
        auto* back = WorldSprite("Miner", level, Art::Miner(), {170, 0, 0}, "Mine", 3);
        // Replacing the scale is fine here because the miner was made with the default factor of
        // 1.
        back->Owner()->SetLocalScale({-1, 1, 1});
        // Each coin sits 22 to the right of the last and 10 higher, with a higher order, so it
        // overlaps the one before it.
        for (int i = 0; i < 3; ++i)
            WorldSprite("Coin", level, Art::Coin(),
                        {260.f + 22.f * static_cast<float>(i), 24.f + 10.f * static_cast<float>(i), 0},
                        "Mine", 5 + i);
    }

    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<dv::Camera>();
    camera->IsMain = true;
    // Half the height of the view in world units, so the camera shows 1280 units from top to
    // bottom.
    camera->OrthographicSize = HALF_HEIGHT;
    camera->BackgroundColor = Color::FromBytes(24, 18, 14);
    camera->ClearBackground = false;  // the wall covers the whole view at every scroll position
    auto* scroll = cameraObject->AddComponent<CameraScrollController>();
    scroll->_targetCamera = camera;
    // The range is for the camera's centre. At the lowest value the view's bottom edge,
    // HALF_HEIGHT further down, lands exactly on -SANDBOX_DEPTH; at 0 the view is back at its
    // starting place.
    scroll->SetScrollRange(-SANDBOX_DEPTH + HALF_HEIGHT, 0);
}

void BuildRows(SceneObject* inCanvas) {
    auto* view = UiTemplates::Rect("Scroll View", inCanvas, {1, 0.5f}, {-24, 120}, {400, 860}, {1, 0.5f});
    UiTemplates::Picture(view, Art::Panel(), Color::White(), dv::EImageType::Sliced);
    view->AddComponent<dv::RectMask>();
    auto* scroll = view->AddComponent<dv::ScrollRect>();
    scroll->Horizontal = false;
    auto* content = SceneObject::Create("Content", view);
    auto* rect = content->AddComponent<dv::RectTransform>();
    // Anchored along the top edge with the pivot at the top, so the content takes the view's width
    // and its height extends downwards from there.
    rect->AnchorMin = {0, 1};
    rect->AnchorMax = {1, 1};
    rect->Pivot = {0.5f, 1};
    constexpr float ROW = 80;
    // 30 rows of 80 plus 16 make 2416 units against a view of 860, so there is plenty to scroll.
    // The width of 0 means no difference from the parent.
    rect->SizeDelta = {0, ROW * 30 + 16};
    scroll->Content = rect;
    for (int i = 0; i < 30; ++i) {
        auto* row = SceneObject::Create("Row " + std::to_string(i + 1), content);
        auto* rt = row->AddComponent<dv::RectTransform>();
        rt->AnchorMin = {0, 1};
        rt->AnchorMax = {1, 1};
        rt->Pivot = {0.5f, 1};
        // Row tops go from -8 to -2328. Rows are 72 high within a pitch of 80, which leaves a gap
        // of 8 between them.
        rt->AnchoredPosition = {0, -8 - ROW * static_cast<float>(i)};
        rt->SizeDelta = {-16, ROW - 8};
        UiTemplates::Picture(row, nullptr,
                             i % 2 == 0 ? Color::FromBytes(92, 68, 50) : Color::FromBytes(76, 56, 42));
        auto* swatch = UiTemplates::Rect("Ore", row, {0, 0.5f}, {40, 0}, {52, 44});
        auto* ore = UiTemplates::Picture(
            swatch, Art::Ore(), Art::OreTints()[static_cast<std::size_t>(i) % Art::OreTints().size()]);
        ore->PreserveAspect = true;
        // The picture takes no presses, so a drag that starts on it reaches the row behind.
        ore->RaycastTarget = false;
        auto* textBox = UiTemplates::Rect("Text", row, {0, 0}, {80, 0}, {0, 0}, {0, 0});
        textBox->GetComponent<dv::RectTransform>()->AnchorMax = {1, 1};
        // With the anchors stretched, the size is a difference from the row: the text starts 80 in
        // and is 90 narrower, which leaves 10 free on the right.
        textBox->GetComponent<dv::RectTransform>()->SizeDelta = {-90, 0};
        UiTemplates::Label(textBox, std::to_string(i + 1) + "번째 줄 · Row " + std::to_string(i + 1), 30,
                           Color::FromBytes(250, 236, 210), dv::ETextAlign::Left);
    }
}

void BuildInterface() {
    // The name "Canvas" is looked up by the music button, so renaming it here would lose that
    // button.
    auto* canvasObject = UiTemplates::InterfaceRoot("Canvas", {1080, 1920}, 10);

    // The top bar with the counter.
    auto* bar = UiTemplates::Rect("Top Bar", canvasObject, {0.5f, 1}, {0, -20}, {1040, 130}, {0.5f, 1});
    UiTemplates::Picture(bar, Art::Panel(), Color::White(), dv::EImageType::Sliced);
    // PayOut finds this object as "Coin" under "Top Bar" to pulse it. On a 1080 by 1920 view its
    // centre is 450 left of the middle and 875 above it; at 1.5 canvas units per world unit that
    // is about -300 and 583, close to SANDBOX_MOTION_COUNTER. Moving the bar or the coin means
    // changing that constant too.
    UiTemplates::Picture(UiTemplates::Rect("Coin", bar, {0, 0.5f}, {70, 0}, {80, 80}), Art::Coin());
    auto* counterBox = UiTemplates::Rect("Counter", bar, {0, 0}, {130, 0}, {0, 0}, {0, 0});
    counterBox->GetComponent<dv::RectTransform>()->AnchorMax = {1, 1};
    counterBox->GetComponent<dv::RectTransform>()->SizeDelta = {-150, 0};
    auto* counter = canvasObject->AddComponent<SandboxCounter>();
    counter->Label =
        UiTemplates::Label(counterBox, "", 48, Color::FromBytes(255, 226, 140), dv::ETextAlign::Left);
    // Fills the label, created empty, with the starting count before the first press.
    counter->Show();

    BuildRows(canvasObject);

    // The button, labelled in both languages.
    auto* buttonObject = UiTemplates::Rect("Mine Button", canvasObject, {0.5f, 0}, {0, 150}, {600, 170});
    auto* button = UiTemplates::FaceButton(buttonObject, Art::Button());
    // The handler keeps a handle, so a press after the counter is gone does nothing.
    button->OnClick.Add([h = dv::Handle<SandboxCounter>(counter)] {
        if (SandboxCounter* c = h.Get()) c->Raise();
    });
    auto* caption = UiTemplates::Label(buttonObject, "광석 캐기\nMine ore", 44, Color::FromBytes(70, 34, 6));
    caption->Owner()->GetComponent<dv::RectTransform>()->AnchoredPosition = {0, 6};

    // Two toggles in a group choose the language of the counter.
    auto* group = canvasObject->AddComponent<dv::ToggleGroup>();
    const char* names[] = {"한국어", "English"};
    for (int i = 0; i < 2; ++i) {
        auto* box = UiTemplates::Rect(std::string("Toggle ") + names[i], canvasObject, {0, 0},
                                      {40.f + 300.f * static_cast<float>(i), 330}, {280, 90}, {0, 0});
        UiTemplates::Picture(box, Art::Panel(), Color::White(), dv::EImageType::Sliced);
        auto* mark = UiTemplates::Rect("Checkmark", box, {0, 0.5f}, {45, 0}, {50, 50});
        auto* markImage = UiTemplates::Picture(mark, Art::Coin());
        auto* textBox = UiTemplates::Rect("Text", box, {0, 0}, {80, 0}, {0, 0}, {0, 0});
        textBox->GetComponent<dv::RectTransform>()->AnchorMax = {1, 1};
        textBox->GetComponent<dv::RectTransform>()->SizeDelta = {-90, 0};
        UiTemplates::Label(textBox, names[i], 38, Color::White(), dv::ETextAlign::Left);
        auto* toggle = box->AddComponent<dv::Toggle>();
        toggle->Checkmark = markImage;
        // Set before the listener is added, so the starting state triggers no redraw. The first
        // toggle being on agrees with the counter's default of Korean.
        toggle->SetIsOn(i == 0, false);
        toggle->SetGroup(group);
        const bool korean = i == 0;
        toggle->OnValueChanged.Add([h = dv::Handle<SandboxCounter>(counter), korean](bool inOn) {
            SandboxCounter* c = h.Get();
            // Choosing a language changes both toggles, one off and one on. Only the one switched
            // on acts, so the order of the two events does not matter.
            if (!c || !inOn) return;
            c->Korean = korean;
            c->Show();
        });
    }
}
}  // namespace

void BuildSandboxScene() {
    InputManager::Instance();
    BuildWorld();
    BuildInterface();
    // Runs last because it draws on the "Mine" layer from BuildWorld and puts its button on the
    // canvas from BuildInterface.
    BuildSandboxMotion();
}

}  // namespace deepvein
