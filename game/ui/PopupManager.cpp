/*
 * Keeps the stack of open popups, stacks their drawing orders and moves one shared dim layer to
 * just below the top one. Showing a popup finds its template, places a copy on the stack and then
 * opens it; closing ends in Remove, which brings up the next popup waiting at that level, drops
 * the closed one and refreshes the dim layer. Popups and layer parts are held through handles,
 * since their objects can vanish on their own, so each use checks for null. Initialize has to run
 * before the dim layer or the preloading can work.
 */
#include "game/ui/PopupManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/SortingLayers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
// Lives in the engine's store rather than in a static, so the flag starts as false again with each
// new engine.
struct Initialised {
    bool Done = false;
};
constexpr dv::Color DIMMED_COLOR{0, 0, 0, 0.745f};
}  // namespace

const PopupManagerSpec& PopupManagerSpec::Instance() {
    // Read once per process, on the first call; later changes to the resource are not seen.
    static const PopupManagerSpec spec = [] {
        PopupManagerSpec out;
        const auto text = dv::Resources::LoadText("PopupManagerSpec");
        // A missing resource is a normal case and is not logged.
        if (!text) return out;
        try {
            const auto json = nlohmann::json::parse(*text);
            // Each key is optional and keeps the member's default when absent. A value of the
            // wrong type, or a document that is not an object, throws.
            out.ReferenceWidth = json.value("referenceWidth", out.ReferenceWidth);
            out.ReferenceHeight = json.value("referenceHeight", out.ReferenceHeight);
            out.ReferencePixelsPerUnit = json.value("referencePixelsPerUnit", out.ReferencePixelsPerUnit);
            out.UsableSortingDepth = json.value("usableSortingDepth", out.UsableSortingDepth);
            out.SortingLayer = json.value("sortingLayer", out.SortingLayer);
            out.PlaneDistance = json.value("planeDistance", out.PlaneDistance);
            out.OpenSound = json.value("openSound", out.OpenSound);
            out.CloseSound = json.value("closeSound", out.CloseSound);
            out.AnimatorController = json.value("animatorController", out.AnimatorController);
        } catch (const std::exception& e) {
            dv::Log::Error(
                std::string("[PopupManagerSpec] the resource is not a settings object, defaults used: ") +
                e.what());
            // A fresh object, not the one being filled: if the width was read and the height then
            // threw, returning that one would mix read values with defaults.
            return PopupManagerSpec{};
        }
        return out;
    }();
    return spec;
}

void PopupManager::Initialize() {
    dv::SortingLayers::Add(_sortingLayer);
    // Calling this again is harmless: the layer is built only while its handle is empty.
    if (!_blurDimmedImg.Get()) {
        auto* layer = UiTemplates::Stretched("[BLUR_DIMMED]", Owner());
        // Fully clear, as this picture is there to receive the clicks over the whole screen; the
        // visible black is the child made below.
        auto* image = UiTemplates::Picture(layer, nullptr, dv::Color::Clear());
        const PopupManagerSpec& spec = PopupManagerSpec::Instance();
        auto* canvas = UiTemplates::AddCanvas(layer, {spec.ReferenceWidth, spec.ReferenceHeight});
        canvas->SortingLayerName = _sortingLayer;
        auto* button = layer->AddComponent<dv::Button>();
        button->Transition = dv::ETransition::None;
        // The click holds a handle and not a bare pointer, so a click after the manager is gone
        // does nothing.
        button->OnClick.Add([self = dv::Handle<PopupManager>(this)] {
            if (PopupManager* manager = self.Get()) manager->RemoveTopPopup();
        });

        auto* colorObject = UiTemplates::Centered("[DimmedColor]", layer, {0, 0}, {4000, 4000});
        colorObject->SetLocalScale({1, 1, 1});
        auto* color = UiTemplates::Picture(colorObject, nullptr, DIMMED_COLOR);
        // Lets clicks pass through the colour to the button on the layer.
        color->RaycastTarget = false;

        _blurDimmedImg = image;
        _blurDimmedCanvas = canvas;
        _imgDimmedColor = color;
        layer->SetActive(false);
    }
    dv::Engine::Current().Store<Initialised>().Done = true;
}

