/*
 * Builds the foreman panel and the mine's four standing characters in code and registers the
 * builders under the names by which templates are requested. A character is a root with its own
 * component and a child that carries the picture and the animator, driven by one shared
 * controller. The panel is two faces of equal size on one root, with their parts handed to a
 * ForemanUI that later decides which face shows. Both builders keep the root inactive until the
 * component's fields are set and activate it last.
 */
#include "game/mine/foreman/ForemanTemplates.h"

#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/assets/Art.h"
#include "game/locale/LocaleExtensions.h"
#include "game/locale/TextComponents.h"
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
// Button words: dark enough for the stone-grey face of a price not yet affordable.
const Color INK = Color::FromBytes(30, 16, 6);

// Sliced drawing stretches the middle of the picture and keeps its borders, so the frame is not
// distorted at the panel's size.
dv::Image* Background(SceneObject* inObject) {
    auto* image = inObject->AddComponent<dv::Image>();
    image->Picture = Art::Panel();
    image->Type = dv::EImageType::Sliced;
    return image;
}

// Callers use the result without a check, so the button must have a text below it, even when its
// caption was created empty.
dv::Text* ButtonText(dv::Button* inButton) {
    return inButton->Owner()->GetComponentInChildren<dv::Text>(true);
}

}  // namespace

// Built on the first call and then shared by each character, across engines too. It is handed out
// as const because a change would show on all of them.
std::shared_ptr<const dv::AnimatorController> CharacterController() {
    static std::shared_ptr<const dv::AnimatorController> shared = [] {
        // The dereference copies the controller, so the edits below leave the one from
        // MakeController as it was.
        auto c = std::make_shared<dv::AnimatorController>(*CharacterAnimation::MakeController());
        c->Name = "Foreman";
        for (auto& state : c->States) {
            dv::AnimationClip& clip = state.Clip;
            // Clips are found by name; a state whose clip has none of these three names keeps what
            // MakeController gave it.
            if (clip.Name == "Idle") {
                clip.Length = 2;
                clip.ScaleCurve = {{0, {1, 1, 1}}, {1, {1, 1.025f, 1}}, {2, {1, 1, 1}}};  // breathing
            } else if (clip.Name == "Hit") {
                // A quick squash, 6% wider and 8% lower at 0.12 s, then a slight stretch at 0.26
                // s, and back to the normal size at 0.4 s so that Idle takes over without a jump.
                clip.ScaleCurve = {{0, {1, 1, 1}},
                                   {0.12f, {1.06f, 0.92f, 1}},
                                   {0.26f, {0.97f, 1.05f, 1}},
                                   {0.4f, {1, 1, 1}}};
            } else if (clip.Name == "Exchange") {
                clip.Loop = true;
                clip.Length = 0.6f;
                // The hop of 6 fills the first half of the 0.6 s and the second half stays on the
                // ground, while the rotation leans one way at 0.15 s and the other at 0.45 s. Both
                // curves end on their starting value, so the loop has no visible seam.
                clip.PositionCurve = {
                    {0, {0, 0, 0}}, {0.15f, {0, 6, 0}}, {0.3f, {0, 0, 0}}, {0.6f, {0, 0, 0}}};
                clip.RotationCurve = {{0, 0.f}, {0.15f, -4.f}, {0.3f, 0.f}, {0.45f, 4.f}, {0.6f, 0.f}};
            }
        }
        // Leads Hit back to Idle, so whoever plays the nod need not start Idle afterwards.
        // Exchange gets no such way back here, as it loops.
        c->Transitions.push_back({"Hit", "Idle", "", 1, 0});
        return c;
    }();
    return shared;
}

