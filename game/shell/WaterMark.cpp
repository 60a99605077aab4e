/*
 * Keeps one label showing the client version and user id. Instance finds the live object or builds
 * one from the template that RegisterTemplate sets up, and keeps it across scene loads. Update
 * adds up frame time and calls UpdateUI whenever a full interval has gathered, which rewrites text
 * and tint unless the label is switched off. The engine and the GSDatas holder are looked up on
 * every use, so the text and the remaining time can still be worked out when either is absent.
 */
#include "game/shell/WaterMark.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SortingLayers.h"
#include "game/common/GameCommon.h"
#include "game/server/GSDatas.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {

// Version 1.2.0 with user id 57 gives "v1.2.0 57"; without an id it gives "v1.2.0 .".
std::string WaterMark::MakeText(std::string_view inClientVersion,
                                const std::optional<std::string>& inUserId) {
    return "v" + std::string(inClientVersion) + " " + inUserId.value_or(".");
}

std::string WaterMark::CurrentText() {
    std::optional<std::string> userId;
    // Looked up, not made: the watermark must not create the holder just to show it.
    if (auto* engine = dv::Engine::CurrentOrNull())
        if (const GSDatas* holder = engine->FindObjectOfType<GSDatas>(true)) userId = holder->UserId();
    return MakeText(GameCommon::ClientVersion(), userId);
}

dv::Color WaterMark::ColorFor(EDeploy inDeploy, dv::Color inTemplateColor) {
    switch (inDeploy) {
        case EDeploy::TEST:
            return {0, 1, 1, 1};
        case EDeploy::DEV:
            return {1, 1, 1, 1};
        case EDeploy::STAGE:
            return {1, 0, 0, 1};
        case EDeploy::PROD:
            break;
    }
    return inTemplateColor;
}

bool WaterMark::AccumulateRefresh(float& ioElapsedTime, float inSmoothDeltaTime) {
    ioElapsedTime += inSmoothDeltaTime;
    if (ioElapsedTime < REFRESH_INTERVAL) return false;
    // Time past the interval is dropped: two frames of 0.6 reach 1.2, a refresh is due, and the
    // count goes on from 0, not from 0.2.
    ioElapsedTime = 0;
    return true;
}

WaterMark* WaterMark::Instance() {
    dv::Engine* engine = dv::Engine::CurrentOrNull();
    if (!engine) return nullptr;
    if (WaterMark* found = engine->FindObjectOfType<WaterMark>(true)) return found;
    dv::SceneObject* object = dv::Templates::Instantiate(TEMPLATE);
    if (!object) return nullptr;
    object->DontDestroyOnLoad();
    return object->GetComponent<WaterMark>();
}

void WaterMark::Start() {
    UpdateUI();
}

void WaterMark::Update() {
    if (AccumulateRefresh(_elapsedTime, dv::Time::SmoothDeltaTime())) UpdateUI();
}

void WaterMark::UpdateUI() {
    dv::Text* label = _txtWatermark.Get();
    // This switches off the label's object and UpdateUI never switches it on again, so the
    // ActiveSelf test below ends each later refresh early.
    if (IsOff && label) label->Owner()->SetActive(false);
    if (!label || !label->Owner()->ActiveSelf()) return;
    label->Content = CurrentText();
    // The current tint goes in as the template colour, so in PROD it is written back unchanged.
    label->Tint = ColorFor(BuildSettings::Deploy(), label->Tint);
}

TimeSpan WaterMark::RemainRefreshTime() const {
    DateTime serverTime{};
    if (auto* engine = dv::Engine::CurrentOrNull())
        if (const GSDatas* holder = engine->FindObjectOfType<GSDatas>(true))
            serverTime = holder->ServerTime();
    return RemainRefreshTime(_resetDateTime, serverTime);
}

std::string WaterMark::RemainRefreshTimeString() const {
    return TimeManager::GetRemainTimeString(RemainRefreshTime());
}

void WaterMark::RegisterTemplate() {
    dv::SortingLayers::Add(SORTING_LAYER);
    dv::Templates::Register(TEMPLATE, [](dv::SceneObject* inParent) {
        auto* root = dv::SceneObject::Create("WaterMark", inParent);
        // On the popups' own layer: a canvas on a lower layer draws under the curtain and the
        // dim layer whatever its order.
        UiTemplates::AddCanvas(root, {720, 1280}, SORTING_ORDER)->SortingLayerName = SORTING_LAYER;
        auto* label =
            UiTemplates::AddText(UiTemplates::Rect("Text", root, {0, 0}, {12, 8}, {420, 30}, {0, 0}), "", 20,
                                 dv::Color::White(), dv::ETextAlign::Left);
        auto* mark = root->AddComponent<WaterMark>();
        mark->_txtWatermark = label;
        // A shipped build carries no watermark.
        mark->IsOff = BuildSettings::IsProd();
        return root;
    });
}

}  // namespace deepvein
