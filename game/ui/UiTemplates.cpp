/*
 * Builds the interface's object trees in code, from bare rectangles up to the finished toast
 * layout and tutorial hand. Small helpers make an object, place it or add a component; larger ones
 * chain them and fill in the handles a component needs. The controllers supply the clips, whose
 * state and event names must match the strings in ToastView and TutorialHand. Register only stores
 * two builders under their paths, so their pictures are not painted until a template is
 * instantiated.
 */
#include "game/ui/UiTemplates.h"

#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/assets/Art.h"
#include "game/locale/TextComponents.h"
#include "game/ui/ButtonEventPlayer.h"
#include "game/ui/TextPlate.h"
#include "game/ui/ToastHelper.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/UiArt.h"

namespace deepvein::UiTemplates {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;
using dv::Vector3;

// Half a second of tap: a press down and back, looping.
dv::AnimationClip Tap(const std::string& inName, Vector3 inDirection) {
    dv::AnimationClip clip(inName, 0.9f, true);
    // The smallest scale falls at 0.3 s, the moment the hand arrives, so both curves read as one
    // press.
    clip.ScaleCurve = {
        {0, {1, 1, 1}}, {0.3f, {0.84f, 0.84f, 1}}, {0.45f, {0.9f, 0.9f, 1}}, {0.9f, {1, 1, 1}}};
    // The direction says where the hand starts. For LEFT, (1, 0, 0), x is 28 at first, 0 from 0.3
    // to 0.45 s, and 28 again at 0.9 s. Equal first and last keys let the loop run without a jump.
    const Vector3 far = inDirection * 28.f;
    clip.PositionCurve = {{0, far}, {0.3f, {0, 0, 0}}, {0.45f, {0, 0, 0}}, {0.9f, far}};
    return clip;
}

}  // namespace

// Built on the first call and kept for the whole process, unlike the pictures in UiArt, which
// belong to one engine. Normal starts at 0.92, the scale where Pressed ends, so a release carries
// on from the pressed size.
std::shared_ptr<const dv::AnimatorController> ButtonController() {
    static std::shared_ptr<const dv::AnimatorController> shared = [] {
        auto c = std::make_shared<dv::AnimatorController>();
        c->Name = "Button";
        dv::AnimationClip normal("Normal", 0.08f, false);
        normal.ScaleCurve = {{0, {0.92f, 0.92f, 1}}, {0.08f, {1, 1, 1}}};
        dv::AnimationClip pressed("Pressed", 0.06f, false);
        pressed.ScaleCurve = {{0, {1, 1, 1}}, {0.06f, {0.92f, 0.92f, 1}}};
        // The first state only shows the button at rest.
        dv::AnimationClip rest("Rest", 1, true);
        rest.ScaleCurve = {{0, {1, 1, 1}}};
        c->States = {{"Rest", rest, 0, 1}, {"Normal", normal, 0, 1}, {"Pressed", pressed, 0, 1}};
        c->Transitions = {{"", "Pressed", "Pressed", 0, 0}, {"", "Normal", "Normal", 0, 0}};
        return c;
    }();
    return shared;
}

// Idle has zero scale and so hides the banner between toasts. Toast_Play overshoots to 1.06,
// settles at 0.2 s, holds, swells a little and shrinks to nothing at TOAST_LENGTH.
std::shared_ptr<const dv::AnimatorController> ToastController() {
    static std::shared_ptr<const dv::AnimatorController> shared = [] {
        auto c = std::make_shared<dv::AnimatorController>();
        c->Name = "Toast";
        dv::AnimationClip idle("Idle", 1, true);
        idle.ScaleCurve = {{0, {0, 0, 1}}};
        dv::AnimationClip play("Toast_Play", TOAST_LENGTH, false);
        // The keys are listed in rising time, which needs a TOAST_LENGTH above 0.45: the hold ends
        // 0.25 s before the end and must come after the key at 0.2 s.
        play.ScaleCurve = {{0, {0.6f, 0.6f, 1}},
                           {0.12f, {1.06f, 1.06f, 1}},
                           {0.2f, {1, 1, 1}},
                           {TOAST_LENGTH - 0.25f, {1, 1, 1}},
                           {TOAST_LENGTH - 0.1f, {1.04f, 1.04f, 1}},
                           {TOAST_LENGTH, {0, 0, 1}}};
        // Reaches ToastView::OnEnd and clears the playing flag. Without it the queue would wait
        // for as long as the view lives.
        play.Events.push_back({TOAST_LENGTH, "OnEnd"});
        c->States = {{"Idle", idle, 0, 1}, {"Toast_Play", play, 0, 1}};
        c->Transitions = {{"Toast_Play", "Idle", "", 1, 0}};
        return c;
    }();
    return shared;
}

