#include "game/mine/scene/InGameScene.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/assets/Art.h"
#include "game/assets/MineArt.h"
#include "game/mine/CameraCullingManager.h"
#include "game/mine/CameraScrollController.h"
#include "game/mine/CharacterAnimation.h"
#include "game/mine/InputManager.h"
#include "game/mine/effects/CoinBurstEffect.h"
#include "game/mine/effects/EffectManager.h"
#include "game/mine/effects/JiggleEffect.h"
#include "game/mine/effects/RockBreak.h"
#include "game/mine/effects/RockHitEffect.h"
#include "game/mine/effects/ShakePositionComponent.h"
#include "game/mine/facilities/Elevator.h"
#include "game/mine/facilities/Shaft.h"
#include "game/mine/facilities/TrasureBoxEffect.h"
#include "game/mine/facilities/UpgradeArrow.h"
#include "game/mine/facilities/Warehouse.h"
#include "game/mine/facilities/WorldTapArea.h"
#include "game/mine/foreman/ForemanUI.h"
#include "game/mine/miners/ElevatorMiner.h"
#include "game/mine/miners/ShaftMiner.h"
#include "game/mine/miners/WarehouseMiner.h"
#include "game/mine/ore/Floor.h"
#include "game/mine/ore/OreCollector.h"
#include "game/mine/ore/OreStorage.h"
#include "game/mine/scene/ElevatorManager.h"
#include "game/mine/scene/InGameMain.h"
#include "game/mine/scene/InGameMainUI.h"
#include "game/mine/scene/ShaftManager.h"
#include "game/mine/scene/WarehouseManager.h"
#include "game/mine/scene/WorldAnchor.h"
#include "game/ui/SimpleGauge.h"
#include "game/ui/ToastHelper.h"
#include "game/ui/TutorialHand.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;
using dv::Vector3;

// --- the column ---------------------------------------------------------------
// World layout (the camera starts at y 0 and shows 768 units above and below at 9:16).
constexpr float SHAFT_X = 40;       // centre of the shaft rooms
constexpr float SHAFT_TOP_Y = 40;   // floor of shaft 1
constexpr float GROUND_Y = 300;     // the grass line
constexpr float ELEVATOR_X = -335;  // the elevator's slot
constexpr float ROOM_WIDTH = 600;
constexpr float MINER_SCALE = 0.62f;
// Canvas units per world unit at the upright camera size (1920 / (2 x 768)).
constexpr float CU = 1.25f;

// Drawing order inside the "Mine" layer.
constexpr int ORDER_ROOM = 0;
constexpr int ORDER_PROPS = 10;
constexpr int ORDER_FOREMAN = 20;
constexpr int ORDER_ORE = 400;
constexpr int ORDER_CABIN = 30;

Color Rgb(int r, int g, int b, int a = 255) {
    return Color::FromBytes(r, g, b, a);
}
const Color TEXT_LIGHT = Rgb(255, 240, 210);
const Color TEXT_GOLD = Rgb(255, 214, 90);
const Color TEXT_DARK = Rgb(60, 30, 6);

dv::SpriteRenderer* Sprite(const std::string& inName, SceneObject* inParent,
                           std::shared_ptr<const dv::Sprite> inImage, Vector3 inAt, int inOrder,
                           Vector3 inScale = {1, 1, 1}, const char* inLayer = "Mine") {
    auto* o = SceneObject::Create(inName, inParent);
    o->SetLocalPosition(inAt);
    o->SetLocalScale(inScale);
    auto* r = o->AddComponent<dv::SpriteRenderer>();
    r->Image = std::move(inImage);
    r->SortingLayerName = inLayer;
    r->SortingOrder = inOrder;
    return r;
}

SceneObject* Point(const std::string& inName, SceneObject* inParent, Vector3 inAt) {
    auto* o = SceneObject::Create(inName, inParent);
    o->SetLocalPosition(inAt);
    return o;
}

// --- interface pieces ---------------------------------------------------------------

SceneObject* Ui(const std::string& inName, SceneObject* inParent, Vector2 inPosition, Vector2 inSize,
                Vector2 inAnchor = {0.5f, 0.5f}, Vector2 inPivot = {0.5f, 0.5f}) {
    auto* o = SceneObject::Create(inName, inParent);
    o->AddComponent<dv::RectTransform>()->Place(inAnchor, inPosition, inSize, inPivot);
    return o;
}

dv::Text* Label(SceneObject* inParent, const std::string& inName, const std::string& inText, float inSize,
                Color inColor, Vector2 inPosition = {}, Vector2 inBox = {0, 0},
                dv::ETextAlign inAlign = dv::ETextAlign::Center) {
    SceneObject* o = nullptr;
    if (inBox.X == 0) {
        o = SceneObject::Create(inName, inParent);
        o->AddComponent<dv::RectTransform>()->Stretch();
        o->GetComponent<dv::RectTransform>()->AnchoredPosition = inPosition;
    } else {
        o = Ui(inName, inParent, inPosition, inBox);
    }
    auto* text = o->AddComponent<dv::Text>();
    text->Content = inText;
    text->FontSize = inSize;
    text->Tint = inColor;
    text->Align = inAlign;
    text->RaycastTarget = false;
    return text;
}