bool PopupManager::IsInitialized() {
    // Asks without requiring an engine, so the answer is simply false when none is running.
    dv::Engine* engine = dv::Engine::CurrentOrNull();
    return engine && engine->Store<Initialised>().Done;
}

Popup* PopupManager::Place(const std::string& inTemplate, const std::string& inTypeName,
                           std::type_index inType) {
    dv::SceneObject* copy = dv::Resources::Instantiate(inTemplate, Owner());
    if (!copy) {
        dv::Log::Error("`" + inTypeName + "` does not exist at `" + inTemplate + "`.");
        return nullptr;
    }
    // Templates in this program are built with an inactive root, so the copy has to be switched
    // on.
    copy->SetActive(true);
    Popup* popup = copy->GetComponent<Popup>();
    // The class must match exactly; a class derived from the requested one is refused too, and the
    // copy is destroyed so that no stray object remains.
    if (!popup || std::type_index(typeid(*popup)) != inType) {
        dv::Log::Error("[PopupManager] the template `" + inTemplate + "` holds no `" + inTypeName + "`.");
        dv::SceneObject::Destroy(copy);
        return nullptr;
    }
    popup->Manager = this;
    // Camera: through the manager's camera when it has one, else a screen overlay unless the popup wants a
    // camera (templates are made as overlays, so a camera popup is switched back explicitly).
    popup->SetScreenOverlay(!ViewCamera.Get() && !popup->IsUseCamera());
    // Sorting: one step above the popup under it.
    const Popup* top = GetTopPopup();
    popup->SetSortingLayerName(_sortingLayer);
    popup->SetSortingOrder(top ? top->SortingOrder() + popup->UsableSortingLayerDapth()
                               : popup->UsableSortingLayerDapth());
    if (popup->IsUseBlurDimmed()) {
        if (auto* color = _imgDimmedColor.Get()) {
            color->Owner()->SetActive(true);
            color->Tint = {0, 0, 0, popup->DimmedAlpha()};
        }
        if (auto* canvas = _blurDimmedCanvas.Get()) canvas->SortingOrder = popup->SortingOrder() - 1;
    }
    _popupList.emplace_back(popup);
    return popup;
}

void PopupManager::Remove(Popup* inPopup, bool isCancelledNext) {
    int index = -1;
    // Searched from the top. A popup that is not on the stack, such as one removed earlier, ends
    // the call without any effect.
    for (int k = DisplayedPopupCount() - 1; k >= 0; --k)
        if (_popupList[static_cast<std::size_t>(k)].Get() == inPopup) {
            index = k;
            break;
        }
    if (index < 0) return;

    if (!inPopup->IsScreenOverlay()) {
        // A camera-drawn popup takes the popups above it along, and what waited behind them.
        for (auto it = _reservedPopupDataDic.upper_bound(index); it != _reservedPopupDataDic.end();)
            it = _reservedPopupDataDic.erase(it);
        // Copied, because closing a popup leads back into Remove, which erases from the list while
        // this loop would still be walking it.
        std::vector<dv::Handle<Popup>> above(_popupList.begin() + index + 1, _popupList.end());
        for (auto& handle : above)
            if (Popup* popup = handle.Get()) popup->Close(true, false, false, nullptr);
    }

    if (auto it = _reservedPopupDataDic.find(index); it != _reservedPopupDataDic.end()) {
        if (isCancelledNext) {
            _reservedPopupDataDic.erase(it);
        } else {
            // Taken out of the map before Show runs, since its callbacks may reserve or close
            // popups and change the map. With A and B waiting at level 0, A is placed at level 1
            // and drops to level 0 once the closing popup is erased, so B then waits behind A.
            std::unique_ptr<ReservedPopupData> next = std::move(it->second.front());
            it->second.erase(it->second.begin());
            if (it->second.empty()) _reservedPopupDataDic.erase(it);
            // Made while the closing popup is still on the stack, so it sorts above it.
            next->Show(*this);
        }
    }

    // Searched afresh, because Show and the closings above may have changed the list since the
    // index was found.
    for (auto it = _popupList.begin(); it != _popupList.end(); ++it)
        if (it->Get() == inPopup) {
            _popupList.erase(it);
            break;
        }
    dv::SceneObject::Destroy(inPopup->Owner());
    RefreshDimmed();
}