std::shared_ptr<const dv::AnimatorController> HandController() {
    static std::shared_ptr<const dv::AnimatorController> shared = [] {
        auto c = std::make_shared<dv::AnimatorController>();
        c->Name = "TutorialHand";
        dv::AnimationClip hide(TutorialHand::HIDE_IDLE, 1, true);
        hide.ScaleCurve = {{0, {0, 0, 1}}};
        // TutorialHand::PlayState asks for these exact names. The vectors are starting offsets, so
        // LEFT begins on the positive x side and moves toward the negative; CENTER and UP share
        // one motion.
        c->States = {{TutorialHand::HIDE_IDLE, hide, 0, 1},  {"CENTER", Tap("CENTER", {0, -1, 0}), 0, 1},
                     {"LEFT", Tap("LEFT", {1, 0, 0}), 0, 1}, {"RIGHT", Tap("RIGHT", {-1, 0, 0}), 0, 1},
                     {"UP", Tap("UP", {0, -1, 0}), 0, 1},    {"DOWN", Tap("DOWN", {0, 1, 0}), 0, 1}};
        return c;
    }();
    return shared;
}

// Adds a RectTransform first only when the object has none. The returned canvas may still be
// adjusted, as BuildToastLayout does with MatchWidthOrHeight.
dv::Canvas* AddCanvas(SceneObject* inObject, Vector2 inReference, int inSortingOrder) {
    if (!inObject->GetComponent<dv::RectTransform>()) inObject->AddComponent<dv::RectTransform>();
    auto* canvas = inObject->AddComponent<dv::Canvas>();
    canvas->ReferenceResolution = inReference;
    canvas->MatchWidthOrHeight = 1;
    canvas->SortingOrder = inSortingOrder;
    return canvas;
}

// Each call also makes an EventSystem object, so calling it twice makes two; BuildToastLayout uses
// AddCanvas alone and adds none.
SceneObject* InterfaceRoot(const std::string& inName, Vector2 inReference, int inSortingOrder) {
    SceneObject::Create("EventSystem")->AddComponent<dv::EventSystem>();
    auto* root = SceneObject::Create(inName);
    AddCanvas(root, inReference, inSortingOrder);
    return root;
}

SceneObject* Rect(const std::string& inName, SceneObject* inParent, Vector2 inAnchor, Vector2 inPosition,
                  Vector2 inSize, Vector2 inPivot) {
    auto* o = SceneObject::Create(inName, inParent);
    o->AddComponent<dv::RectTransform>()->Place(inAnchor, inPosition, inSize, inPivot);
    return o;
}

SceneObject* Centered(const std::string& inName, SceneObject* inParent, Vector2 inPosition, Vector2 inSize) {
    return Rect(inName, inParent, {0.5f, 0.5f}, inPosition, inSize);
}

// Takes its size from the parent, which is why Label needs no box; the offset is for shifting it.
SceneObject* Stretched(const std::string& inName, SceneObject* inParent, Vector2 inOffset) {
    auto* o = SceneObject::Create(inName, inParent);
    auto* rect = o->AddComponent<dv::RectTransform>();
    rect->Stretch();
    rect->AnchoredPosition = inOffset;
    return o;
}

dv::Image* Picture(SceneObject* inObject, std::shared_ptr<const dv::Sprite> inSprite, Color inTint,
                   dv::EImageType inType) {
    auto* image = inObject->AddComponent<dv::Image>();
    image->Picture = std::move(inSprite);
    image->Tint = inTint;
    image->Type = inType;
    return image;
}

