/*
 * Builds the object trees of the popups and loading overlays in code and registers their builders
 * under the paths by which they are later instantiated. Each tree has an inactive root with a
 * canvas on the popup layer, a stretched branch below it and the visible parts within; the
 * component that runs it is added at the end and given its parts. Animated branches pair an
 * animator with a group whose opacity follows the clip's colour curve. Register has to run before
 * the first popup or overlay is asked for, and two further popups register themselves through it.
 */
#include "game/ui/PopupTemplates.h"

#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/assets/Art.h"
#include "game/ui/HowToPlayPopup.h"
#include "game/ui/PopupArt.h"
#include "game/ui/SceneLoading.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/SimpleLoading.h"
#include "game/ui/SimplePopup.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;
using UiTemplates::Centered;
using UiTemplates::LabelAt;
using UiTemplates::Picture;
using UiTemplates::Stretched;

// The popups are laid out for a 720 x 1280 portrait screen and scale with its height.
constexpr Vector2 REFERENCE{720, 1280};
const Color CREAM = PopupArt::CREAM_INK;
const Color GOLD = PopupArt::GOLD_INK;
const Color PALE = Color::FromBytes(214, 190, 150);
const Color LEAF = Color::FromBytes(24, 60, 16);  // captions on the green buttons

// A root that waits inactive until whoever instantiates it shows it, with a canvas on the popup layer.
SceneObject* OverlayRoot(const std::string& inName, SceneObject* inParent, int inSortingOrder) {
    auto* root = SceneObject::Create(inName, inParent);
    // Switched off before any component is added, so the tree is never active while half built.
    root->SetActive(false);
    // The name has to equal the manager's sorting layer and the one added in Register.
    UiTemplates::AddCanvas(root, REFERENCE, inSortingOrder)->SortingLayerName = "Popup";
    return root;
}

dv::AnimationClip Clip(const char* inName, float inLength, std::vector<dv::Keyframe<dv::Vector3>> inScale,
                       std::vector<dv::Keyframe<Color>> inAlpha, const char* inEvent = nullptr) {
    dv::AnimationClip clip(inName, inLength);
    clip.ScaleCurve = std::move(inScale);
    clip.ColorCurve = std::move(inAlpha);
    // The event is placed at the very end of the clip, so it marks that the whole motion has been
    // played.
    if (inEvent) clip.Events.push_back({inLength, inEvent});
    return clip;
}

dv::Keyframe<dv::Vector3> S(float inTime, float inScale) {
    // The depth scale stays at 1; only width and height change.
    return {inTime, {inScale, inScale, 1}};
}
dv::Keyframe<Color> A(float inTime, float inAlpha) {
    // Only the opacity matters, as AnimatorGroupAlpha reads nothing else of the colour; white is a
    // neutral filler.
    return {inTime, {1, 1, 1, inAlpha}};
}

// An animated branch: the animator plays on it, its colour curve fades it through the group.
dv::Animator* Animated(SceneObject* inObject) {
    auto* group = inObject->AddComponent<dv::CanvasGroup>();
    auto* animator = inObject->AddComponent<dv::Animator>();
    // Runs on unscaled time, so popups still open and close while the game's time is slowed or
    // stopped.
    animator->UnscaledTime = true;
    auto* link = inObject->AddComponent<AnimatorGroupAlpha>();
    link->_animator = animator;
    link->_group = group;
    return animator;
}

dv::Button* PopupButton(SceneObject* inParent, const std::string& inName, Vector2 inPosition,
                        std::shared_ptr<const dv::Sprite> inFace) {
    return UiTemplates::ClickButton(Centered(inName, inParent, inPosition, {240, 96}), std::move(inFace));
}

