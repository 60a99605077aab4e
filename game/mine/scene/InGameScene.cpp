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
#include "game/assets/ArtHelpers.h"
#include "game/assets/MineArt.h"
#include "game/locale/LocaleExtensions.h"
#include "game/locale/TextComponents.h"
#include "game/mine/animation/CharacterAnimation.h"
#include "game/mine/camera/CameraCullingManager.h"
#include "game/mine/camera/CameraScrollController.h"
#include "game/mine/camera/InputManager.h"
#include "game/mine/effects/CoinBurstEffect.h"
#include "game/mine/effects/EffectManager.h"
#include "game/mine/effects/JiggleEffect.h"
#include "game/mine/effects/RockBreak.h"
#include "game/mine/effects/RockHitEffect.h"
#include "game/mine/effects/ShakePositionComponent.h"
#include "game/mine/effects/SpriteMirror.h"
#include "game/mine/facilities/Elevator.h"
#include "game/mine/facilities/ElevatorManager.h"
#include "game/mine/facilities/Shaft.h"
#include "game/mine/facilities/ShaftManager.h"
#include "game/mine/facilities/TrasureBoxEffect.h"
#include "game/mine/facilities/UpgradeArrow.h"
#include "game/mine/facilities/Warehouse.h"
#include "game/mine/facilities/WarehouseManager.h"
#include "game/mine/facilities/WorldTapArea.h"
#include "game/mine/foreman/ForemanUI.h"
#include "game/mine/miners/ElevatorMiner.h"
#include "game/mine/miners/ShaftMiner.h"
#include "game/mine/miners/WarehouseMiner.h"
#include "game/mine/ore/Floor.h"
#include "game/mine/ore/OreCollector.h"
#include "game/mine/ore/OrePoolManager.h"
#include "game/mine/ore/OreStorage.h"
#include "game/mine/ore/OreTemplates.h"
#include "game/mine/scene/InGameMain.h"
#include "game/mine/scene/InGameMainUI.h"
#include "game/mine/scene/TopBarButtons.h"
#include "game/mine/scene/WorldAnchor.h"
#include "game/mine/trip/MineLayout.h"
#include "game/ui/SimpleGauge.h"
#include "game/ui/ToastHelper.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;
using dv::Vector3;

// --- the column ---------------------------------------------------------------
// World layout (the camera starts at y 0 and shows 768 units above and below at 9:16).
using MineLayout::ELEVATOR_X;
using MineLayout::GROUND_Y;
using MineLayout::SHAFT_TOP_Y;
using MineLayout::SHAFT_X;
constexpr float ROOM_WIDTH = 600;
constexpr float MINER_SCALE = 0.62f;
constexpr float FOREMAN_SCALE = 0.6f;
constexpr float REWARD_BOX_X = 135;    // the reward box, between the foreman panel and the rock face
constexpr float ELEVATOR_BIN_X = 170;  // the elevator's storage, right of the head frame
// The facilities' canvases are laid out for a 1620 x 2880 screen, so their panels come out at two
// thirds of the interface's size; a world unit is then 2880 / (2 x 768) of their canvas units.
constexpr float CANVAS_PER_WORLD = 1.875f;

// Drawing order: the whole mine shares the default layer with the ore and the bosses, the rock far behind.
constexpr int BACKDROP_ORDER = -1000;
constexpr int ORDER_ROOM = 0;
constexpr int ORDER_PROPS = 10;
constexpr int ORDER_ORE = 400;
constexpr int ORDER_CABIN = 30;

using art::Rgb;
using UiTemplates::Centered;
using UiTemplates::LabelAt;
using UiTemplates::Picture;
using UiTemplates::Stretched;
const Color TEXT_LIGHT = Rgb(255, 240, 210);
const Color TEXT_GOLD = Rgb(255, 214, 90);
const Color TEXT_DARK = Rgb(60, 30, 6);
// On the stone-grey face of a button the player cannot pay for yet: the price stays readable.
const Color TEXT_ON_GREY = Rgb(36, 26, 18);
// The smallest text of the facilities' canvases: 12 pixels at 540 x 960, where a canvas unit is a third of
// one.
constexpr float SMALL_TEXT = 38;

