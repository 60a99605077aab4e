/*
 * Builds the two loading overlays on demand and forwards show, hide and status calls to them. Only
 * the show calls create a missing overlay by themselves; hiding, queries and curtain updates work
 * on one that is already there and otherwise do nothing or answer false. Each call reads the
 * overlay's handle again, so an empty handle at any time simply counts as no overlay.
 */
#include "game/ui/LoadingManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SortingLayers.h"
#include "game/ui/PopupManager.h"

namespace deepvein {
namespace {
constexpr const char* SIMPLE_TEMPLATE = "Loadings/SimpleLoading";
constexpr const char* SCENE_TEMPLATE = "Loadings/SceneLoading";

// Instantiates an overlay template under the manager at the origin; null (logged) without it.
template <class T>
T* MakeOverlay(dv::SceneObject* inParent, const char* inPath) {
    dv::SortingLayers::Add("Popup");
    dv::SceneObject* copy = dv::Resources::Instantiate(inPath, inParent);
    T* overlay = copy ? copy->GetComponent<T>() : nullptr;
    // Covers two failures: no copy came back, or the copy lacks the wanted component. In the
    // second case the copy already hangs under the manager, so it is destroyed rather than left
    // behind.
    if (!overlay) {
        dv::Log::Error(std::string("[LoadingManager] no overlay template at ") + inPath);
        if (copy) dv::SceneObject::Destroy(copy);
        return nullptr;
    }
    copy->SetLocalPosition({0, 0, 0});
    return overlay;
}
}  // namespace

void LoadingManager::CreateSimpleLoading() {
    _simpleLoading = MakeOverlay<SimpleLoading>(Owner(), SIMPLE_TEMPLATE);
}

void LoadingManager::CreateScene() {
    _sceneLoading = MakeOverlay<SceneLoading>(Owner(), SCENE_TEMPLATE);
}

void LoadingManager::ShowSimple(bool inShowLoading, float inDimmedAlpha, float inTimeout,
                                std::function<void()> inTimeoutCallback) {
    if (!_simpleLoading.Get()) CreateSimpleLoading();
    SimpleLoading* loading = _simpleLoading.Get();
    // A failed creation leaves the handle empty, so nothing is shown and the timeout callback is
    // dropped; the next ShowSimple tries the template again.
    if (!loading) return;
    // Above every open popup; the popup manager is not made just to ask.
    const PopupManager* popups = PopupManager::IsInitialized() ? PopupManager::Instance() : nullptr;
    const int top = popups ? popups->TopSortingOrder() : PopupManager::EMPTY_TOP_SORTING_ORDER;
    // The order is worked out anew on each call: with the top popup at 150 the overlay goes to
    // 160.
    loading->ShowInternal(inShowLoading, inDimmedAlpha, inTimeout, std::move(inTimeoutCallback), top + 10);
}

void LoadingManager::HideSimple(bool inForceHide) {
    if (SimpleLoading* loading = _simpleLoading.Get()) loading->HideInternal(inForceHide);
}

bool LoadingManager::IsActiveSimple() const {
    const SimpleLoading* loading = _simpleLoading.Get();
    return loading && loading->IsShowing();
}

void LoadingManager::ShowScene() {
    if (!_sceneLoading.Get()) CreateScene();
    if (SceneLoading* loading = _sceneLoading.Get()) loading->ShowInternal();
}

dv::Routine LoadingManager::Co_HideScene() {
    if (SceneLoading* loading = _sceneLoading.Get(); loading && loading->IsShowing())
        co_await loading->Co_Hide();
}

bool LoadingManager::IsScene() const {
    const SceneLoading* loading = _sceneLoading.Get();
    return loading && loading->IsShowing();
}

void LoadingManager::SetMessage(const std::string& inMsg) {
    // IsScene has just found the handle filled, so it can be dereferenced without a second check.
    if (IsScene()) _sceneLoading->SetMessage(inMsg);
}

void LoadingManager::SetProgress(float inProgress) {
    if (IsScene()) _sceneLoading->SetProgress(inProgress);
}

}  // namespace deepvein
