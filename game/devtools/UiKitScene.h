#pragma once
// A test scene of the UI kit and the foremen: the foreman panel in each of its
// looks, gauges, buttons (one that repeats while held), the tutorial hand, the
// foreman figures and the merchant, and the not-enough-gold toast. Opened with
// "--scene UiKit".
namespace deepvein {

/// Builds the UI kit scene into the loaded scene.
void BuildUiKitScene();

}  // namespace deepvein
