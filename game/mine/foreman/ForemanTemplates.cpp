#include "game/mine/foreman/ForemanTemplates.h"

#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/assets/Art.h"
#include "game/mine/foreman/ElevatorForeman.h"
#include "game/mine/foreman/ForemanUI.h"
#include "game/mine/foreman/ShaftForeman.h"
#include "game/mine/foreman/WarehouseForeman.h"
#include "game/mine/foreman/WarehouseMerchant.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiTemplates.h"

namespace deepvein::ForemanTemplates {
namespace {
using dv::Color;
using dv::SceneObject;
using UiTemplates::Label;
using UiTemplates::Rect;

const Color GOLD = Color::FromBytes(255, 214, 92);
const Color PALE = Color::FromBytes(246, 236, 220);

dv::Image* Background(SceneObject* inObject) {
    auto* image = inObject->AddComponent<dv::Image>();
    image->Picture = Art::Panel();
    image->Type = dv::EImageType::Sliced;
    return image;
}

dv::Text* ButtonText(dv::Button* inButton) {
    return inButton->Owner()->GetComponentInChildren<dv::Text>(true);
}

}  // namespace

std::shared_ptr<const dv::AnimatorController> CharacterController() {
    static std::shared_ptr<const dv::AnimatorController> shared = [] {
        auto c = std::make_shared<dv::AnimatorController>(*CharacterAnimation::MakeController());
        c->Name = "Foreman";
        for (auto& state : c->States) {
            dv::AnimationClip& clip = state.Clip;
            if (clip.Name == "Idle") {
                clip.Length = 2;
                clip.ScaleCurve = {{0, {1, 1, 1}}, {1, {1, 1.025f, 1}}, {2, {1, 1, 1}}};  // breathing
            } else if (clip.Name == "Hit") {
                clip.ScaleCurve = {{0, {1, 1, 1}},
                                   {0.12f, {1.06f, 0.92f, 1}},
                                   {0.26f, {0.97f, 1.05f, 1}},
                                   {0.4f, {1, 1, 1}}};
            } else if (clip.Name == "Exchange") {
                clip.Loop = true;
                clip.Length = 0.6f;
                clip.PositionCurve = {
                    {0, {0, 0, 0}}, {0.15f, {0, 6, 0}}, {0.3f, {0, 0, 0}}, {0.6f, {0, 0, 0}}};
                clip.RotationCurve = {{0, 0.f}, {0.15f, -4.f}, {0.3f, 0.f}, {0.45f, 4.f}, {0.6f, 0.f}};
            }
        }
        c->Transitions.push_back({"Hit", "Idle", "", 1, 0});
        return c;
    }();
    return shared;
}

SceneObject* BuildCharacter(SceneObject* inParent, EForemanFigure inFigure) {
    static const char* const NAMES[] = {"ShaftForeman", "ElevatorForeman", "WarehouseForeman",
                                        "WarehouseMerchant"};
    auto* root = SceneObject::Create(NAMES[static_cast<int>(inFigure)], inParent);
    root->SetActive(false);
    auto* body = SceneObject::Create("Body", root);
    auto* sprite = body->AddComponent<dv::SpriteRenderer>();
    sprite->Image = ForemanArt::Figure(inFigure);
    sprite->SortingLayerName = "Default";
    sprite->SortingOrder = 900;
    auto* animator = body->AddComponent<dv::Animator>();
    animator->SetController(CharacterController());
    CharacterAnimation* character = nullptr;
    switch (inFigure) {
        case EForemanFigure::Shaft:
            character = root->AddComponent<ShaftForeman>();
            break;
        case EForemanFigure::Elevator:
            character = root->AddComponent<ElevatorForeman>();
            break;
        case EForemanFigure::Warehouse:
            character = root->AddComponent<WarehouseForeman>();
            break;
        case EForemanFigure::Merchant:
            character = root->AddComponent<WarehouseMerchant>();
            break;
    }
    character->_animator = animator;
    root->SetActive(true);
    return root;
}

SceneObject* BuildForemanPanel(SceneObject* inParent) {
    auto* root = Rect("ForemanPanel", inParent, {0.5f, 0.5f}, {0, 0}, {PANEL_WIDTH, PANEL_HEIGHT});
    root->SetActive(false);

    // Without a foreman: the offer and its price, on a green button or its greyed twin.
    auto* none = Rect("NoForeman", root, {0.5f, 0.5f}, {0, 0}, {PANEL_WIDTH, PANEL_HEIGHT});
    Background(none);
    auto* badge = Rect("Badge", none, {0, 1}, {40, -42}, {48, 48});
    badge->AddComponent<dv::Image>()->Picture = UiArt::ForemanBadge();
    Label(Rect("Offer", none, {0, 1}, {182, -40}, {204, 40}), "HIRE FOREMAN", 28, GOLD, dv::ETextAlign::Left);
    auto* equip = UiTemplates::MakeButton(none, "Equip", "", {0.5f, 0}, {0, 52}, {256, 80},
                                          Color::FromBytes(150, 230, 120), 34);
    auto* equipDisable =
        UiTemplates::MakeButton(none, "EquipDisable", "", {0.5f, 0}, {0, 52}, {256, 80}, Color::White(), 34);
    equipDisable->Owner()->GetComponent<dv::Image>()->Picture = UiArt::DisabledButton();
    for (dv::Button* button : {equip, equipDisable}) {
        auto* coin = Rect("Coin", button->Owner(), {0, 0.5f}, {40, 3}, {40, 40});
        coin->AddComponent<dv::Image>()->Picture = Art::Coin();
        coin->GetComponent<dv::Image>()->RaycastTarget = false;
        ButtonText(button)->Owner()->GetComponent<dv::RectTransform>()->AnchoredPosition = {18, 3};
    }
    equipDisable->Owner()->SetActive(false);

    // With a foreman: rank and boost, the status line over its gauge, and the activate button.
    auto* with = Rect("Foreman", root, {0.5f, 0.5f}, {0, 0}, {PANEL_WIDTH, PANEL_HEIGHT});
    Background(with);
    auto* withBadge = Rect("Badge", with, {0, 1}, {36, -38}, {44, 44});
    withBadge->AddComponent<dv::Image>()->Picture = UiArt::ForemanBadge();
    auto* rank = Label(Rect("Rank", with, {0, 1}, {180, -26}, {220, 30}), "", 28, GOLD, dv::ETextAlign::Left);
    auto* boost =
        Label(Rect("Boost", with, {0, 1}, {180, -54}, {220, 24}), "", 22, PALE, dv::ETextAlign::Left);
    auto* status = Label(Rect("Status", with, {0.5f, 0.5f}, {0, 8}, {272, 28}), "", 24, PALE);
    auto* gauge = UiTemplates::MakeGauge(with, "Gauge", {0.5f, 0.5f}, {0, -18}, {264, 18},
                                         Color::FromBytes(250, 190, 50), false);
    auto* activate = UiTemplates::MakeButton(with, "Activate", "BOOST", {0.5f, 0}, {0, 34}, {200, 52},
                                             Color::FromBytes(255, 200, 90), 28);

    auto* panel = root->AddComponent<ForemanUI>();
    panel->_btnEquip = equip;
    panel->_txtEquip = ButtonText(equip);
    panel->_btnEquipDisable = equipDisable;
    panel->_txtEquipDisable = ButtonText(equipDisable);
    panel->_btnActivate = activate;
    panel->_noForemanPanel = none;
    panel->_foremanPanel = with;
    panel->_txtStatus = status;
    panel->_txtBoostType = boost;
    panel->_txtRank = rank;
    panel->_gauge = gauge;
    root->SetActive(true);
    return root;
}

void Register() {
    dv::Templates::Register("Mine/ForemanPanel", BuildForemanPanel);
    dv::Templates::Register("Mine/ShaftForeman", [](SceneObject* inParent) {
        return BuildCharacter(inParent, EForemanFigure::Shaft);
    });
    dv::Templates::Register("Mine/ElevatorForeman", [](SceneObject* inParent) {
        return BuildCharacter(inParent, EForemanFigure::Elevator);
    });
    dv::Templates::Register("Mine/WarehouseForeman", [](SceneObject* inParent) {
        return BuildCharacter(inParent, EForemanFigure::Warehouse);
    });
    dv::Templates::Register("Mine/WarehouseMerchant", [](SceneObject* inParent) {
        return BuildCharacter(inParent, EForemanFigure::Merchant);
    });
}

}  // namespace deepvein::ForemanTemplates