SceneObject* BuildSimplePopup(SceneObject* inParent) {
    auto* root = OverlayRoot("SimplePopup", inParent, 0);
    auto* background = Stretched("Background", root);
    auto* animator = Animated(background);
    animator->AddState("Idle", Clip("Idle", 0.01f, {S(0, 1)}, {A(0, 1)}));
    // Grows from 0.82 past full size to 1.04 at 0.15 s and settles at 1 by 0.22 s. The fade is
    // over at 0.12 s, so the overshoot is seen at full opacity.
    animator->AddState("Open", Clip("Open", 0.22f, {S(0, 0.82f), S(0.15f, 1.04f), S(0.22f, 1)},
                                    {A(0, 0), A(0.12f, 1)}, "LastOpen"));
    animator->AddState("Close",
                       Clip("Close", 0.16f, {S(0, 1), S(0.16f, 0.86f)}, {A(0, 1), A(0.16f, 0)}, "LastClose"));

    auto* window = Centered("Window", background, {0, 0}, {620, 400});
    Picture(window, PopupArt::Window(), Color::White(), dv::EImageType::Sliced);
    // The messages are sentences: wrapped in their boxes, shrunk when still too long; button captions shrink.
    auto* main = LabelAt(window, "MainContent", "", {0, 70}, {560, 170}, 34, CREAM);
    main->Wrap = main->BestFit = true;
    main->MinFontSize = 22;
    auto* sub = LabelAt(window, "SubContent", "", {0, -28}, {560, 56}, 26, PALE);
    sub->Wrap = sub->BestFit = true;
    sub->MinFontSize = 18;

    // Centred, it covers -120 to 120 across and so overlaps both side buttons. It is the choice
    // for a single button and must not be shown together with the pair.
    auto* confirm = PopupButton(window, "BtnConfirm", {0, -122}, PopupArt::ConfirmButton());
    // Raised by 4 because the face's lower edge takes the bottom 10 of 96 rows, which puts the
    // middle of the face above the middle of the button.
    auto* confirmText = LabelAt(confirm->Owner(), "Text", "", {0, 4}, {220, 80}, 40, LEAF);
    confirmText->BestFit = true;
    confirmText->MinFontSize = 26;
    // The pair stands at 140 to either side; with a width of 240 each that leaves a gap of 40
    // between them and 50 to the window's sides.
    auto* confirmRight = PopupButton(window, "BtnConfirmRight", {140, -122}, PopupArt::ConfirmButton());
    auto* confirmRightText = LabelAt(confirmRight->Owner(), "Text", "", {0, 4}, {220, 80}, 40, LEAF);
    confirmRightText->BestFit = true;
    confirmRightText->MinFontSize = 26;
    auto* close = PopupButton(window, "BtnClose", {-140, -122}, PopupArt::CloseButton());
    // The cross lies over the button, so it must let presses through to it.
    Picture(Centered("Cross", close->Owner(), {0, 4}, {44, 44}), PopupArt::Cross())->RaycastTarget = false;

    // The popup finds its parts through these fields and not by object names, so a new part has to
    // be linked here as well.
    auto* popup = root->AddComponent<SimplePopup>();
    popup->_btnConfirm = confirm;
    popup->_txtConfirm = confirmText;
    popup->_btnConfirmRight = confirmRight;
    popup->_txtConfirmRight = confirmRightText;
    popup->_btnClose = close;
    popup->_txtMainContent = main;
    popup->_txtSubContent = sub;
    return root;
}

SceneObject* BuildSimpleLoading(SceneObject* inParent) {
    // 60 is the manager's order for an empty stack, 50, plus the 10 by which the overlay lies
    // above the top popup.
    auto* root = OverlayRoot("SimpleLoading", inParent, 60);
    // Takes the pointer, so nothing under it can be touched.
    auto* dimmed = Picture(Stretched("Dimmed", root), nullptr, {0, 0, 0, 0.5f});
    auto* spinnerObject = Centered("Spinner", root, {0, 0}, {132, 132});
    // The first frame, so a picture is there before the spinner component takes its first step;
    // asking for it paints all the frames.
    auto* spinner = Picture(spinnerObject, PopupArt::SpinnerFrames().front());
    spinner->RaycastTarget = false;
    spinnerObject->AddComponent<LoadingSpinner>();
    auto* loading = root->AddComponent<SimpleLoading>();
    loading->_imgDimmed = dimmed;
    loading->_imgLoadingProgress = spinner;
    loading->_canvas = root->GetComponent<dv::Canvas>();
    return root;
}