dv::SpriteRenderer* Sprite(const std::string& inName, SceneObject* inParent,
                           std::shared_ptr<const dv::Sprite> inImage, Vector3 inAt, int inOrder,
                           Vector3 inScale = {1, 1, 1}, const char* inLayer = "Default") {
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

dv::Button* MakeButton(SceneObject* inParent, const std::string& inName, Vector2 inPosition, Vector2 inSize,
                       Color inTint) {
    return UiTemplates::MakeButton(inParent, inName, "", {0.5f, 0.5f}, inPosition, inSize, inTint);
}

// A canvas of the mine's own, riding with a world object.
SceneObject* FollowCanvas(const std::string& inName, SceneObject* inOwner, SceneObject* inTarget, int inOrder,
                          Vector3 inOffset = {}) {
    auto* canvasObject = SceneObject::Create(inName, inOwner);
    UiTemplates::AddCanvas(canvasObject, {1620, 2880}, inOrder);
    auto* anchor = Centered("Anchor", canvasObject, {}, {0, 0});
    auto* follow = anchor->AddComponent<WorldAnchor>();
    follow->_target = inTarget;
    follow->_worldOffset = inOffset;
    return anchor;
}

// A small work gauge with its "current/total" text, large enough to read on a phone. The fill is a
// deep green, so the white text reads on the filled part and the dark trough alike.
SimpleGauge* MakeGauge(SceneObject* inParent, Vector2 inPosition, float inWidth) {
    SimpleGauge* gauge = UiTemplates::MakeGauge(inParent, "Gauge", {0.5f, 0.5f}, inPosition, {inWidth, 46},
                                                Rgb(40, 118, 44), true);
    if (dv::Text* text = gauge->_txtContent.Get()) text->FontSize = SMALL_TEXT;
    return gauge;
}

// The greyed twin of a button: the stone-grey face, so its dark text keeps its contrast.
void GreyFace(dv::Button* ioButton) {
    if (auto* face = ioButton->Owner()->GetComponent<dv::Image>()) {
        face->Picture = UiArt::DisabledButton();
        face->Tint = Color::White();
    }
}

// The upgrade button and its greyed twin, with level, price and arrows.
void MakeUpgradeButtons(BaseFacility* ioFacility, SceneObject* inPanel, Vector2 inPosition) {
    for (int greyed = 0; greyed < 2; ++greyed) {
        dv::Button* button = MakeButton(inPanel, greyed ? "Upgrade Disabled" : "Upgrade", inPosition,
                                        {250, 130}, Color::White());
        if (greyed) GreyFace(button);
        SceneObject* o = button->Owner();
        const Color ink = greyed ? TEXT_ON_GREY : TEXT_DARK;
        dv::Text* level = LabelAt(o, "Level", LocaleExtensions::Locale("MINE_LEVEL", {1}), {0, 30}, {236, 44},
                                  SMALL_TEXT, ink);
        dv::Text* cost = LabelAt(o, "Cost", "", {18, -18}, {190, 50}, 44, ink);
        auto* coin = Centered("Coin", o, {-86, -18}, {40, 40});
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
                auto* arrow = Centered("Arrow " + std::to_string(i + 1), o,
                                       {104.f - 26.f * static_cast<float>(i), 78}, {30, 30});
                Picture(arrow, UiArt::UpArrow())->RaycastTarget = false;
                arrows->_imgArrowArray.emplace_back(arrow);
            }
        }
        o->SetActive(false);
    }
}

