#include "game/mine/scene/TopBarButtons.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "game/assets/Art.h"
#include "game/mine/scene/MineOverviewPopup.h"
#include "game/ui/HowToPlayPopup.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {

dv::Button* BuildTopBarButtons(dv::SceneObject* inCanvas) {
    using UiTemplates::Centered;
    using UiTemplates::Picture;
    // Top left, level with the gold bar and clear of it; the facilities' buttons sit far below.
    auto* gear = UiTemplates::Rect("BtnSettings", inCanvas, {0, 1}, {40, -28}, {110, 110}, {0, 1});
    auto* button = UiTemplates::ClickButton(gear, Art::Button());
    // A gear drawn from discs: eight teeth round a wheel with a hole.
    const dv::Color steel = dv::Color::FromBytes(70, 56, 44);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4;
        Picture(Centered("Tooth", gear, {30 * std::cos(a), 30 * std::sin(a)}, {22, 22}), Art::Coin(), steel)
            ->RaycastTarget = false;
    }
    Picture(Centered("Wheel", gear, {0, 0}, {62, 62}), Art::Coin(), steel)->RaycastTarget = false;
    Picture(Centered("Hole", gear, {0, 0}, {24, 24}), Art::Coin(), dv::Color::FromBytes(236, 214, 170))
        ->RaycastTarget = false;
    button->OnClick.Add([] { SettingsPopup::Show(); });

    // Top right, the help: a question mark on the same face.
    auto* help = UiTemplates::Rect("BtnHelp", inCanvas, {1, 1}, {-30, -28}, {100, 110}, {1, 1});
    auto* helpButton = UiTemplates::ClickButton(help, Art::Button());
    // Under the gold counter's size: the counter stays the largest text on screen.
    UiTemplates::LabelAt(help, "Mark", "?", {0, 4}, {90, 90}, 54, steel);
    helpButton->OnClick.Add([] { HowToPlayPopup::Show(); });

    // Beside it, the overview: three rows of a list.
    auto* overview = UiTemplates::Rect("BtnOverview", inCanvas, {1, 1}, {-140, -28}, {100, 110}, {1, 1});
    auto* overviewButton = UiTemplates::ClickButton(overview, Art::Button());
    for (int i = 0; i < 3; ++i)
        Picture(Centered("Line", overview, {0, 26.f - 24.f * static_cast<float>(i)}, {60, 12}), nullptr,
                steel)
            ->RaycastTarget = false;
    overviewButton->OnClick.Add([] { MineOverviewPopup::Show(); });
    // What the overview's header tells: the gold made over the last minute, counted from the start.
    inCanvas->AddComponent<MineSalesMeter>();
    return button;
}

}  // namespace deepvein