void PopupManager::RefreshDimmed() {
    if (Popup* top = GetTopPopup()) {
        if (auto* canvas = _blurDimmedCanvas.Get()) canvas->SortingOrder = top->SortingOrder() - 1;
        // The top popup alone decides: one that wants no dimming hides the layer even when a popup
        // below it uses it.
        SetVisibleDimmed(top->IsUseBlurDimmed());
        return;
    }
    // With the stack empty, a fade still running on the colour has nothing left to serve and is
    // stopped.
    if (auto* color = _imgDimmedColor.Get()) dv::Tweens::Kill(color->Id());
    SetVisibleDimmed(false);
}

void PopupManager::RemoveTopPopup() {
    Popup* top = GetTopPopup();
    // A click that comes while the top popup is not ready is dropped, not kept for later.
    if (top && top->IsReady()) top->OnClickedDimmed();
}

void PopupManager::RemoveTopPopup(bool isCancelledNext) {
    if (Popup* top = GetTopPopup()) top->Close(true, true, isCancelledNext, nullptr);
}

void PopupManager::Clear() {
    for (auto& handle : _popupList)
        if (Popup* popup = handle.Get()) dv::SceneObject::Destroy(popup->Owner());
    SetVisibleDimmed(false);
    _popupList.clear();
    _reservedPopupDataDic.clear();
    _resourceLoadDic.clear();
    StopAllRoutines();
}

Popup* PopupManager::GetPopup(std::type_index inType) const {
    for (const auto& handle : _popupList)
        if (Popup* popup = handle.Get(); popup && std::type_index(typeid(*popup)) == inType) return popup;
    return nullptr;
}

int PopupManager::TopSortingOrder() const {
    const Popup* top = GetTopPopup();
    // An emptied handle at the top counts like an empty stack here.
    return top ? top->SortingOrder() : EMPTY_TOP_SORTING_ORDER;
}

std::size_t PopupManager::ReservedCount(int inLevel) const {
    // Looked up with find, so asking about a level never adds an entry for it.
    auto it = _reservedPopupDataDic.find(inLevel);
    return it == _reservedPopupDataDic.end() ? 0 : it->second.size();
}

void PopupManager::SetVisibleDimmed(bool inVisible) {
    if (dv::SceneObject* layer = DimmedLayer()) layer->SetActive(inVisible);
}

void PopupManager::SetDimmedAlpha(float inAlpha) {
    if (auto* color = _imgDimmedColor.Get()) color->Tint = {0, 0, 0, inAlpha};
}

bool PopupManager::IsDimmedVisible() const {
    const dv::SceneObject* layer = DimmedLayer();
    return layer && layer->ActiveSelf();
}

dv::Routine PopupManager::Co_PreLoad(std::function<void()> inCallback) {
    if (!IsInitialized()) {
        dv::Log::Error("PopupManager is not initialized.");
        // Leaves without calling back, so a caller waiting for the callback must initialise first.
        co_return;
    }
    // The list must not change while this runs: the loop keeps its place in it across the frames
    // it waits.
    for (const auto& [type, path] : _preLoadPopup) {
        if (_preLoadResourceDic.count(type)) continue;
        // Built-in templates are there at once; a frame apiece keeps a long list from stalling one frame.
        co_await dv::NextFrame{};
        // A path without a template is passed over silently, and the callback still comes at the
        // end.
        if (dv::Resources::Exists(path)) _preLoadResourceDic.emplace(type, path);
    }
    if (inCallback) inCallback();
}

void PopupManager::LoadFromUrl(const std::string& inPath,
                               std::function<void(std::optional<std::string>)> inCallback) {
    // The callback must be set; it runs exactly once, before this method returns. An override may
    // answer later.
    if (dv::Resources::Exists(inPath))
        inCallback(inPath);
    else
        inCallback(std::nullopt);
}

void PopupManager::OnAndroidBackButton() {
    // A popup may close itself on the key and so change the stack, hence the copy; one destroyed
    // by an earlier popup's answer is skipped.
    std::vector<dv::Handle<Popup>> popups(_popupList);
    for (auto& handle : popups)
        if (Popup* popup = handle.Get()) popup->OnAndroidBackbutton();
}

void PopupManager::OnDestroy() {
    dv::OwnInstance<PopupManager>::OnDestroy();
}

}  // namespace deepvein
