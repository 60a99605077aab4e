#pragma once
// The interface kit every scene and template builds from (canvases, rectangles,
// pictures, labels, buttons), and the kit's templates: the toast layout
// ("UI/ToastLayout"), gauges and buttons with press feedback.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/SimpleGauge.h"

namespace deepvein::UiTemplates {

/// Seconds the toast stays on screen, sliding in and out included.
inline constexpr float TOAST_LENGTH = 2.4f;

/// Registers the templates of the UI kit.
void Register();

/// The controller of every kit button: "Normal" and "Pressed", each reached by its trigger from any state.
std::shared_ptr<const dv::AnimatorController> ButtonController();
/// The toast's controller: "Idle" (hidden) and "Toast_Play", a slide in, a hold and a slide out whose end
/// calls OnEnd.
std::shared_ptr<const dv::AnimatorController> ToastController();
/// The tutorial hand's controller: a bobbing tap for CENTER and the four directions, and HIDE_IDLE.
std::shared_ptr<const dv::AnimatorController> HandController();

// The pieces: a canvas, rectangles, pictures, labels and buttons.

/// Adds a canvas laid out for inReference, scaled by the screen's height (and the rectangle, if missing).
dv::Canvas* AddCanvas(dv::SceneObject* inObject, dv::Vector2 inReference, int inSortingOrder = 0);
/// The event system and a top-level canvas object: the interface root a scene starts with.
dv::SceneObject* InterfaceRoot(const std::string& inName, dv::Vector2 inReference, int inSortingOrder = 0);
/// An interface rectangle placed at one anchor point of its parent.
dv::SceneObject* Rect(const std::string& inName, dv::SceneObject* inParent, dv::Vector2 inAnchor,
                      dv::Vector2 inPosition, dv::Vector2 inSize, dv::Vector2 inPivot = {0.5f, 0.5f});
/// An interface rectangle around a point of its parent, measured from the parent's middle.
dv::SceneObject* Centered(const std::string& inName, dv::SceneObject* inParent, dv::Vector2 inPosition,
                          dv::Vector2 inSize);
/// An interface object covering its parent, moved by inOffset.
dv::SceneObject* Stretched(const std::string& inName, dv::SceneObject* inParent, dv::Vector2 inOffset = {});
/// A picture on the object, tinted, drawn whole or nine-sliced.
dv::Image* Picture(dv::SceneObject* inObject, std::shared_ptr<const dv::Sprite> inSprite,
                   dv::Color inTint = dv::Color::White(), dv::EImageType inType = dv::EImageType::Simple);
/// A text on the object, which must already have its rectangle.
dv::Text* AddText(dv::SceneObject* inObject, const std::string& inText, float inSize, dv::Color inColor,
                  dv::ETextAlign inAlign = dv::ETextAlign::Center);
/// A label filling its parent.
dv::Text* Label(dv::SceneObject* inParent, const std::string& inText, float inSize, dv::Color inColor,
                dv::ETextAlign inAlign = dv::ETextAlign::Center);
/// A label in a box of its own, centred on inPosition of its parent.
dv::Text* LabelAt(dv::SceneObject* inParent, const std::string& inName, const std::string& inText,
                  dv::Vector2 inPosition, dv::Vector2 inBox, float inSize, dv::Color inColor,
                  dv::ETextAlign inAlign = dv::ETextAlign::Center);
/// A label on a dark plate of its own, centred on inPosition: for labels that ride over the mine's art.
/// The plate shows only while the label has text.
dv::Text* PlatedLabel(dv::SceneObject* inParent, const std::string& inName, const std::string& inText,
                      dv::Vector2 inPosition, dv::Vector2 inBox, float inSize, dv::Color inColor);
/// Makes the object a plain button: a sliced face, tinted, that takes the press.
dv::Button* FaceButton(dv::SceneObject* inObject, std::shared_ptr<const dv::Sprite> inFace,
                       dv::Color inTint = dv::Color::White());
/// A face button that clicks as the player presses it (the game's button sound).
dv::Button* ClickButton(dv::SceneObject* inObject, std::shared_ptr<const dv::Sprite> inFace,
                        dv::Color inTint = dv::Color::White());
/// A raised button with a caption, the kit's press animation and ButtonEventPlayer; inFace tints the face.
dv::Button* MakeButton(dv::SceneObject* inParent, const std::string& inName, const std::string& inCaption,
                       dv::Vector2 inAnchor, dv::Vector2 inPosition, dv::Vector2 inSize, dv::Color inFace,
                       float inFontSize = 34);
/// A gauge: the trough, a fill of the given colour and, when asked, a centred text.
SimpleGauge* MakeGauge(dv::SceneObject* inParent, const std::string& inName, dv::Vector2 inAnchor,
                       dv::Vector2 inPosition, dv::Vector2 inSize, dv::Color inFill, bool inWithText);
/// The toast layout with its view, as the template builds it.
dv::SceneObject* BuildToastLayout(dv::SceneObject* inParent);
/// A tutorial hand under the parent, hidden until shown.
dv::SceneObject* BuildTutorialHand(dv::SceneObject* inParent);

}  // namespace deepvein::UiTemplates
