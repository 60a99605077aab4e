/*
 * Starts the mine scene and times the play session. InGameMain registers its sprites for culling
 * in Awake; its start routine then waits a frame, sizes the camera, builds the facilities, starts
 * the session clock and only then lifts the curtain. InGameHelper keeps the clock that Begin and
 * End work on.
 */
#include "game/mine/scene/InGameMain.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/data/LocalTicks.h"
#include "game/mine/camera/CameraCullingManager.h"
#include "game/mine/facilities/ElevatorManager.h"
#include "game/mine/facilities/ShaftManager.h"
#include "game/mine/facilities/WarehouseManager.h"
#include "game/sound/SoundHelper.h"
#include "game/ui/HowToPlayPopup.h"
#include "game/ui/LoadingManager.h"

namespace deepvein {

void InGameHelper::Awake() {
    dv::SingletonMono<InGameHelper>::Awake();
    IsPlaying = true;
    _beginTime = LocalTicks::Now();
}

// Moves the start time set in Awake to now, so building the mine is not counted as play.
void InGameHelper::Begin() {
    IsPlaying = true;
    _beginTime = LocalTicks::Now();
}

void InGameHelper::End() {
    IsPlaying = false;
    // The fraction is dropped: 90.9 seconds give 90.
    PlayTime = static_cast<int>((LocalTicks::Now() - _beginTime) / LocalTicks::TICKS_PER_SECOND);
}

float InGameMain::CameraSizeFor(float inAspect) {
    constexpr float TALL = 0.5625f;
    if (inAspect <= TALL) return 768;
    if (inAspect >= 1) return 512;
    // Runs from 0 at 9:16 to 1 at square, so the formula meets both fixed sizes: 640 * 1.2 = 768
    // and 640 * 0.8 = 512. An aspect of 0.75 gives t of about 0.43 and a size of about 658.
    const float t = (inAspect - TALL) / 0.4375f;
    return 640 * (1.2f - 0.4f * t);
}

void InGameMain::AdjustCameraSize() {
    if (dv::Camera* camera = dv::Camera::Main())
        camera->OrthographicSize = CameraSizeFor(dv::Screen::Aspect());
}

void InGameMain::Awake() {
    if (CameraCullingManager* culling = CameraCullingManager::Instance())
        for (const auto& sprite : _sprites)
            if (dv::SpriteRenderer* s = sprite.Get()) culling->AddSprite(s);
}

void InGameMain::Start() {
    StartRoutine(Co_Start(), "Start");
}

dv::Routine InGameMain::Co_Start() {
    co_await dv::NextFrame();
    AdjustCameraSize();
    if (ShaftManager* shafts = ShaftManager::Instance()) shafts->Initialize();
    if (ElevatorManager* elevator = ElevatorManager::Instance()) elevator->Initialize();
    if (WarehouseManager* warehouse = WarehouseManager::Instance()) warehouse->Initialize();
    if (InGameHelper* helper = InGameHelper::Instance()) helper->Begin();
    // Set before the curtain lifts, so IsBuilt can be true while the mine is still covered.
    _built = true;
    if (SoundHelper* sound = SoundHelper::Instance()) sound->MineBGM();
    // The title put the curtain up before loading the mine; the built mine takes it down.
    co_await LoadingManager::Instance()->Co_HideScene();
    // Over the mine, not the curtain: the pages explain what the player sees behind them.
    HowToPlayPopup::ShowOnFirstStart();
}

void InGameMain::Update() {
    InGameHelper::Instance();
}

}  // namespace deepvein