dv::Image* Picture(SceneObject* inObject, std::shared_ptr<const dv::Sprite> inSprite,
                   Color inTint = Color::White(), bool inSliced = false) {
    auto* image = inObject->AddComponent<dv::Image>();
    image->Picture = std::move(inSprite);
    image->Tint = inTint;
    image->Type = inSliced ? dv::EImageType::Sliced : dv::EImageType::Simple;
    return image;
}

dv::Button* MakeButton(SceneObject* inParent, const std::string& inName, Vector2 inPosition, Vector2 inSize,
                       Color inTint) {
    auto* o = Ui(inName, inParent, inPosition, inSize);
    Picture(o, Art::Button(), inTint, true);
    auto* button = o->AddComponent<dv::Button>();
    o->AddComponent<ButtonEventPlayer>();
    return button;
}

// A canvas of the mine's own, riding with a world object.
SceneObject* FollowCanvas(const std::string& inName, SceneObject* inOwner, SceneObject* inTarget, int inOrder,
                          Vector3 inOffset = {}) {
    auto* canvasObject = SceneObject::Create(inName, inOwner);
    canvasObject->AddComponent<dv::RectTransform>();
    auto* canvas = canvasObject->AddComponent<dv::Canvas>();
    canvas->ReferenceResolution = {1080, 1920};
    canvas->MatchWidthOrHeight = 1;
    canvas->SortingOrder = inOrder;
    auto* anchor = Ui("Anchor", canvasObject, {}, {0, 0}, {0, 0});
    auto* follow = anchor->AddComponent<WorldAnchor>();
    follow->_target = inTarget;
    follow->_worldOffset = inOffset;
    return anchor;
}

// A small work gauge with its "current/total" text.
SimpleGauge* MakeGauge(SceneObject* inParent, Vector2 inPosition, float inWidth) {
    auto* frame = Ui("Gauge", inParent, inPosition, {inWidth, 22});
    Picture(frame, Art::Panel(), Rgb(255, 255, 255), true);
    auto* fill = Ui("Fill", frame, {-inWidth / 2 + 4, 0}, {inWidth - 8, 14}, {0.5f, 0.5f}, {0, 0.5f});
    Picture(fill, nullptr, Rgb(120, 220, 90));
    auto* gauge = frame->AddComponent<SimpleGauge>();
    gauge->_fillArea = fill->GetComponent<dv::RectTransform>();
    gauge->_txtContent = Label(frame, "Text", "", 16, TEXT_LIGHT);
    return gauge;
}

// The upgrade button and its greyed twin, with level, price and arrows.
void MakeUpgradeButtons(BaseFacility* ioFacility, SceneObject* inPanel, Vector2 inPosition) {
    for (int greyed = 0; greyed < 2; ++greyed) {
        dv::Button* button = MakeButton(inPanel, greyed ? "Upgrade Disabled" : "Upgrade", inPosition,
                                        {170, 92}, greyed ? Rgb(150, 140, 130) : Color::White());
        SceneObject* o = button->Owner();
        dv::Text* level =
            Label(o, "Level", "LEVEL 1", 20, greyed ? Rgb(70, 60, 50) : TEXT_DARK, {0, 22}, {160, 26});
        dv::Text* cost = Label(o, "Cost", "", 28, greyed ? Rgb(90, 80, 70) : TEXT_DARK, {12, -10}, {130, 34});
        auto* coin = Ui("Coin", o, {-60, -10}, {28, 28});
        Picture(coin, Art::Coin());
        if (greyed) {
            ioFacility->_btnUpgradeDisable = button;
            ioFacility->_txtLevelDisable = level;
            ioFacility->_txtLevelCostDisable = cost;
        } else {
            ioFacility->_btnUpgrade = button;
            ioFacility->_txtLevel = level;
            ioFacility->_txtLevelCost = cost;
            auto* arrows = o->AddComponent<UpgradeArrow>();
            arrows->_txtLevelCost = cost;
            for (int i = 0; i < 3; ++i) {
                auto* arrow = Ui("Arrow " + std::to_string(i + 1), o,
                                 {70.f - 16.f * static_cast<float>(i), 52}, {22, 26});
                Label(arrow, "Up", "▲", 24, Rgb(110, 240, 90));
                arrows->_imgArrowArray.emplace_back(arrow);
            }
        }
        o->SetActive(false);
    }
}

