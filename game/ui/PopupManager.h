#pragma once
// The stack of open popups: their sorting orders, one shared dim layer under the top
// popup, and the popups reserved to wait behind the popup at a stack level.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SingletonMono.h"
#include "engine/core/TypeName.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/ui/Popup.h"

namespace deepvein {

/// A type that names where its template lives.
template <class T>
concept HasPopupBundle = requires {
    { T::BUNDLE_PATH } -> std::convertible_to<const char*>;
};

/// Settings of the popup system, from the built-in resource "PopupManagerSpec" when there is one.
struct PopupManagerSpec {
    float ReferenceWidth = 720;
    float ReferenceHeight = 1280;
    float ReferencePixelsPerUnit = 1;
    int UsableSortingDepth = 100;
    std::string SortingLayer = "Default";
    float PlaneDistance = 100;
    std::string OpenSound = "popup_open@SFX";
    std::string CloseSound = "popup_close@SFX";
    /// Name of the animation controller popups use (template data).
    std::string AnimatorController;

    /// The resource's values; defaults for a missing or unreadable resource.
    static const PopupManagerSpec& Instance();
};

/// The popup stack; one per run, on "[SINGLETON] PopupManager", kept across scenes.
class PopupManager : public dv::OwnInstance<PopupManager> {
public:
    static constexpr const char* INSTANCE_NAME = "[SINGLETON] PopupManager";
    /// The order the stack reports when it is empty.
    static constexpr int EMPTY_TOP_SORTING_ORDER = 50;

    /// A popup waiting behind the popup at a stack level.
    class ReservedPopupData {
    public:
        virtual ~ReservedPopupData() = default;
        /// Shows the waiting popup through the manager.
        virtual void Show(PopupManager& inManager) = 0;
    };
    /// A waiting popup of type T, with the arguments Show will get.
    template <class T>
    class TypedReservedPopupData final : public ReservedPopupData {
    public:
        TypedReservedPopupData(std::function<void(T*)> inCreation, Popup::Callback inClosed,
                               std::shared_ptr<IZervPopupParam> inParam)
            : CreationCallback(std::move(inCreation)),
              ClosedCallback(std::move(inClosed)),
              Param(std::move(inParam)) {}
        void Show(PopupManager& inManager) override {
            inManager.Show<T>(CreationCallback, ClosedCallback, Param, true);
        }

        const std::function<void(T*)> CreationCallback;
        const Popup::Callback ClosedCallback;
        const std::shared_ptr<IZervPopupParam> Param;
    };

    /// The sorting layer of every popup canvas and of the dim layer.
    std::string _sortingLayer = "Popup";
    /// Popup types Co_PreLoad loads; empty unless a derived manager fills it.
    std::vector<std::pair<std::type_index, std::string>> _preLoadPopup;
    /// When set, popups are drawn through it; nothing in this game sets it.
    dv::Handle<dv::Camera> ViewCamera;

    /// Builds the dim layer when it does not exist yet.
    void Initialize();
    /// Whether a manager has been initialised in the running engine (false in a new one).
    static bool IsInitialized();

    /// Makes a popup of type T and opens it; inCreation runs before the open (with null when the
    /// template is missing, which opens nothing).
    template <class T>
    void Show(std::function<void(T*)> inCreation, Popup::Callback inClosed,
              std::shared_ptr<IZervPopupParam> inParam, bool isEnableOpenAnimation);
    /// Shows at once over an empty stack; otherwise waits behind the current top popup.
    template <class T>
    void Reserve(std::function<void(T*)> inCreation, Popup::Callback inClosed,
                 std::shared_ptr<IZervPopupParam> inParam);
    /// Takes a closed popup off the stack; the popup calls it at the end of its close.
    void Remove(Popup* inPopup, bool isCancelledNext);
    /// The dim layer's click: asks a ready top popup whether the click closes it.
    void RemoveTopPopup();
    /// Closes the top popup with animation; with isCancelledNext its reservations go too.
    void RemoveTopPopup(bool isCancelledNext);
    /// Destroys every open popup at once, without callbacks, and forgets every reservation.
    void Clear();
    void Dispose() { Clear(); }

