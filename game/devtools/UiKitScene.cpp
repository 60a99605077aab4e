/*
 * Builds a gallery of the UI kit: animated figures, a tutorial hand and rock in the world, and
 * foreman panels, gauges and buttons on a canvas. The world is built first, then the interface,
 * and the toast helper is initialised last and shows one toast at once. Panels and figures are
 * driven by made-up data, so no mine is needed. A keeper component on the canvas holds the made-up
 * foremen and updates them each frame.
 */
#include "game/devtools/UiKitScene.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/assets/Art.h"
#include "game/mine/animation/CharacterAnimation.h"
#include "game/mine/camera/InputManager.h"
#include "game/mine/foreman/ForemanTemplates.h"
#include "game/mine/foreman/ForemanUI.h"
#include "game/ui/ButtonWithAutoPress.h"
#include "game/ui/ToastHelper.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;

// Keeps the foremen of the panels that show one, since no facility owns them here.
class UiKitForemen : public dv::Component {
public:
    // Shared ownership keeps each foreman alive after BuildInterface returns and its local
    // pointers are gone.
    std::vector<std::shared_ptr<LocalUserFacilityForeman>> Foremen;

protected:
    void Update() override {
        // No null check is made here, so the list may hold real foremen only; the panels without
        // one are not entered in it.
        for (const auto& foreman : Foremen) foreman->Update();
    }
};

void BuildWorld() {
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<dv::Camera>();
    camera->IsMain = true;
    camera->OrthographicSize = 640;
    camera->BackgroundColor = Color::FromBytes(24, 18, 14);
    // The rock behind the figures.
    for (float x : {-256.f, 0.f, 256.f})
        for (float y : {-512.f, -256.f}) {
            auto* wall = SceneObject::Create("Wall")->AddComponent<dv::SpriteRenderer>();
            wall->Image = Art::RockWall();
            wall->Owner()->SetLocalPosition({x, y, 0});
        }
    // Figures and states are paired by index, so both arrays must keep the same length and order.
    const EForemanFigure figures[] = {EForemanFigure::Shaft, EForemanFigure::Elevator,
                                      EForemanFigure::Warehouse, EForemanFigure::Merchant};
    const char* const states[] = {"Idle", "Hit", "Idle", "Exchange"};
    for (int i = 0; i < 4; ++i) {
        auto* figure = ForemanTemplates::BuildCharacter(nullptr, figures[i]);
        // Steps of 150 from -225 put the figures at -225, -75, 75 and 225, centred on x = 0.
        figure->SetLocalPosition({-225.f + 150.f * static_cast<float>(i), -590, 0});
        figure->GetComponent<CharacterAnimation>()->PlayAnimation(states[i]);
    }
    auto* hand = UiTemplates::BuildTutorialHand(nullptr);
    // Shares its x with the first figure and sits 90 units above that figure's origin.
    hand->SetLocalPosition({-225, -500, 0});
}

SceneObject* Caption(SceneObject* inParent, const std::string& inText, Vector2 inAt) {
    auto* box = UiTemplates::Rect("Caption", inParent, {0.5f, 1}, inAt, {480, 40});
    UiTemplates::Label(box, inText, 28, Color::FromBytes(200, 180, 150));
    return box;
}