// The foreman panel: the hire offer, or the foreman's rank, boost, status and activate button.
ForemanUI* MakeForemanPanel(SceneObject* inParent, Vector2 inPosition) {
    auto* root = Ui("Foreman Panel", inParent, inPosition, {190, 110});
    root->SetActive(false);
    auto* panel = root->AddComponent<ForemanUI>();
    auto* none = Ui("No Foreman", root, {}, {190, 110});
    auto* hire = MakeButton(none, "Hire", {0, 0}, {170, 86}, Rgb(170, 230, 255));
    Label(hire->Owner(), "Title", "HIRE", 20, TEXT_DARK, {0, 20}, {160, 24});
    panel->_txtEquip = Label(hire->Owner(), "Price", "", 26, TEXT_DARK, {0, -12}, {160, 32});
    auto* hireGrey = MakeButton(none, "Hire Disabled", {0, 0}, {170, 86}, Rgb(150, 140, 130));
    Label(hireGrey->Owner(), "Title", "HIRE", 20, Rgb(70, 60, 50), {0, 20}, {160, 24});
    panel->_txtEquipDisable = Label(hireGrey->Owner(), "Price", "", 26, Rgb(80, 70, 60), {0, -12}, {160, 32});
    panel->_btnEquip = hire;
    panel->_btnEquipDisable = hireGrey;
    panel->_noForemanPanel = none;
    auto* with = Ui("Foreman", root, {}, {190, 110});
    Picture(with, Art::Panel(), Color::White(), true);
    panel->_txtRank = Label(with, "Rank", "", 20, TEXT_GOLD, {0, 38}, {180, 24});
    panel->_txtBoostType = Label(with, "Boost", "", 16, TEXT_LIGHT, {0, 18}, {180, 20});
    panel->_txtStatus = Label(with, "Status", "", 16, TEXT_LIGHT, {0, -2}, {180, 20});
    panel->_gauge = MakeGauge(with, {0, -22}, 160);
    auto* activate = MakeButton(with, "Activate", {0, -46}, {120, 36}, Rgb(140, 240, 120));
    Label(activate->Owner(), "Label", "BOOST", 18, TEXT_DARK);
    panel->_btnActivate = activate;
    panel->_foremanPanel = with;
    with->SetActive(false);
    root->SetActive(true);
    return panel;
}

// The tutorial hand: a pointing finger that bobs over what to tap.
TutorialHand* MakeHand(SceneObject* inParent, Vector2 inPosition) {
    auto* o = Ui("Tutorial Hand", inParent, inPosition, {70, 70});
    o->SetActive(false);
    Label(o, "Finger", "☝", 64, Color::White());
    auto* animator = o->AddComponent<dv::Animator>();
    auto controller = std::make_shared<dv::AnimatorController>();
    dv::AnimationClip idle(TutorialHand::HIDE_IDLE, 1, true);
    dv::AnimationClip center("CENTER", 0.8f, true);
    center.ScaleCurve = {{0, {1, 1, 1}}, {0.4f, {0.85f, 0.85f, 1}}, {0.8f, {1, 1, 1}}};
    controller->States = {{TutorialHand::HIDE_IDLE, idle, 0, 1},
                          {"CENTER", center, 0, 1},
                          {"LEFT", center, 0, 1},
                          {"RIGHT", center, 0, 1},
                          {"UP", center, 0, 1},
                          {"DOWN", center, 0, 1}};
    animator->SetController(controller);
    auto* hand = o->AddComponent<TutorialHand>();
    hand->_animator = animator;
    hand->_toActive = false;
    o->SetActive(true);
    return hand;
}

// A character: the walking object carries a body child that the animator moves.
CharacterAnimation* MakeCharacter(SceneObject* inParent, std::shared_ptr<const dv::Sprite> inImage,
                                  int inOrder, float inScale, bool inFaceLeft = false) {
    auto* body = Sprite("Body", inParent, std::move(inImage), {0, 0, 0}, inOrder,
                        {inFaceLeft ? -inScale : inScale, inScale, 1});
    auto* animator = body->Owner()->AddComponent<dv::Animator>();
    animator->SetController(MineCharacterController());
    auto* character = body->Owner()->AddComponent<CharacterAnimation>();
    character->_animator = animator;
    return character;
}

// A pile of ore under an object, its items stacked from the pile's own origin.
OreStorage* MakePile(SceneObject* inParent, Vector3 inAt, int inMax, int inPerRow, float inSpacing = 12,
                     float inHeight = 9) {
    auto* o = Point("Ore Pile", inParent, inAt);
    auto* items = Point("Items", o, {0, 0, 0});
    auto* pile = o->AddComponent<OreStorage>();
    pile->_rtOreParent = items;
    pile->_maxResources = inMax;
    pile->_resourcesPerRow = inPerRow;
    pile->_stackSpacing = inSpacing;
    pile->_stackHeight = inHeight;
    return pile;
}

// --- miners -------------------------------------------------------------------------