// The foreman panel: the hire offer, or the foreman's rank, boost, status and activate button.
ForemanUI* MakeForemanPanel(SceneObject* inParent, Vector2 inPosition) {
    SceneObject* panel = dv::Templates::Instantiate("Mine/ForemanPanel", inParent);
    if (!panel) return nullptr;
    if (auto* rect = panel->GetComponent<dv::RectTransform>()) rect->AnchoredPosition = inPosition;
    return panel->GetComponentInChildren<ForemanUI>(true);
}

// The tutorial hand, a sprite of the world pointing at a spot of the facility (its fingertip at inAt).
TutorialHand* MakeHand(SceneObject* inFacility, Vector3 inAt) {
    SceneObject* hand = dv::Templates::Instantiate("UI/TutorialHand", inFacility);
    if (!hand) return nullptr;
    hand->SetLocalPosition(inAt);
    return hand->GetComponentInChildren<TutorialHand>(true);
}

// A foreman or the merchant standing at a spot. A foreman's facility shows the figure once one is hired.
CharacterAnimation* MakeBoss(SceneObject* inSpot, const char* inTemplate, float inScale = 1) {
    inSpot->SetLocalScale({inScale, inScale, 1});
    SceneObject* figure = dv::Templates::Instantiate(inTemplate, inSpot);
    return figure ? figure->GetComponentInChildren<CharacterAnimation>(true) : nullptr;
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
    pile->_oreTemplate = OreTemplates::ORE_ITEM;
    return pile;
}

// --- miners -------------------------------------------------------------------------

// inLoadAt places the load text against the point above the miner's head, in canvas units.
template <class T>
SceneObject* BuildMiner(SceneObject* inParent, const std::string& inName, int inPileMax, int inPerRow,
                        Vector3 inPileAt, Vector2 inLoadAt = {0, 50}, Vector2 inLoadSize = {150, 50}) {
    auto* root = SceneObject::Create(inName, inParent);
    root->SetActive(false);  // fields first, then the components wake
    auto* miner = root->AddComponent<T>();
    miner->_character = MakeCharacter(root, Art::Miner(), 100, MINER_SCALE);
    miner->_oreStorage = MakePile(root, inPileAt, inPileMax, inPerRow, 9, 7);
    auto* tap = Point("Tap", root, {0, 36, 0})->AddComponent<WorldTapArea>();
    tap->Size = {60, 80};
    miner->_btnClick = tap->Owner();
    auto* ui = FollowCanvas("Miner UI", root, root, 30, {0, 90, 0});
    miner->_gauge = MakeGauge(ui, {0, 0}, 170);
    miner->_gauge->Owner()->SetActive(false);
    miner->_txtDepositGold =
        UiTemplates::PlatedLabel(ui, "Load", "", inLoadAt, inLoadSize, SMALL_TEXT, TEXT_GOLD);
    dv::Handle<T> self(miner);
    tap->OnClick.Add([self] {
        if (T* m = self.Get())
            if (MinerSite* f = m->ParentFacility()) f->OnClick();
    });
    root->SetActive(true);
    return root;
}

// --- facilities ---------------------------------------------------------------------

// The room: rock around it, its open and boarded-up looks and the storage bin.
void BuildShaftRoom(Shaft* ioShaft, SceneObject* inRoot) {
    // Rock around the room; its tint darkens with depth once the shaft knows its step.
    auto* strata = Point("Strata", inRoot, {0, 0, 0});
    for (float x : {-384.f, -128.f, 128.f, 384.f}) {
        // A unit wider and taller than the spacing, so neighbouring tiles and shafts' rock overlap instead
        // of leaving a seam where their edges fall between two pixels.
        auto* rock = Sprite("Rock", strata, Art::RockWall(), {x, 85, 0}, BACKDROP_ORDER + 20,
                            {257.f / 256.f, 207.f / 256.f, 1});
        ioShaft->_sprites.emplace_back(rock);
        ioShaft->_strata.emplace_back(rock);
    }
    auto* open = Point("Open", inRoot, {0, 0, 0});
    auto* closed = Point("Closed", inRoot, {0, 0, 0});
    ioShaft->_rtShaftOpen = open;
    ioShaft->_rtShaftClose = closed;
    ioShaft->_sprites.emplace_back(Sprite("Room", open, MineArt::ShaftRoom(), {0, 0, 0}, ORDER_ROOM));
    ioShaft->_sprites.emplace_back(Sprite("Boards", closed, MineArt::ShaftBoarded(), {0, 0, 0}, ORDER_ROOM));
    ioShaft->_sprites.emplace_back(Sprite("Bin", open, MineArt::StorageBin(), {-232, 6, 0}, ORDER_PROPS + 2));
}