// Makes an RBText but returns it as dv::Text, the type that TextPlate and ToastView hold.
dv::Text* AddText(SceneObject* inObject, const std::string& inText, float inSize, Color inColor,
                  dv::ETextAlign inAlign) {
    auto* text = inObject->AddComponent<RBText>();
    text->Content = inText;
    text->FontSize = inSize;
    text->Tint = inColor;
    text->Align = inAlign;
    return text;
}

dv::Text* Label(SceneObject* inParent, const std::string& inText, float inSize, Color inColor,
                dv::ETextAlign inAlign) {
    return AddText(Stretched("Label", inParent), inText, inSize, inColor, inAlign);
}

dv::Text* LabelAt(SceneObject* inParent, const std::string& inName, const std::string& inText,
                  Vector2 inPosition, Vector2 inBox, float inSize, Color inColor, dv::ETextAlign inAlign) {
    return AddText(Centered(inName, inParent, inPosition, inBox), inText, inSize, inColor, inAlign);
}

// The label is a child that fills the plate, so the two move together. Callers change only the
// returned text, and the plate follows by itself.
dv::Text* PlatedLabel(SceneObject* inParent, const std::string& inName, const std::string& inText,
                      Vector2 inPosition, Vector2 inBox, float inSize, Color inColor) {
    auto* plateObject = Centered(inName + " Plate", inParent, inPosition, inBox);
    dv::Image* plate = Picture(plateObject, UiArt::GaugeFrame(), Color::FromBytes(255, 255, 255, 235),
                               dv::EImageType::Sliced);
    plate->RaycastTarget = false;
    dv::Text* text = AddText(Stretched(inName, plateObject), inText, inSize, inColor);
    // Sits on the plate's object but switches only the image. Were the whole object switched off,
    // the label inside would go inactive too, and the plate could not come back by itself.
    auto* keeper = plateObject->AddComponent<TextPlate>();
    keeper->_text = text;
    keeper->_plate = plate;
    return text;
}

// The bare base of both button makers: ClickButton adds the event player, MakeButton also an
// animator and a caption.
dv::Button* FaceButton(SceneObject* inObject, std::shared_ptr<const dv::Sprite> inFace, Color inTint) {
    Picture(inObject, std::move(inFace), inTint, dv::EImageType::Sliced);
    return inObject->AddComponent<dv::Button>();
}

dv::Button* ClickButton(SceneObject* inObject, std::shared_ptr<const dv::Sprite> inFace, Color inTint) {
    dv::Button* button = FaceButton(inObject, std::move(inFace), inTint);
    inObject->AddComponent<ButtonEventPlayer>();
    return button;
}

dv::Button* MakeButton(SceneObject* inParent, const std::string& inName, const std::string& inCaption,
                       Vector2 inAnchor, Vector2 inPosition, Vector2 inSize, Color inFace, float inFontSize) {
    auto* o = Rect(inName, inParent, inAnchor, inPosition, inSize);
    auto* button = FaceButton(o, Art::Button(), inFace);
    o->AddComponent<dv::Animator>()->SetController(ButtonController());
    o->AddComponent<ButtonEventPlayer>();
    auto* caption = Label(o, inCaption, inFontSize, Color::FromBytes(64, 30, 6));
    // Raised 3 units toward the middle of the face, which ends above the button's lower edge.
    caption->Owner()->GetComponent<dv::RectTransform>()->AnchoredPosition = {0, 3};
    return button;
}