template <class T>
SceneObject* BuildMiner(SceneObject* inParent, const std::string& inName, int inPileMax, int inPerRow,
                        Vector3 inPileAt) {
    auto* root = SceneObject::Create(inName, inParent);
    root->SetActive(false);  // fields first, then the components wake
    auto* miner = root->AddComponent<T>();
    miner->_character = MakeCharacter(root, Art::Miner(), 100, MINER_SCALE);
    miner->_oreStorage = MakePile(root, inPileAt, inPileMax, inPerRow, 9, 7);
    auto* tap = Point("Tap", root, {0, 36, 0})->AddComponent<WorldTapArea>();
    tap->Size = {60, 80};
    miner->_btnClick = tap->Owner();
    auto* ui = FollowCanvas("Miner UI", root, root, 30, {0, 90, 0});
    miner->_gauge = MakeGauge(ui, {0, 0}, 96);
    miner->_gauge->Owner()->SetActive(false);
    miner->_txtDepositGold = Label(ui, "Load", "", 20, TEXT_GOLD, {0, 24}, {140, 24});
    dv::Handle<T> self(miner);
    tap->OnClick.Add([self] {
        if (T* m = self.Get())
            if (BaseFacility* f = m->ParentFacility()) f->OnClick();
    });
    root->SetActive(true);
    return root;
}

// --- facilities ---------------------------------------------------------------------