// Puts picture and animator on a child: the clips then scale, shift and turn the body, while the
// root keeps the place its owner gives it.
SceneObject* BuildCharacter(SceneObject* inParent, EForemanFigure inFigure) {
    // Indexed by the enum value, so the order must stay that of EForemanFigure: Merchant is 3 and
    // gives "WarehouseMerchant".
    static const char* const NAMES[] = {"ShaftForeman", "ElevatorForeman", "WarehouseForeman",
                                        "WarehouseMerchant"};
    auto* root = SceneObject::Create(NAMES[static_cast<int>(inFigure)], inParent);
    // Inactive until _animator is set below, so the character component does not start without its
    // animator.
    root->SetActive(false);
    auto* body = SceneObject::Create("Body", root);
    auto* sprite = body->AddComponent<dv::SpriteRenderer>();
    sprite->Image = ForemanArt::Figure(inFigure);
    sprite->SortingLayerName = "Default";
    sprite->SortingOrder = 900;
    auto* animator = body->AddComponent<dv::Animator>();
    animator->SetController(CharacterController());
    CharacterAnimation* character = nullptr;
    // A new figure needs a case here, because character is used without a null check right after
    // the switch.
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

// Lays out both faces over each other at the full panel size. Which of them is visible is left to
// ForemanUI::UpdateUI, so the owner has to initialise the panel before it is shown.
SceneObject* BuildForemanPanel(SceneObject* inParent) {
    auto* root = Rect("ForemanPanel", inParent, {0.5f, 0.5f}, {0, 0}, {PANEL_WIDTH, PANEL_HEIGHT});
    root->SetActive(false);
    // Every text keeps inside the panel's inner edge: a longer text shrinks rather than spills, but
    // never below the readable size (a canvas unit is a third of a pixel at 540 x 960).
    constexpr float INSET = 12, BADGE = 46, TEXT_LEFT = INSET + BADGE + 8, READABLE = 37;
    // Takes the left and top edge of a text measured from the face's top left corner and turns
    // them into the centre that Rect places. For the offer, left 66 gives a width of 360 - 66 - 12
    // = 282 and a centre at x = 207; top 14 with height 46 gives y = -37.
    auto line = [&](SceneObject* inFace, const char* inName, const std::string& inText, float inLeft,
                    float inTop, float inHeight, float inSize, Color inColor) {
        const float width = PANEL_WIDTH - inLeft - INSET;
        auto* area =
            Rect(inName, inFace, {0, 1}, {inLeft + width / 2, -inTop - inHeight / 2}, {width, inHeight});
        dv::Text* text = Label(area, inText, inSize, inColor, dv::ETextAlign::Left);
        text->BestFit = true;
        text->MinFontSize = READABLE;
        return text;
    };
    // The centre lies at 12 + 23 = 35 from the left and top edges, so the badge ends at 58 and the
    // text beside it starts 8 further on, at 66.
    auto badge = [&](SceneObject* inFace) {
        auto* b = Rect("Badge", inFace, {0, 1}, {INSET + BADGE / 2, -INSET - BADGE / 2}, {BADGE, BADGE});
        b->AddComponent<dv::Image>()->Picture = UiArt::ForemanBadge();
    };

    // Without a foreman: the offer and its price, on a green button or its greyed twin.
    auto* none = Rect("NoForeman", root, {0.5f, 0.5f}, {0, 0}, {PANEL_WIDTH, PANEL_HEIGHT});
    Background(none);
    badge(none);
    // The text starts empty and is given a function instead of a fixed string, so the words can be
    // fetched again in another language.
    LocalizedText::Follow(line(none, "Offer", "", TEXT_LEFT, INSET + 2, 46, 38, GOLD),
                          [] { return LocaleExtensions::Locale("MINE_HIRE_FOREMAN"); });
    // 360 - 24 - 8 = 328 wide and 100 high. With its centre at 12 + 50 = 62 above the bottom, the
    // button covers 12 to 112, well below the offer, which ends 160 above the bottom.
    constexpr dv::Vector2 PRICE_SIZE = {PANEL_WIDTH - 2 * INSET - 8, 100};
    auto* equip = UiTemplates::MakeButton(none, "Equip", "", {0.5f, 0}, {0, INSET + PRICE_SIZE.Y / 2},
                                          PRICE_SIZE, Color::FromBytes(150, 230, 120), 46);
    // Lies exactly on the green button, so just one of the two may be active at a time. It is
    // greyed by its picture alone and still takes presses, which ForemanUI answers like those of
    // the green one.
    auto* equipDisable = UiTemplates::MakeButton(
        none, "EquipDisable", "", {0.5f, 0}, {0, INSET + PRICE_SIZE.Y / 2}, PRICE_SIZE, Color::White(), 46);
    equipDisable->Owner()->GetComponent<dv::Image>()->Picture = UiArt::DisabledButton();
    for (dv::Button* button : {equip, equipDisable}) {
        auto* coin = Rect("Coin", button->Owner(), {0, 0.5f}, {50, 3}, {50, 50});
        coin->AddComponent<dv::Image>()->Picture = Art::Coin();
        // A press on the coin has to reach the button beneath it.
        coin->GetComponent<dv::Image>()->RaycastTarget = false;
        auto* caption = ButtonText(button)->Owner()->GetComponent<dv::RectTransform>();
        caption->AnchoredPosition = {28, 3};
        caption->SizeDelta = {-90, 0};  // clear of the coin
        ButtonText(button)->BestFit = true;
        ButtonText(button)->MinFontSize = READABLE;
        ButtonText(button)->Tint = INK;
    }
    // The offer starts with the green button; ForemanUI::Update swaps the two by the player's
    // gold.
    equipDisable->Owner()->SetActive(false);

    // With a foreman: rank and boost, the status line over its gauge, and the activate button.
    auto* with = Rect("Foreman", root, {0.5f, 0.5f}, {0, 0}, {PANEL_WIDTH, PANEL_HEIGHT});
    Background(with);
    badge(with);
    // Four rows: rank beside the badge, the boost and the status under it, the gauge, the button.
    auto* rank = line(with, "Rank", "", TEXT_LEFT, 6, 46, 40, GOLD);
    auto* boost = line(with, "Boost", "", INSET + 4, 50, 44, 38, PALE);
    // Measured from the panel's top, the status covers 94 to 138 and the gauge 140 to 152. The
    // button, placed from the bottom, covers 154 to 212 and leaves 8 below it. Changing one height
    // means moving the rows after it.
    auto* statusArea = Rect("Status", with, {0.5f, 1}, {0, -94 - 22}, {PANEL_WIDTH - 2 * INSET, 44});
    auto* status = Label(statusArea, "", 38, PALE);
    status->BestFit = true;
    status->MinFontSize = READABLE;
    auto* gauge =
        UiTemplates::MakeGauge(with, "Gauge", {0.5f, 1}, {0, -140 - 6}, {PANEL_WIDTH - 2 * INSET - 8, 12},
                               Color::FromBytes(250, 190, 50), false);
    auto* activate = UiTemplates::MakeButton(with, "Activate", LocaleExtensions::Locale("MINE_BOOST"),
                                             {0.5f, 0}, {0, 8 + 29}, {PANEL_WIDTH - 2 * INSET - 60, 58},
                                             Color::FromBytes(255, 200, 90), 40);
    // A boost that is not ready dims its face but keeps its word readable: no see-through face, and
    // the word in a darker ink.
    activate->Colors.Disabled = Color::FromBytes(215, 215, 215);
    ButtonText(activate)->Tint = INK;
    LocalizedText::Follow(ButtonText(activate), [] { return LocaleExtensions::Locale("MINE_BOOST"); });

    // Added while the root is still inactive, so that ForemanUI::Start finds the buttons to hook
    // once the root is activated below.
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

// The panel's builder fits the template signature as it is; the character builders need a wrapper
// that fixes the figure.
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