// The rock face: the stone that jiggles, breaking through its stages, with the debris of a hit and
// the dust of a purchase.
void BuildRockFace(Shaft* ioShaft, SceneObject* inRoot) {
    auto* rock = Sprite("Rock Face", inRoot, MineArt::RockFace(0), {262, 6, 0}, ORDER_PROPS);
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
    ioShaft->_targetRockBreak = rockBreak;
    // The stone that jiggles is a solid copy of the rock at its current stage, lit by a short flash.
    auto* flash = Sprite("Stone Flash", rock->Owner(), MineArt::RockFace(0), {0, 0, 0}, ORDER_PROPS + 1);
    flash->Owner()->AddComponent<SpriteMirror>()->_source = rock;
    auto* jiggle = flash->Owner()->AddComponent<JiggleEffect>();
    jiggle->_scale = 1.06f;
    jiggle->_rotateAngle = 3;
    jiggle->_flashAmount = 0.18f;
    ioShaft->_targetStone = jiggle;
    auto* hitObject = Point("Rock Hit", inRoot, {215, 70, 0});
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
    debris->SortingLayerName = "Default";
    debris->SortingOrder = ORDER_ORE + 50;
    auto* hit = hitObject->AddComponent<RockHitEffect>();
    hit->_psDebris = debris;
    hit->_fxMaterialList = {Art::Ore()};
    ioShaft->_targetRockHitEffect = hit;
    auto* dust = Point("Dust", inRoot, {0, 60, 0})->AddComponent<dv::ParticleSystem>();
    dust->Image = MineArt::Glow();
    dust->ImageScale = 1.4f;
    dust->Bursts = {{0, 24}};
    dust->Duration = 0.3f;
    dust->LifetimeRange = {0.6f, 1.2f};
    dust->SpeedRange = {60, 220};
    dust->Spread = 360;
    dust->Gravity = {0, -40};
    dust->StartColor = Rgb(190, 170, 150, 200);
    dust->SortingLayerName = "Default";
    dust->SortingOrder = ORDER_ORE + 60;
    ioShaft->_dustEffect = dust;
}

// Where the crew works: the ends of its walk, the floor the ore falls on, the pile, the collector
// and the foreman's spot.
void BuildShaftWorkplace(Shaft* ioShaft, SceneObject* inRoot) {
    // Walk ends: storage by the elevator on the left, the rock face on the right.
    ioShaft->_startLocation = Point("Start", inRoot, MineLayout::SHAFT_START);
    ioShaft->_endLocation = Point("End", inRoot, MineLayout::SHAFT_END);
    ioShaft->_rtOreParent = Point("Ore Parent", inRoot, {212, 70, 0});
    auto* floor = Point("Floor", inRoot, {0, 0, 0})->AddComponent<Floor>();
    floor->_floorY = 4;
    floor->_width = ROOM_WIDTH;
    floor->_thickness = 8;
    ioShaft->_oreStorage = MakePile(inRoot, {-232, 40, 0}, 40, 7, 10, 8);
    auto* collector = Point("Collector", inRoot, {0, 0, 0})->AddComponent<OreCollector>();
    ioShaft->_oreCollector = collector;

    // The foreman stands by the bin under the level sign, watching the crew.
    auto* foremanSpot = Point("Foreman", inRoot, {-150, 6, 0});
    ioShaft->_foreman = MakeBoss(foremanSpot, "Mine/ShaftForeman", FOREMAN_SCALE);
}