SceneObject* BuildShaft(SceneObject* inParent) {
    auto* root = SceneObject::Create("Shaft", inParent);
    root->SetActive(false);
    auto* shaft = root->AddComponent<Shaft>();
    shaft->_minerPrefab = MineTemplates::SHAFT_MINER;

    // Rock around the room; its tint darkens with depth once the shaft knows its step.
    auto* strata = Point("Strata", root, {0, 0, 0});
    for (float x : {-384.f, -128.f, 128.f, 384.f}) {
        auto* rock =
            Sprite("Rock", strata, Art::RockWall(), {x, 85, 0}, -10, {1, 205.f / 256.f, 1}, "Background");
        shaft->_sprites.emplace_back(rock);
    }
    auto* open = Point("Open", root, {0, 0, 0});
    auto* closed = Point("Closed", root, {0, 0, 0});
    shaft->_rtShaftOpen = open;
    shaft->_rtShaftClose = closed;
    shaft->_sprites.emplace_back(Sprite("Room", open, MineArt::ShaftRoom(), {0, 0, 0}, ORDER_ROOM));
    shaft->_sprites.emplace_back(Sprite("Boards", closed, MineArt::ShaftBoarded(), {0, 0, 0}, ORDER_ROOM));
    shaft->_sprites.emplace_back(Sprite("Bin", open, MineArt::StorageBin(), {-232, 6, 0}, ORDER_PROPS + 2));

    // The rock face: the stone that jiggles, breaking through its stages.
    auto* rock = Sprite("Rock Face", root, MineArt::RockFace(0), {262, 6, 0}, ORDER_PROPS);
    auto* rockAnimator = rock->Owner()->AddComponent<dv::Animator>();
    {
        auto controller = std::make_shared<dv::AnimatorController>();
        auto still = [](const char* inName, int inStage) {
            dv::AnimationClip clip(inName, 0.3f, false);
            clip.SpriteFrames = {MineArt::RockFace(inStage)};
            return dv::AnimatorController::StateDef{inName, clip, 0, 1};
        };
        controller->States = {still("Idle", 0),      still("Break_01", 1), still("Break_02", 2),
                              still("Break_03", 3),  still("Break_04", 4), still("Break_05", 5),
                              still("Break_Last", 6)};
        rockAnimator->SetController(controller);
    }
    auto* rockBreak = rock->Owner()->AddComponent<RockBreak>();
    rockBreak->_animator = rockAnimator;
    shaft->_targetRockBreak = rockBreak;
    auto* flash = Sprite("Stone Flash", rock->Owner(), MineArt::RockFace(0), {0, 0, 0}, ORDER_PROPS + 1);
    flash->Tint = Rgb(255, 240, 200, 150);
    auto* jiggle = flash->Owner()->AddComponent<JiggleEffect>();
    jiggle->_scale = 1.06f;
    jiggle->_rotateAngle = 3;
    shaft->_targetStone = jiggle;
    auto* hitObject = Point("Rock Hit", root, {215, 70, 0});
    auto* debris = hitObject->AddComponent<dv::ParticleSystem>();
    debris->Image = Art::Ore();
    debris->ImageScale = 0.25f;
    debris->Bursts = {{0, 8}};
    debris->Duration = 0.2f;
    debris->LifetimeRange = {0.3f, 0.6f};
    debris->SpeedRange = {80, 200};
    debris->Direction = 150;
    debris->Spread = 80;
    debris->Gravity = {0, -600};
    debris->StartColor = Rgb(170, 140, 110);
    debris->SortingLayerName = "Mine";
    debris->SortingOrder = ORDER_ORE + 50;
    auto* hit = hitObject->AddComponent<RockHitEffect>();
    hit->_psDebris = debris;
    hit->_fxMaterialList = {Art::Ore()};
    shaft->_targetRockHitEffect = hit;
    auto* dust = Point("Dust", root, {0, 60, 0})->AddComponent<dv::ParticleSystem>();
    dust->Image = MineArt::Glow();
    dust->ImageScale = 1.4f;
    dust->Bursts = {{0, 24}};
    dust->Duration = 0.3f;
    dust->LifetimeRange = {0.6f, 1.2f};
    dust->SpeedRange = {60, 220};
    dust->Spread = 360;
    dust->Gravity = {0, -40};
    dust->StartColor = Rgb(190, 170, 150, 200);
    dust->SortingLayerName = "Mine";
    dust->SortingOrder = ORDER_ORE + 60;
    shaft->_dustEffect = dust;

    // Walk ends: storage by the elevator on the left, the rock face on the right.
    shaft->_startLocation = Point("Start", root, {-170, 10, 0});
    shaft->_endLocation = Point("End", root, {196, 10, 0});
    shaft->_rtOreParent = Point("Ore Parent", root, {212, 70, 0});
    auto* floor = Point("Floor", root, {0, 0, 0})->AddComponent<Floor>();
    floor->_floorY = 4;
    floor->_width = ROOM_WIDTH;
    floor->_thickness = 8;
    shaft->_oreStorage = MakePile(root, {-232, 40, 0}, 40, 7, 10, 8);
    auto* collector = Point("Collector", root, {0, 0, 0})->AddComponent<OreCollector>();
    shaft->_oreCollector = collector;

    // The foreman stands by the bin, watching the crew.
    auto* foremanSpot = Point("Foreman", root, {-80, 10, 0});
    shaft->_foreman = MakeCharacter(foremanSpot, Art::Miner(), ORDER_FOREMAN, 0.66f);
    foremanSpot->SetActive(false);

    // The reward box waits on the floor in the middle of the room.
    auto* boxObject =
        Sprite("Reward Box", root, MineArt::TreasureBox(false), {80, 8, 0}, ORDER_ORE + 20)->Owner();
    auto* boxAnimator = boxObject->AddComponent<dv::Animator>();
    boxAnimator->SetController(TrasureBoxEffect::MakeController());
    auto* boxTap = boxObject->AddComponent<WorldTapArea>();
    boxTap->Size = {100, 90};
    boxTap->Offset = {0, 40};
    auto* box = boxObject->AddComponent<TrasureBoxEffect>();
    box->_animator = boxAnimator;
    box->_button = boxTap;
    shaft->_trasureBoxEffect = box;

    auto* tap = Point("Tap", root, {20, 85, 0})->AddComponent<WorldTapArea>();
    tap->Size = {ROOM_WIDTH - 40, 160};
    shaft->_btnClick = tap;

    // The shaft's panel rides with it.
    auto* ui = FollowCanvas("Shaft UI", root, root, 10);
    auto* number = Ui("Number", ui, {-286 * CU, 132 * CU}, {56, 56});
    Picture(number, Art::Coin(), Rgb(200, 200, 210));
    shaft->_txtShaftNumber = Label(number, "Text", "1", 30, TEXT_DARK);
    shaft->_txtDepositGold = Label(ui, "Stored", "0", 26, TEXT_GOLD, {-232 * CU, 108 * CU}, {200, 32});
    MakeUpgradeButtons(shaft, ui, {-70 * CU, 112 * CU});
    shaft->_foremanUI = MakeForemanPanel(ui, {90 * CU, 112 * CU});
    shaft->_tutorialHand = MakeHand(ui, {150 * CU, 40 * CU});
    box->_txtReward = Label(ui, "Reward", "", 24, TEXT_GOLD, {80 * CU, 100 * CU}, {160, 30});
    box->_txtReward->Owner()->SetActive(false);
    for (int greyed = 0; greyed < 2; ++greyed) {
        dv::Button* buy = MakeButton(ui, greyed ? "New Shaft Disabled" : "New Shaft", {0, 80 * CU},
                                     {300, 110}, greyed ? Rgb(150, 140, 130) : Rgb(140, 240, 120));
        Label(buy->Owner(), "Title", "NEW SHAFT", 26, greyed ? Rgb(70, 60, 50) : TEXT_DARK, {0, 24},
              {280, 30});
        dv::Text* price =
            Label(buy->Owner(), "Price", "", 36, greyed ? Rgb(80, 70, 60) : TEXT_DARK, {16, -16}, {220, 40});
        auto* coin = Ui("Coin", buy->Owner(), {-100, -16}, {36, 36});
        Picture(coin, Art::Coin());
        (greyed ? shaft->_btnNewShaftDisable : shaft->_btnNewShaft) = buy;
        (greyed ? shaft->_txtNewShaftGoldDisable : shaft->_txtNewShaftGold) = price;
    }
    root->SetActive(true);
    return root;
}