    /// The first popup from the bottom whose exact class is inType.
    bool Has(std::type_index inType) const { return GetPopup(inType) != nullptr; }
    Popup* GetPopup(std::type_index inType) const;
    /// The first popup from the bottom that is a T.
    template <class T>
    T* GetPopup() const {
        for (const auto& p : _popupList)
            if (auto* t = dynamic_cast<T*>(p.Get())) return t;
        return nullptr;
    }
    int DisplayedPopupCount() const { return static_cast<int>(_popupList.size()); }
    bool HasNoPopup() const { return _popupList.empty(); }
    Popup* GetTopPopup() const { return _popupList.empty() ? nullptr : _popupList.back().Get(); }
    /// The popup at a level of the stack, from the bottom (0); null when gone.
    Popup* PopupAt(int inIndex) const { return _popupList.at(static_cast<std::size_t>(inIndex)).Get(); }
    /// The top popup's order, or 50 over an empty stack; the loading overlay lies 10 above it.
    int TopSortingOrder() const;
    /// Popups waiting behind the popup at a stack level.
    std::size_t ReservedCount(int inLevel) const;

    void SetVisibleDimmed(bool inVisible);
    /// Black at this opacity.
    void SetDimmedAlpha(float inAlpha);
    /// The dim layer's root ("[BLUR_DIMMED]"), its canvas and the visible colour ("[DimmedColor]").
    dv::SceneObject* DimmedLayer() const { return _blurDimmedImg.Get() ? _blurDimmedImg->Owner() : nullptr; }
    dv::Canvas* DimmedCanvas() const { return _blurDimmedCanvas.Get(); }
    dv::Image* DimmedColor() const { return _imgDimmedColor.Get(); }
    bool IsDimmedVisible() const;

    /// Loads the templates of _preLoadPopup over several frames, then calls back.
    dv::Routine Co_PreLoad(std::function<void()> inCallback);
    /// Has the template at the path; the base answers at once from the built-in resources.
    virtual void LoadFromUrl(const std::string& inPath,
                             std::function<void(std::optional<std::string>)> inCallback);
    /// Offers the back key to every open popup, bottom to top.
    virtual void OnAndroidBackButton();

protected:
    void OnDestroy() override;

private:
    // Places a new copy of a template on the stack; null (logged) when the copy lacks the popup.
    Popup* Place(const std::string& inTemplate, const std::string& inTypeName, std::type_index inType);
    void RefreshDimmed();

    std::vector<dv::Handle<Popup>> _popupList;
    std::map<int, std::vector<std::unique_ptr<ReservedPopupData>>> _reservedPopupDataDic;
    std::map<std::type_index, std::string> _preLoadResourceDic;
    std::map<int, int> _resourceLoadDic;
    dv::Handle<dv::Image> _blurDimmedImg;
    dv::Handle<dv::Canvas> _blurDimmedCanvas;
    dv::Handle<dv::Image> _imgDimmedColor;
};

template <class T>
void PopupManager::Show(std::function<void(T*)> inCreation, Popup::Callback inClosed,
                        std::shared_ptr<IZervPopupParam> inParam, bool isEnableOpenAnimation) {
    if constexpr (HasPopupBundle<T>) {
        auto wrapped = [inCreation = std::move(inCreation), inClosed = std::move(inClosed),
                        inParam = std::move(inParam), isEnableOpenAnimation](T* inPopup) {
            if (inCreation) inCreation(inPopup);
            if (inPopup) inPopup->Open(inClosed, inParam, isEnableOpenAnimation);
        };
        const std::string path = T::BUNDLE_PATH;
        LoadFromUrl(path, [this, path, wrapped = std::move(wrapped)](std::optional<std::string> inTemplate) {
            const std::string name(dv::TypeName<T>());
            if (!inTemplate) {
                dv::Log::Error("`" + name + "` does not exist at `" + path + "`.");
                wrapped(nullptr);
                return;
            }
            auto* popup = dynamic_cast<T*>(Place(*inTemplate, name, typeid(T)));
            if (!popup) {
                wrapped(nullptr);
                return;
            }
            dv::Handle<Popup> placed(popup);
            wrapped(popup);
            if (Popup* still = placed.Get(); still && !still->IsClosed()) {
                if (auto* canvas = _blurDimmedCanvas.Get()) canvas->SortingOrder = still->SortingOrder() - 1;
                SetVisibleDimmed(still->IsUseBlurDimmed());
            }
        });
    }
}

template <class T>
void PopupManager::Reserve(std::function<void(T*)> inCreation, Popup::Callback inClosed,
                           std::shared_ptr<IZervPopupParam> inParam) {
    if (_popupList.empty() && _resourceLoadDic.empty()) {
        Show<T>(std::move(inCreation), std::move(inClosed), std::move(inParam), true);
        return;
    }
    _reservedPopupDataDic[DisplayedPopupCount() - 1].push_back(std::make_unique<TypedReservedPopupData<T>>(
        std::move(inCreation), std::move(inClosed), std::move(inParam)));
}

}  // namespace deepvein