TrasureBoxEffect* BuildRewardBox(Shaft* ioShaft, SceneObject* inRoot) {
    // The reward box waits on the floor in the middle of the room.
    // Its animation moves the box about its own origin, so the box stands on a spot of its own.
    auto* boxSpot = Point("Reward Box Spot", inRoot, {REWARD_BOX_X, 8, 0});
    boxSpot->SetLocalScale({0.75f, 0.75f, 1});
    auto* boxObject =
        Sprite("Reward Box", boxSpot, MineArt::TreasureBox(false), {0, 0, 0}, ORDER_ORE + 20)->Owner();
    auto* boxAnimator = boxObject->AddComponent<dv::Animator>();
    boxAnimator->SetController(TrasureBoxEffect::MakeController());
    auto* boxTap = boxObject->AddComponent<WorldTapArea>();
    boxTap->Size = {110, 100};
    boxTap->Offset = {0, 40};
    auto* box = boxObject->AddComponent<TrasureBoxEffect>();
    box->_animator = boxAnimator;
    box->_button = boxTap;
    ioShaft->_trasureBoxEffect = box;
    return box;
}

// The shaft's panel rides with it: number, stored gold, upgrade buttons, foreman panel, the reward's
// amount and the buy-next-shaft buttons; the tutorial hand points into the room.
void BuildShaftPanel(Shaft* ioShaft, SceneObject* inRoot, TrasureBoxEffect* ioBox) {
    auto* ui = FollowCanvas("Shaft UI", inRoot, inRoot, 10);
    auto* number = Centered("Number", ui, {-280 * CANVAS_PER_WORLD, 128 * CANVAS_PER_WORLD}, {76, 76});
    Picture(number, Art::Coin(), Rgb(200, 200, 210));
    ioShaft->_txtShaftNumber = number->AddComponent<RBText>();
    ioShaft->_txtShaftNumber->FontSize = 40;
    ioShaft->_txtShaftNumber->Tint = TEXT_DARK;
    ioShaft->_txtShaftNumber->RaycastTarget = false;
    ioShaft->_txtDepositGold = UiTemplates::PlatedLabel(
        ui, "Stored", "0", {-248 * CANVAS_PER_WORLD, 62 * CANVAS_PER_WORLD}, {170, 54}, 40, TEXT_GOLD);
    // Left to right along the ceiling: the level sign, then the foreman panel, clear of the reward box
    // and high enough that the crew's heads pass under them.
    MakeUpgradeButtons(ioShaft, ui, {-185 * CANVAS_PER_WORLD, 130 * CANVAS_PER_WORLD});
    ioShaft->_foremanUI = MakeForemanPanel(ui, {0, 136 * CANVAS_PER_WORLD});
    // Right of the foreman panel, where the crew digs: nothing above it to mistake for the lesson.
    ioShaft->_tutorialHand = MakeHand(inRoot, {185, 45, 0});
    ioBox->_txtReward = UiTemplates::PlatedLabel(
        ui, "Reward", "", {(REWARD_BOX_X - 30) * CANVAS_PER_WORLD, 70 * CANVAS_PER_WORLD}, {160, 52}, 40,
        TEXT_GOLD);
    ioBox->_txtReward->Owner()->SetActive(false);
    for (int greyed = 0; greyed < 2; ++greyed) {
        dv::Button* buy =
            MakeButton(ui, greyed ? "New Shaft Disabled" : "New Shaft", {0, 85 * CANVAS_PER_WORLD},
                       {440, 160}, greyed ? Color::White() : Rgb(140, 240, 120));
        if (greyed) GreyFace(buy);
        const Color ink = greyed ? TEXT_ON_GREY : TEXT_DARK;
        LocalizedText::Follow(LabelAt(buy->Owner(), "Title", "", {0, 36}, {420, 48}, 40, ink),
                              [] { return LocaleExtensions::Locale("MINE_NEW_SHAFT"); });
        dv::Text* price = LabelAt(buy->Owner(), "Price", "", {24, -22}, {320, 60}, 52, ink);
        auto* coin = Centered("Coin", buy->Owner(), {-150, -22}, {52, 52});
        Picture(coin, Art::Coin());
        (greyed ? ioShaft->_btnNewShaftDisable : ioShaft->_btnNewShaft) = buy;
        (greyed ? ioShaft->_txtNewShaftGoldDisable : ioShaft->_txtNewShaftGold) = price;
    }
}