SceneObject* BuildElevator(SceneObject* inParent) {
    auto* root = SceneObject::Create("Elevator", inParent);
    root->SetActive(false);
    auto* elevator = root->AddComponent<Elevator>();
    elevator->_minerPrefab = MineTemplates::ELEVATOR_MINER;
    // The slot runs from the head frame down past the deepest shaft; the tiles are culled off screen.
    for (int i = 0; i < 40; ++i)
        elevator->_sprites.emplace_back(Sprite("Slot", root, MineArt::ElevatorShaft(),
                                               {0, -128.f - 256.f * static_cast<float>(i), 0}, ORDER_ROOM));
    Sprite("Head Frame", root, MineArt::HeadFrame(), {0, 0, 0}, ORDER_PROPS);
    auto* cabin = Point("Cabin", root, {0, 0, 0});
    Sprite("Cage", cabin, MineArt::Cabin(), {0, -6, 0}, ORDER_CABIN);
    auto* ropes = Point("Rope", cabin, {0, 0, 0});
    for (int i = 0; i < 120; ++i)
        Sprite("Rope", ropes, MineArt::Rope(), {0, 140.f + 64.f * static_cast<float>(i), 0}, ORDER_CABIN - 1);
    elevator->_imgElevator = cabin;
    elevator->_ropes = ropes;
    elevator->_minerParent = root;
    elevator->_startLocation = Point("Start", root, {0, 0, 0});
    elevator->_endLocation = Point("End", root, {0, 0, 0});
    // The storage at the top, on the platform beside the slot.
    Sprite("Platform Bin", root, MineArt::StorageBin(), {130, 0, 0}, ORDER_PROPS + 2);
    elevator->_oreStorage = MakePile(root, {130, 34, 0}, 40, 7, 10, 8);
    elevator->_rtOreParent = Point("Ore Parent", root, {130, 60, 0});
    elevator->_oreCollector = Point("Collector", root, {0, 0, 0})->AddComponent<OreCollector>();
    auto* foremanSpot = Point("Foreman", root, {-40, 0, 0});
    elevator->_foreman = MakeCharacter(foremanSpot, Art::Miner(), ORDER_FOREMAN, 0.66f);
    foremanSpot->SetActive(false);
    auto* tap = Point("Tap", root, {40, 60, 0})->AddComponent<WorldTapArea>();
    tap->Size = {200, 160};
    elevator->_btnClick = tap;
    auto* ui = FollowCanvas("Elevator UI", root, root, 12);
    elevator->_txtDepositGold = Label(ui, "Stored", "0", 26, TEXT_GOLD, {130 * CU, 96 * CU}, {200, 32});
    MakeUpgradeButtons(elevator, ui, {20 * CU, 170 * CU});
    elevator->_foremanUI = MakeForemanPanel(ui, {20 * CU, 250 * CU});
    elevator->_tutorialHand = MakeHand(ui, {60 * CU, 40 * CU});
    root->SetActive(true);
    return root;
}

SceneObject* BuildWarehouse(SceneObject* inParent) {
    auto* root = SceneObject::Create("Warehouse", inParent);
    root->SetActive(false);
    auto* warehouse = root->AddComponent<Warehouse>();
    warehouse->_minerPrefab = MineTemplates::WAREHOUSE_MINER;
    warehouse->_sprites.emplace_back(
        Sprite("Building", root, MineArt::WarehouseBuilding(), {140, 0, 0}, ORDER_ROOM));
    auto* merchantSpot = Point("Merchant", root, {240, 0, 0});
    warehouse->_foremanMerchant = MakeCharacter(merchantSpot, MineArt::Merchant(), ORDER_FOREMAN, 0.8f);
    warehouse->_startLocation = Point("Start", root, {60, 0, 0});
    warehouse->_endLocation = Point("End", root, {-190, 0, 0});
    warehouse->_oreLocation = Point("Ore Spawn", root, {-200, 40, 0});
    warehouse->_oreStorage = MakePile(root, {150, 12, 0}, 1, 1);
    warehouse->_rtOreParent = Point("Ore Parent", root, {150, 40, 0});
    warehouse->_oreCollector = Point("Collector", root, {0, 0, 0})->AddComponent<OreCollector>();
    auto* coins = Point("Coins", root, {200, 120, 0})->AddComponent<dv::ParticleSystem>();
    coins->Image = Art::Coin();
    coins->ImageScale = 0.4f;
    coins->Bursts = {{0, 10}};
    coins->Duration = 0.2f;
    coins->LifetimeRange = {0.5f, 0.8f};
    coins->SpeedRange = {120, 260};
    coins->Direction = 90;
    coins->Spread = 100;
    coins->Gravity = {0, -600};
    coins->SortingLayerName = "Mine";
    coins->SortingOrder = ORDER_ORE + 80;
    warehouse->_coinEffect = coins;
    auto* foremanSpot = Point("Foreman", root, {20, 0, 0});
    warehouse->_foreman = MakeCharacter(foremanSpot, Art::Miner(), ORDER_FOREMAN, 0.66f, true);
    foremanSpot->SetActive(false);
    auto* tap = Point("Tap", root, {100, 120, 0})->AddComponent<WorldTapArea>();
    tap->Size = {440, 260};
    warehouse->_btnClick = tap;
    auto* ui = FollowCanvas("Warehouse UI", root, root, 12);
    MakeUpgradeButtons(warehouse, ui, {320 * CU, 300 * CU});
    warehouse->_foremanUI = MakeForemanPanel(ui, {320 * CU, 190 * CU});
    warehouse->_tutorialHand = MakeHand(ui, {140 * CU, 150 * CU});
    root->SetActive(true);
    return root;
}