SceneObject* BuildSceneLoading(SceneObject* inParent) {
    auto* root = OverlayRoot("SceneLoading", inParent, SceneLoading::CANVAS_SORTING_ORDER);
    auto* curtain = Stretched("Curtain", root);
    Picture(curtain, PopupArt::Curtain());
    auto* animator = Animated(curtain);
    // The state names come from SceneLoading's own constants, so the animator and the code that
    // plays the states cannot drift apart.
    animator->AddState(SceneLoading::IDLE, Clip(SceneLoading::IDLE, 0.01f, {S(0, 1)}, {A(0, 1)}));
    // The curtain only fades: its logo stands where the start's and the title's stand, at their size,
    // so a cross-fade shows one logo, not two sliding over each other.
    animator->AddState(SceneLoading::IN, Clip(SceneLoading::IN, 0.3f, {S(0, 1)}, {A(0, 0), A(0.3f, 1)}));
    // Unlike the popup's clips, none of the curtain's carries an end event, so nothing may wait
    // for one.
    animator->AddState(SceneLoading::OUT, Clip(SceneLoading::OUT, 0.45f, {S(0, 1)}, {A(0, 1), A(0.45f, 0)}));

    auto* miner =
        Picture(Centered("Miner", curtain, PopupTemplates::LOGO_MINER_AT, PopupTemplates::LOGO_MINER_SIZE),
                Art::Miner());
    // Keeps the picture from being distorted when its box has other proportions.
    miner->PreserveAspect = true;
    miner->RaycastTarget = false;
    LabelAt(curtain, "Title", "DEEPVEIN", PopupTemplates::LOGO_TITLE_AT, PopupTemplates::LOGO_TITLE_BOX,
            PopupTemplates::LOGO_TITLE_SIZE, GOLD);
    // The progress sits below the title's start button, which shows through as the curtain lifts.
    auto* step = LabelAt(curtain, "Step", "", {0, -410}, {640, 60}, 34, CREAM);

    // Covers -485 to -455 in height, clear of the step text, which ends at -440, and of the
    // percentage, which begins at -496.
    auto* bar = Centered("ProgressBar", curtain, {0, -470}, {480, 30});
    Picture(bar, PopupArt::Bar(), Color::FromBytes(20, 14, 10, 220), dv::EImageType::Sliced);
    auto* fillObject = SceneObject::Create("Fill", bar);
    auto* fill = fillObject->AddComponent<dv::RectTransform>();
    // Both anchors lie on the bar's left side, so the width is exactly SizeDelta.x, while the
    // height follows the bar.
    fill->AnchorMin = {0, 0};
    fill->AnchorMax = {0, 1};
    // The pivot on the left makes the fill grow to the right only.
    fill->Pivot = {0, 0.5f};
    // Starts with no width. The height is the bar's 30 less 8, so 22, with 4 free above and below.
    fill->SizeDelta = {0, -8};
    // Set in by 4 from the left; a full bar is therefore 480 - 8 = 472 wide, which leaves the same
    // 4 on the right.
    fill->AnchoredPosition = {4, 0};
    Picture(fillObject, PopupArt::Bar(), GOLD, dv::EImageType::Sliced);
    auto* percent = LabelAt(curtain, "Percent", "", {0, -516}, {200, 40}, 28, PALE);

    auto* loading = root->AddComponent<SceneLoading>();
    loading->_animator = animator;
    loading->_canvas = root->GetComponent<dv::Canvas>();
    loading->_txtStep = step;
    loading->_progressFill = fill;
    loading->_txtProgress = percent;
    return root;
}
}  // namespace

void AnimatorGroupAlpha::LateUpdate() {
    const dv::Animator* animator = _animator.Get();
    dv::CanvasGroup* group = _group.Get();
    // Copies the opacity only while the animator is enabled and active; otherwise the group keeps
    // its last value, and other code may set it.
    if (animator && group && animator->IsActiveAndEnabled()) group->Alpha = animator->CurrentColor().A;
}

// Returns the window, to which the caller adds its content, and not the root. The root is two
// levels up and is where the popup's canvas sits. Unlike the other trees this one has no animator,
// so its group's opacity is not driven from here.
SceneObject* PopupTemplates::PopupFrame(const std::string& inName, SceneObject* inParent, Vector2 inSize) {
    auto* root = SceneObject::Create(inName, inParent);
    root->SetActive(false);
    UiTemplates::AddCanvas(root, REFERENCE, 0)->SortingLayerName = "Popup";
    // The popup is ready for a press once its group is interactable, as every popup of the stack.
    auto* background = Stretched("Background", root);
    background->AddComponent<dv::CanvasGroup>();
    auto* window = Centered("Window", background, {0, 0}, inSize);
    Picture(window, PopupArt::Window(), Color::White(), dv::EImageType::Sliced);
    return window;
}

dv::Button* PopupTemplates::CloseButton(SceneObject* inWindow, Vector2 inAt) {
    // The face's borders take 60 across and 66 down, so they still fit in a square of 84 without
    // squeezing the corners.
    dv::Button* close =
        UiTemplates::ClickButton(Centered("BtnClose", inWindow, inAt, {84, 84}), PopupArt::CloseButton());
    Picture(Centered("Cross", close->Owner(), {0, 2}, {40, 40}), PopupArt::Cross())->RaycastTarget = false;
    return close;
}

void PopupTemplates::Register() {
    // Added before the templates, whose canvases refer to the layer by name.
    dv::SortingLayers::Add("Popup");
    // The same constant that the manager's Show reads from the popup's class, so both sides use
    // one path. Only the builder is handed over; nothing is built here.
    dv::Templates::Register(SimplePopup::BUNDLE_PATH, BuildSimplePopup);
    dv::Templates::Register("Loadings/SimpleLoading", BuildSimpleLoading);
    dv::Templates::Register("Loadings/SceneLoading", BuildSceneLoading);
    SettingsPopup::RegisterTemplate();
    HowToPlayPopup::RegisterTemplate();
}

}  // namespace deepvein