SceneObject* BuildShaft(SceneObject* inParent) {
    auto* root = SceneObject::Create("Shaft", inParent);
    root->SetActive(false);
    auto* shaft = root->AddComponent<Shaft>();
    shaft->_minerPrefab = MineTemplates::SHAFT_MINER;
    BuildShaftRoom(shaft, root);
    BuildRockFace(shaft, root);
    BuildShaftWorkplace(shaft, root);
    TrasureBoxEffect* box = BuildRewardBox(shaft, root);
    // The whole room, its storage bin included.
    auto* tap = Point("Tap", root, {0, 85, 0})->AddComponent<WorldTapArea>();
    tap->Size = {ROOM_WIDTH, 170};
    shaft->_btnClick = tap;
    BuildShaftPanel(shaft, root, box);
    root->SetActive(true);
    return root;
}

SceneObject* BuildElevator(SceneObject* inParent) {
    auto* root = SceneObject::Create("Elevator", inParent);
    root->SetActive(false);
    auto* elevator = root->AddComponent<Elevator>();
    elevator->_minerPrefab = MineTemplates::ELEVATOR_MINER;
    // The slot runs from the head frame down past the deepest shaft; the tiles are culled off screen,
    // and each is a unit taller than the spacing so no seam shows between two.
    for (int i = 0; i < 40; ++i)
        elevator->_sprites.emplace_back(Sprite("Slot", root, MineArt::ElevatorShaft(),
                                               {0, -128.f - 256.f * static_cast<float>(i), 0}, ORDER_ROOM,
                                               {1, 257.f / 256.f, 1}));
    Sprite("Head Frame", root, MineArt::HeadFrame(), {0, 0, 0}, ORDER_PROPS);
    auto* cabin = Point("Cabin", root, {0, 0, 0});
    Sprite("Cage", cabin, MineArt::Cabin(), {0, -6, 0}, ORDER_CABIN);
    auto* ropes = Point("Rope", cabin, {0, 0, 0});
    for (int i = 0; i < 120; ++i)
        Sprite("Rope", ropes, MineArt::Rope(), {0, 140.f + 64.f * static_cast<float>(i), 0}, ORDER_CABIN - 1);
    elevator->_imgElevator = cabin;
    elevator->_ropes = ropes;
    elevator->_minerParent = root;
    elevator->_startLocation = Point("Start", root, MineLayout::ELEVATOR_START);
    elevator->_endLocation = Point("End", root, {0, 0, 0});
    // The storage at the top, on the platform beside the slot.
    Sprite("Platform Bin", root, MineArt::StorageBin(), {ELEVATOR_BIN_X, 0, 0}, ORDER_PROPS + 2);
    elevator->_oreStorage = MakePile(root, {ELEVATOR_BIN_X, 34, 0}, 40, 7, 10, 8);
    elevator->_rtOreParent = Point("Ore Parent", root, {ELEVATOR_BIN_X, 60, 0});
    elevator->_oreCollector = Point("Collector", root, {0, 0, 0})->AddComponent<OreCollector>();
    // The foreman stands between the head frame and the bin, clear of the cabin.
    auto* foremanSpot = Point("Foreman", root, {92, 0, 0});
    elevator->_foreman = MakeBoss(foremanSpot, "Mine/ElevatorForeman", FOREMAN_SCALE);
    // The head frame with its wheel, the cabin at the top and the storage on the platform.
    auto* tap = Point("Tap", root, {71, 82, 0})->AddComponent<WorldTapArea>();
    tap->Size = {286, 180};
    elevator->_btnClick = tap;
    auto* ui = FollowCanvas("Elevator UI", root, root, 12);
    // The panels stack right of the rope, above the bin: the stored gold, the level sign, the foreman.
    elevator->_txtDepositGold = UiTemplates::PlatedLabel(
        ui, "Stored", "0", {ELEVATOR_BIN_X * CANVAS_PER_WORLD, 96 * CANVAS_PER_WORLD}, {200, 54}, 40,
        TEXT_GOLD);
    MakeUpgradeButtons(elevator, ui, {160 * CANVAS_PER_WORLD, 160 * CANVAS_PER_WORLD});
    elevator->_foremanUI = MakeForemanPanel(ui, {172 * CANVAS_PER_WORLD, 272 * CANVAS_PER_WORLD});
    // On the cabin, under the wheel, clear of the level sign to its right.
    elevator->_tutorialHand = MakeHand(root, {30, 60, 0});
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
    warehouse->_foremanMerchant = MakeBoss(merchantSpot, "Mine/WarehouseMerchant");
    warehouse->_startLocation = Point("Start", root, MineLayout::WAREHOUSE_START);
    warehouse->_endLocation = Point("End", root, MineLayout::WAREHOUSE_END);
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
    coins->SortingLayerName = "Default";
    coins->SortingOrder = ORDER_ORE + 80;
    warehouse->_coinEffect = coins;
    auto* foremanSpot = Point("Foreman", root, {10, 0, 0});
    warehouse->_foreman = MakeBoss(foremanSpot, "Mine/WarehouseForeman", FOREMAN_SCALE);
    auto* tap = Point("Tap", root, {100, 120, 0})->AddComponent<WorldTapArea>();
    tap->Size = {440, 260};
    warehouse->_btnClick = tap;
    auto* ui = FollowCanvas("Warehouse UI", root, root, 12);
    // Both panels ride above the roof, apart from the elevator's and from each other.
    MakeUpgradeButtons(warehouse, ui, {285 * CANVAS_PER_WORLD, 300 * CANVAS_PER_WORLD});
    warehouse->_foremanUI = MakeForemanPanel(ui, {40 * CANVAS_PER_WORLD, 330 * CANVAS_PER_WORLD});
    warehouse->_tutorialHand = MakeHand(root, {140, 90, 0});
    root->SetActive(true);
    return root;
}

