/*
 * Checks the label in Start and every late update, and writes the plate's enabled state only when
 * it must change.
 */
#include "game/ui/TextPlate.h"

#include "engine/core/SceneObject.h"

namespace deepvein {

void TextPlate::Refresh() {
    const dv::Text* text = _text.Get();
    dv::Image* plate = _plate.Get();
    if (!plate) return;
    const bool shown = text && text->IsActiveAndEnabled() && !text->Content.empty();
    if (plate->Enabled() != shown) plate->SetEnabled(shown);
}

}  // namespace deepvein
