/*
 * Puts a still mine picture on a canvas and plays the shell's overlays over it from one timed
 * coroutine. The build function initialises the sound and popup managers first, then lays the
 * backdrop, and last adds the component whose Start launches the coroutine. From there waits set
 * the order: curtain with the real data load, progress run, confirmation, back key. If the load
 * throws, the show ends there.
 */
#include "game/devtools/ShellUiScene.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "game/assets/Art.h"
#include "game/sound/SoundManager.h"
#include "game/statics/StaticsHelper.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SimplePopup.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::SceneObject;

// Plays the overlays one after another.
class ShellUiShowcase final : public dv::Component {
public:
    static dv::Routine Co_Show() {
        LoadingManager* loading = LoadingManager::Instance();
        loading->ShowScene();
        loading->SetMessage("3/4");
        // The real loader reads the shipped document under the curtain.
        try {
            co_await StaticsHelper::Instance()->Co_Load();
        } catch (const std::exception&) {
            co_return;  // the loader's alert is up
        }
        // Twenty-one steps of 0.05 seconds fill the bar in about a second: i = 10 shows 0.5 and i
        // = 20 shows 1.
        for (int i = 0; i <= 20; ++i) {
            loading->SetProgress(static_cast<float>(i) / 20.f);
            co_await dv::WaitSeconds(0.05);
        }
        co_await dv::WaitSeconds(0.8);
        co_await loading->Co_HideScene();

        co_await dv::WaitSeconds(0.6);
        dv::Trace::Emit("popup", {{"kind", "confirm"}});
        SimplePopup::Confirm("", "Sell every ore in the warehouse?", "The market pays 12.5K gold", nullptr,
                             nullptr, nullptr);
        // 7.5 - 4.0 - 1.0 leaves 2.5 seconds, so a change to ShellUiTimes also moves this close.
        co_await dv::WaitSeconds(ShellUiTimes::EXIT - ShellUiTimes::POPUP - 1.0);
        // The popup may already be closed by hand, hence the null check. It must be gone before
        // the key press below, which needs no popup open.
        if (auto* popup = PopupManager::Instance()->GetPopup<SimplePopup>()) popup->OnCloseButton();
        co_await dv::WaitSeconds(0.6);
        // The back key with no popup open asks whether to leave.
        if (auto* input = dv::InputSystem::Current()) {
            input->PushKey(dv::EKeyCode::Escape, true);
            input->PushKey(dv::EKeyCode::Escape, false);
        }
    }

protected:
    void Start() override { StartRoutine(Co_Show()); }
};

SceneObject* Tile(SceneObject* inParent, const std::shared_ptr<const dv::Sprite>& inSprite, dv::Vector2 inAt,
                  dv::Vector2 inSize) {
    auto* o = UiTemplates::Centered("Tile", inParent, inAt, inSize);
    UiTemplates::Picture(o, inSprite)->RaycastTarget = false;
    return o;
}
}  // namespace

void BuildShellUiScene() {
    SoundManager::Instance()->Initialize();
    PopupManager::Instance()->Initialize();
    // A stand-in for the mine behind the overlays: rock, a ledge, miners and a little gold.
    auto* canvasObject = UiTemplates::InterfaceRoot("Background", {720, 1280});
    // Seven rows of five 256-unit tiles span 1280 by 1792, more than the 720 by 1280 canvas.
    for (int y = -3; y <= 3; ++y)
        for (int x = -2; x <= 2; ++x)
            Tile(canvasObject, Art::RockWall(),
                 {256.f * static_cast<float>(x), 256.f * static_cast<float>(y)}, {256, 256});
    for (int floor = 0; floor < 3; ++floor) {
        // The floors sit at 300, -80 and -460, and everything on a floor is placed relative to
        // this y.
        const float y = 300.f - 380.f * static_cast<float>(floor);
        Tile(canvasObject, Art::RockLedge(), {0, y - 30}, {760, 48});
        Tile(canvasObject, Art::Miner(), {-120, y + 40}, {96, 120});
        Tile(canvasObject, Art::Miner(), {150, y + 40}, {96, 120})->SetLocalScale({-1, 1, 1});
        Tile(canvasObject, Art::Coin(), {260, y + 10}, {48, 48});
    }
    SceneObject::Create("Showcase")->AddComponent<ShellUiShowcase>();
}

}  // namespace deepvein