// --- the scene ------------------------------------------------------------------------

// The developer's menu bar and way back to the title. Both are built inactive, so the menu wakes
// only once its buttons are set and nothing shows until the overlay's switch asks.
void BuildHiddenMenus(SceneObject* inCanvas, InGameMainUI* ioUI) {
    auto* menuObject = UiTemplates::Rect("Menu", inCanvas, {0.5f, 0}, {0, 24}, {1040, 150}, {0.5f, 0});
    menuObject->SetActive(false);
    Picture(menuObject, Art::Panel(), Color::White(), dv::EImageType::Sliced);
    auto* menu = menuObject->AddComponent<InGameMenu>();
    static constexpr const char* NAMES[] = {"SHOP", "BOOST", "HOME", "FOREMAN", "SETTING"};
    static constexpr const char* CAPTIONS[] = {"MENU_SHOP", "MINE_BOOST", "MENU_HOME", "MENU_FOREMAN",
                                               "MENU_SETTING"};
    for (int i = 0; i < 5; ++i) {
        auto* item = Centered(std::string("Btn") + NAMES[i], menuObject, {-412.f + 206.f * i, 0}, {190, 120});
        Color glow = TEXT_GOLD;
        glow.A = 0.5f;
        auto* highlight = Stretched("Highlight", item);
        Picture(highlight, nullptr, glow);
        UiTemplates::FaceButton(item, Art::Panel());
        LocalizedText::Follow(LabelAt(item, "Text", "", {0, 0}, {180, 60}, 30, TEXT_LIGHT),
                              [caption = CAPTIONS[i]] { return LocaleExtensions::Locale(caption); });
        menu->_buttons.emplace_back(item->AddComponent<InGameButtonEventPlayer>());
        menu->_highlights.emplace_back(highlight);
    }
    ioUI->_menu = menu;
    dv::Button* title =
        UiTemplates::MakeButton(inCanvas, "BtnGoToTitle", LocaleExtensions::Locale("MENU_TITLE"), {1, 1},
                                {-120, -80}, {200, 96}, Rgb(120, 200, 90));
    LocalizedText::Follow(title->Owner()->GetComponentInChildren<dv::Text>(true),
                          [] { return LocaleExtensions::Locale("MENU_TITLE"); });
    title->Owner()->SetActive(false);
    ioUI->_btnGoToTitle = title;
}