SimpleGauge* MakeGauge(SceneObject* inParent, const std::string& inName, Vector2 inAnchor, Vector2 inPosition,
                       Vector2 inSize, Color inFill, bool inWithText) {
    auto* o = Rect(inName, inParent, inAnchor, inPosition, inSize);
    // Awake measures the fill, so the gauge wakes once its fields are set.
    o->SetActive(false);
    Picture(o, UiArt::GaugeFrame(), Color::White(), dv::EImageType::Sliced)->RaycastTarget = false;
    auto* fillObject = Stretched("Fill", o);
    auto* fill = fillObject->GetComponent<dv::RectTransform>();
    // Leaves the frame visible around the fill: a 200 x 40 gauge gets a fill of 192 x 32. Set
    // before the gauge wakes, since it measures this size.
    fill->SizeDelta = {-8, -8};
    Picture(fillObject, UiArt::GaugeFill(), inFill, dv::EImageType::Sliced)->RaycastTarget = false;
    auto* gauge = o->AddComponent<SimpleGauge>();
    gauge->_fillArea = fill;
    // The font follows the gauge's height, so 40 gives 24.8. Without text the handle stays empty.
    if (inWithText) gauge->_txtContent = Label(o, "", inSize.Y * 0.62f, Color::White());
    o->SetActive(true);
    return gauge;
}

// The root stays inactive until the view, its handles and the queue are all in place, so nothing
// wakes half wired. The queue sits on the root and the animated view on a child, so the clip
// scales the banner alone.
SceneObject* BuildToastLayout(SceneObject* inParent) {
    auto* root = SceneObject::Create("ToastLayout", inParent);
    root->SetActive(false);
    AddCanvas(root, {1080, 1920}, 900)->MatchWidthOrHeight = 0.5f;  // above every other interface

    // The view: a banner a little above the middle, an icon at its left, the title over the text.
    auto* viewObject = Rect("ToastView", root, {0.5f, 0.5f}, {0, 300}, {860, 190});
    Picture(viewObject, UiArt::Toast(), Color::White(), dv::EImageType::Sliced)->RaycastTarget = false;
    viewObject->AddComponent<dv::Animator>()->SetController(ToastController());
    auto* icon = Rect("Icon", viewObject, {0, 0.5f}, {92, 0}, {112, 112});
    Picture(icon, UiArt::ToastIcon())->RaycastTarget = false;
    // Both text areas are 640 wide and shifted 70 to the right, which leaves the banner's left
    // side to the icon. The title is placed from the top edge, the description from the bottom.
    auto* titleArea = Rect("Title", viewObject, {0.5f, 1}, {70, -58}, {640, 60});
    auto* title = Label(titleArea, "", 48, Color::FromBytes(255, 214, 92), dv::ETextAlign::Left);
    auto* descArea = Rect("Description", viewObject, {0.5f, 0}, {70, 58}, {640, 56});
    auto* desc = Label(descArea, "", 36, Color::FromBytes(246, 236, 220), dv::ETextAlign::Left);
    auto* view = viewObject->AddComponent<ToastView>();
    view->_animator = viewObject->GetComponent<dv::Animator>();
    // This is the area around the title, not the text itself: Show switches it off and the label
    // inside goes with it.
    view->_rtTitle = titleArea->GetComponent<dv::RectTransform>();
    view->_txtTitle = title;
    view->_txtDesc = desc;

    auto* layout = root->AddComponent<ToastLayout>();
    layout->_toastView = view;
    root->SetActive(true);
    return root;
}

SceneObject* BuildTutorialHand(SceneObject* inParent) {
    auto* root = SceneObject::Create("TutorialHand", inParent);
    auto* art = SceneObject::Create("Hand", root);
    auto* sprite = art->AddComponent<dv::SpriteRenderer>();
    sprite->Image = UiArt::Hand();
    sprite->SortingLayerName = "Default";
    sprite->SortingOrder = 5000;
    // On the child, so a tap moves and scales only the picture while the root keeps the place it
    // was given.
    auto* animator = art->AddComponent<dv::Animator>();
    animator->SetController(HandController());
    animator->UnscaledTime = true;
    auto* hand = root->AddComponent<TutorialHand>();
    hand->_animator = animator;
    // Must follow the animator handle, since PlayState does nothing without one.
    hand->CenterPlay();
    return root;
}

void Register() {
    // The path is the constant that ToastHelper::Initialize instantiates, so both sides stay in
    // step.
    dv::Templates::Register(ToastHelper::LAYOUT_PATH, BuildToastLayout);
    dv::Templates::Register("UI/TutorialHand", BuildTutorialHand);
}

}  // namespace deepvein::UiTemplates