void BuildInterface() {
    auto* canvasObject = UiTemplates::InterfaceRoot("Canvas", {1080, 1920});
    auto* keeper = canvasObject->AddComponent<UiKitForemen>();

    // Four panels: an offer the player can pay, one he cannot, an active boost, a cooldown.
    auto cheap = std::make_shared<StepUnlockStatic>();
    // A price of zero is within reach of any balance, which gives the panel that can pay.
    cheap->shaft_manager_cost = BigNumber(0);
    auto dear = std::make_shared<StepUnlockStatic>();
    dear->elevator_manager_cost = BigNumber("250000000000");
    auto active = std::make_shared<LocalUserFacilityForeman>(
        1, FacilityType::Shaft, 2, EForemanRank::Executive, EForemanBoostType::MiningSpeedBoost, 1);
    active->Activate();
    // Moves the start of the boost 100 into the past, so the panel shows it partly run. This has
    // to follow Activate, since it adjusts the time of a boost that is already running.
    active->LastActivationTime -= 100;
    auto cooling = std::make_shared<LocalUserFacilityForeman>(
        1, FacilityType::Warehouse, 1, EForemanRank::Junior, EForemanBoostType::WalkingSpeedBoost, 1);
    // Sets the end of a boost 80 before now without ever activating one, which puts this foreman
    // straight into his cooldown.
    cooling->LastDeactivationTime = LocalUserFacilityForeman::Now() - 80;
    keeper->Foremen = {active, cooling};
    // One panel's input. A null Foreman stands for a post not yet filled, so the panel shows its
    // hire offer with the price from Row.
    struct PanelCase {
        const char* Caption;
        std::shared_ptr<LocalUserFacilityForeman> Foreman;
        FacilityType Type;
        std::shared_ptr<StepUnlockStatic> Row;
    };
    const PanelCase panels[] = {{"hire: can pay", nullptr, FacilityType::Shaft, cheap},
                                {"hire: too dear", nullptr, FacilityType::Elevator, dear},
                                {"boost running", active, FacilityType::Shaft, cheap},
                                {"cooling down", cooling, FacilityType::Warehouse, cheap}};
    // Fills a grid of two by two: i = 0 and 1 give the upper row at y = -120, i = 2 and 3 the
    // lower at -460, with even indices on the left.
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 == 0 ? -250.f : 250.f;
        const float y = i < 2 ? -120.f : -460.f;
        Caption(canvasObject, panels[i].Caption, {x, y});
        auto* panelObject = ForemanTemplates::BuildForemanPanel(canvasObject);
        auto* rect = panelObject->GetComponent<dv::RectTransform>();
        // Both anchors go to the top centre, the same reference Caption uses, so y - 160 places
        // the panel 160 below its caption's position.
        rect->AnchorMin = rect->AnchorMax = {0.5f, 1};
        rect->AnchoredPosition = {x, y - 160};
        panelObject->SetLocalScale({1.4f, 1.4f, 1});
        auto* panel = panelObject->GetComponent<ForemanUI>();
        // The callback looks the toast helper up when it runs, not here, so it does not matter
        // that the helper is initialised only after the interface is built.
        panel->Initialize(nullptr, [] { ToastHelper::Instance()->NeedGold(); });
        panel->UpdateUI(panels[i].Foreman, panels[i].Type, panels[i].Row);
        panel->SetActive(true);
    }

    // Gauges of a miner's work and a boost, and the kit's buttons.
    Caption(canvasObject, "gauges", {0, -790});
    auto* work = UiTemplates::MakeGauge(canvasObject, "Work", {0.5f, 1}, {0, -840}, {560, 44},
                                        Color::FromBytes(110, 210, 90), true);
    work->UpdateProgress(7, 12);
    auto* percent = UiTemplates::MakeGauge(canvasObject, "Percent", {0.5f, 1}, {0, -905}, {560, 44},
                                           Color::FromBytes(90, 170, 240), true);
    // 3 of 8 is 37.5 percent, a value that does not come out whole.
    percent->UpdateProgressWithPercent(3, 8);
    UiTemplates::MakeButton(canvasObject, "Upgrade", "UPGRADE", {0.5f, 1}, {-170, -1010}, {300, 100},
                            Color::White(), 40);
    auto* repeat = UiTemplates::MakeButton(canvasObject, "Repeat", "HOLD ME", {0.5f, 1}, {170, -1010},
                                           {300, 100}, Color::FromBytes(150, 230, 120), 40);
    // The auto-press button replaces the plain feedback of the kit button.
    dv::SceneObject::Destroy(repeat->Owner()->GetComponent<ButtonEventPlayer>());
    repeat->Owner()->AddComponent<ButtonWithAutoPress>()->_autoClickInterval = 0.3f;
    // The button's callback may outlive the gauge, so it holds a handle and checks it on each
    // click instead of keeping a raw pointer.
    repeat->OnClick.Add([h = dv::Handle<SimpleGauge>(work)] {
        // The count is worked back from the fill ratio: 7/12 gives 7 + 1 = 8, while a full gauge
        // gives 13, which is over 12 and starts again at 0.
        if (SimpleGauge* gauge = h.Get())
            gauge->UpdateProgress(gauge->FillRatio() * 12 + 1 > 12 ? 0 : gauge->FillRatio() * 12 + 1, 12);
    });
}

}  // namespace

void BuildUiKitScene() {
    InputManager::Instance();
    BuildWorld();
    BuildInterface();
    ToastHelper* toasts = ToastHelper::Instance();
    // Initialised before the first toast is asked for on the next line.
    toasts->Initialize();
    toasts->NeedGold();
}

}  // namespace deepvein
