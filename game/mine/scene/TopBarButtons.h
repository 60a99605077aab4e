#pragma once
// The buttons of the mine's top bar beside the gold counter: the gear opens the
// settings, the list the overview and the question mark how to play. Built apart from the rest of the
// interface so the bar can move.
namespace dv {
class SceneObject;
class Button;
}  // namespace dv

namespace deepvein {

/// Adds the top bar's buttons to the mine's interface canvas (laid out for 1080 x 1920);
/// gives the gear button.
dv::Button* BuildTopBarButtons(dv::SceneObject* inCanvas);

}  // namespace deepvein