void BuildHud(SceneObject* inCamera) {
    auto* canvasObject = UiTemplates::InterfaceRoot("HUD", {1080, 1920}, 50);
    auto* bar = UiTemplates::Rect("Gold Bar", canvasObject, {0.5f, 1}, {0, -28}, {560, 110}, {0.5f, 1});
    Picture(bar, Art::Panel(), Color::White(), dv::EImageType::Sliced);
    auto* coin = Centered("Coin", bar, {-220, 0}, {80, 80});
    Picture(coin, Art::Coin());
    auto* ui = canvasObject->AddComponent<InGameMainUI>();
    ui->_txtTotalGold = LabelAt(bar, "Gold", "0", {40, 0}, {420, 80}, 56, TEXT_GOLD);
    BuildHiddenMenus(canvasObject, ui);
    BuildTopBarButtons(canvasObject);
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
    sparkle->SortingLayerName = "Default";
    sparkle->SortingOrder = 5000;
    auto* effects = effectsObject->AddComponent<EffectManager>();
    effects->_imgCoin = counter;
    effects->_coinEffect = sparkle;
    for (int i = 0; i < 2; ++i) {
        auto* burstObject = Point(i == 0 ? "Sale Coins" : "Reward Coins", effectsObject, {0, 0, 10});
        auto* burst = burstObject->AddComponent<CoinBurstEffect>();
        burst->_coinTemplate = OreTemplates::BURST_COIN;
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
    InputManager::Instance();
    CameraCullingManager::Instance();
    if (OrePoolManager* pool = OrePoolManager::Instance(); pool && pool->_oreTemplate.empty())
        pool->_oreTemplate = OreTemplates::ORE_ITEM;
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
    auto* surface = Sprite("Surface", mine, MineArt::Surface(), {0, GROUND_Y - 20, 0}, BACKDROP_ORDER);
    auto* topsoil =
        Sprite("Topsoil", mine, Art::RockLedge(), {0, GROUND_Y - 30, 0}, BACKDROP_ORDER + 40, {5, 1.2f, 1});

    auto* shafts = Point("Shafts", mine, {SHAFT_X, SHAFT_TOP_Y, 0});
    auto* elevatorParent = Point("Elevator", mine, {ELEVATOR_X, GROUND_Y, 0});
    auto* warehouseParent = Point("Warehouse", mine, {MineLayout::WAREHOUSE_X, GROUND_Y, 0});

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
        // The load rides at the miner's side, low: above his head it would cover the level sign
        // whenever he stands at the bin under it.
        return BuildMiner<ShaftMiner>(inParent, "Shaft Miner", 12, 4, {-24, 40, 0}, {70, -56}, {120, 50});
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