// --- the scene ------------------------------------------------------------------------

void BuildHud(SceneObject* inCamera) {
    SceneObject::Create("EventSystem")->AddComponent<dv::EventSystem>();
    auto* canvasObject = SceneObject::Create("HUD");
    canvasObject->AddComponent<dv::RectTransform>();
    auto* canvas = canvasObject->AddComponent<dv::Canvas>();
    canvas->ReferenceResolution = {1080, 1920};
    canvas->MatchWidthOrHeight = 1;
    canvas->SortingOrder = 50;
    auto* bar = Ui("Gold Bar", canvasObject, {0, -28}, {560, 110}, {0.5f, 1}, {0.5f, 1});
    Picture(bar, Art::Panel(), Color::White(), true);
    auto* coin = Ui("Coin", bar, {-220, 0}, {80, 80});
    Picture(coin, Art::Coin());
    auto* ui = canvasObject->AddComponent<InGameMainUI>();
    ui->_txtTotalGold = Label(bar, "Gold", "0", 56, TEXT_GOLD, {40, 0}, {420, 80});
    // Coins of a sale fly to the counter: the effects live in the camera's space, under the counter.
    auto* effectsObject = SceneObject::Create("Effects", inCamera);
    effectsObject->SetActive(false);
    auto* counter = Point("Counter Coin", effectsObject, {-176, 768 - 82, 10});
    auto* sparkle = counter->AddComponent<dv::ParticleSystem>();
    sparkle->Image = MineArt::Glow();
    sparkle->ImageScale = 0.8f;
    sparkle->Bursts = {{0, 6}};
    sparkle->Duration = 0.1f;
    sparkle->LifetimeRange = {0.2f, 0.4f};
    sparkle->SpeedRange = {40, 120};
    sparkle->StartColor = Rgb(255, 230, 140);
    sparkle->SortingLayerName = "Effects";
    auto* effects = effectsObject->AddComponent<EffectManager>();
    effects->_imgCoin = counter;
    effects->_coinEffect = sparkle;
    for (int i = 0; i < 2; ++i) {
        auto* burstObject = Point(i == 0 ? "Sale Coins" : "Reward Coins", effectsObject, {0, 0, 10});
        auto* burst = burstObject->AddComponent<CoinBurstEffect>();
        (i == 0 ? effects->_warehouseCoinBurstEffect : effects->_trasureBoxCoinBurstEffect) = burst;
    }
    effectsObject->SetActive(true);
}

}  // namespace

std::shared_ptr<const dv::AnimatorController> MineCharacterController() {
    static std::shared_ptr<const dv::AnimatorController> shared;
    if (shared) return shared;
    auto controller = std::make_shared<dv::AnimatorController>();
    controller->Name = "MineCharacter";
    constexpr float SWING = 0.5f, HIT = 0.32f;
    dv::AnimationClip mining("Mining", SWING, false);
    mining.Events.push_back({HIT, "OnTrigger"});
    // Wind up, strike at the hit moment, recover.
    mining.RotationCurve = {{0, 0.f}, {HIT * 0.7f, 16.f}, {HIT, -14.f}, {SWING, 0.f}};
    mining.PositionCurve = {{0, {0, 0, 0}}, {HIT * 0.7f, {-3, 2, 0}}, {HIT, {4, -1, 0}}, {SWING, {0, 0, 0}}};
    dv::AnimationClip walk("Walk", 0.5f, true);
    walk.PositionCurve = {
        {0, {0, 0, 0}}, {0.125f, {0, 5, 0}}, {0.25f, {0, 0, 0}}, {0.375f, {0, 5, 0}}, {0.5f, {0, 0, 0}}};
    walk.RotationCurve = {{0, -3.f}, {0.25f, 3.f}, {0.5f, -3.f}};
    dv::AnimationClip idle("Idle", 1.6f, true);
    idle.ScaleCurve = {{0, {1, 1, 1}}, {0.8f, {1, 1.03f, 1}}, {1.6f, {1, 1, 1}}};
    dv::AnimationClip stay("Stay", 0.8f, true);
    stay.PositionCurve = {{0, {0, 0, 0}}, {0.4f, {0, -3, 0}}, {0.8f, {0, 0, 0}}};
    dv::AnimationClip hit("Hit", 0.4f, false);
    hit.RotationCurve = {{0, 0.f}, {0.15f, -12.f}, {0.4f, 0.f}};
    dv::AnimationClip exchange("Exchange", 0.6f, false);
    exchange.PositionCurve = {
        {0, {0, 0, 0}}, {0.15f, {0, 10, 0}}, {0.3f, {0, 0, 0}}, {0.45f, {0, 6, 0}}, {0.6f, {0, 0, 0}}};
    controller->States = {{"Idle", idle, 0, 1}, {"Walk", walk, 0, 1},         {"Mining", mining, 0, 1},
                          {"Hit", hit, 0, 1},   {"Exchange", exchange, 0, 1}, {"Stay", stay, 0, 1}};
    // One swing, one hit: the character is idle again when the clip ends.
    controller->Transitions = {
        {"Mining", "Idle", "", 1, 0}, {"Hit", "Idle", "", 1, 0}, {"Exchange", "Idle", "", 1, 0}};
    shared = controller;
    return shared;
}

void BuildInGameScene() {
    dv::SortingLayers::Add("Background");
    dv::SortingLayers::Add("Mine");
    dv::SortingLayers::Add("Effects");
    InputManager::Instance();
    CameraCullingManager::Instance();
    if (ToastHelper* toasts = ToastHelper::Instance(); toasts && !toasts->Layout()) toasts->Initialize();

    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<dv::Camera>();
    camera->IsMain = true;
    camera->OrthographicSize = 768;
    camera->BackgroundColor = Rgb(22, 16, 12);
    auto* scroll = cameraObject->AddComponent<CameraScrollController>();
    scroll->_targetCamera = camera;

    auto* mine = SceneObject::Create("Mine");
    auto* shake = mine->AddComponent<ShakePositionComponent>();
    // One wide surface to drag the mine by; it touches nothing.
    auto* backdrop = Point("Backdrop", mine, {0, -20000, 0})->AddComponent<dv::BoxCollider2D>();
    backdrop->Size = {4000, 42000};
    backdrop->IsTrigger = true;
    backdrop->CategoryBits = 0x8000;
    backdrop->MaskBits = 0;
    auto* surface =
        Sprite("Surface", mine, MineArt::Surface(), {0, GROUND_Y - 20, 0}, -20, {1, 1, 1}, "Background");
    auto* topsoil =
        Sprite("Topsoil", mine, Art::RockLedge(), {0, GROUND_Y - 30, 0}, -5, {5, 1.2f, 1}, "Background");

    auto* shafts = Point("Shafts", mine, {SHAFT_X, SHAFT_TOP_Y, 0});
    auto* elevatorParent = Point("Elevator", mine, {ELEVATOR_X, GROUND_Y, 0});
    auto* warehouseParent = Point("Warehouse", mine, {60, GROUND_Y, 0});

    auto* managers = SceneObject::Create("Managers");
    auto* shaftManager = managers->AddComponent<ShaftManager>();
    shaftManager->_shaftParent = shafts;
    shaftManager->_shaftPrefab = MineTemplates::SHAFT;
    shaftManager->_shakePositionComponent = shake;
    shaftManager->_cameraScrollController = scroll;
    auto* elevatorManager = managers->AddComponent<ElevatorManager>();
    elevatorManager->_elevatorParent = elevatorParent;
    elevatorManager->_elevatorPrefab = MineTemplates::ELEVATOR;
    auto* warehouseManager = managers->AddComponent<WarehouseManager>();
    warehouseManager->_warehouseParent = warehouseParent;
    warehouseManager->_warehousePrefab = MineTemplates::WAREHOUSE;
    auto* main = managers->AddComponent<InGameMain>();
    main->_sprites = {surface, topsoil};
    BuildHud(cameraObject);
}

void RegisterMineScene() {
    dv::Templates::Register(MineTemplates::SHAFT_MINER, [](SceneObject* inParent) {
        return BuildMiner<ShaftMiner>(inParent, "Shaft Miner", 12, 4, {-24, 40, 0});
    });
    dv::Templates::Register(MineTemplates::ELEVATOR_MINER, [](SceneObject* inParent) {
        return BuildMiner<ElevatorMiner>(inParent, "Elevator Operator", 20, 5, {30, 12, 0});
    });
    dv::Templates::Register(MineTemplates::WAREHOUSE_MINER, [](SceneObject* inParent) {
        return BuildMiner<WarehouseMiner>(inParent, "Warehouse Worker", WarehouseMiner::PILE_LIMIT, 6,
                                          {-30, 46, 0});
    });
    dv::Templates::Register(MineTemplates::SHAFT, BuildShaft);
    dv::Templates::Register(MineTemplates::ELEVATOR, BuildElevator);
    dv::Templates::Register(MineTemplates::WAREHOUSE, BuildWarehouse);
    dv::SceneManager::Register(IN_GAME_SCENE, BuildInGameScene);
}

}  // namespace deepvein
