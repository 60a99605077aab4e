#pragma once
// The base of every modal window: a scene object made from a template, with its own
// canvas, an interaction group on "Background" that gates its clicks, open and close
// animations and sounds, and a callback once it has closed and left the stack.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

namespace deepvein {

class PopupManager;

/// The empty base of every popup's parameter record.
class IZervPopupParam {
public:
    virtual ~IZervPopupParam() = default;
};

/// A popup's record is of another type than the one asked for.
class PopupParamTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Abstract base of the popups. A concrete popup declares where its template lives with
/// `static constexpr const char* BUNDLE_PATH`; a type without one cannot be shown.
class Popup : public dv::Component {
public:
    /// Called with the popup once it has closed.
    using Callback = std::function<void(Popup*)>;

    /// A clip and its sound group, for derived popups that keep sounds of their own.
    struct SoundData {
        std::string clipName;
        std::string groupName;
    };

    // --- template fields ------------------------------------------------------
    /// Shows the dim layer under this popup.
    bool _isDimmed = true;
    /// Sorting orders this popup takes above the one under it.
    int _usableSortingLayerDapth = 50;
    /// Put on the canvas when the popup is made.
    std::string _sortingLayer = "Popup";
    /// "clip@group" played on open and on close.
    std::string _openSound = "popup_open@SFX";
    std::string _closeSound = "popup_close@SFX";
    /// Not used by the framework; kept for templates that name one.
    dv::Handle<dv::SceneObject> _dimmed;
    /// Opacity of the dim colour while this popup is on top.
    float _dimmedAlpha = 0.8f;
    /// Animation states of open and close; empty means "Open" and "Close".
    std::string OpeningAnimationName;
    std::string ClosingAnimationName;
    /// A click on the dim layer closes this popup.
    bool _isDimmedInteractable = true;

    /// The owning manager, set when the manager makes the popup.
    PopupManager* Manager = nullptr;

    /// Runs the open: the record and callback are kept, the opening animation plays (or
    /// LastOpen runs at once), the open sound plays. A second call does nothing.
    void Open(Callback inCallback, std::shared_ptr<IZervPopupParam> inParam, bool isEnableOpenAnimation);
    /// Runs the close; LastClose takes the popup off the stack and calls back. A second call does nothing.
    void Close(bool isCallbackEnabled, bool isAnimationEnabled, bool isCanceledNext,
               Callback forceCloseCallback);
    /// Close with callback and animation, keeping the reservations behind it.
    virtual void Exit();
    /// The back key reached this popup on top; true when it took the key.
    virtual bool OnAndroidBackbutton();
    /// The dim layer was clicked while this popup was on top and ready; true when it closed.
    virtual bool OnClickedDimmed();
    /// Plays "clip@group"; anything else (empty, no "@", an empty side) is ignored.
    void PlaySound(std::string_view inClipNameAtGroupName);

    /// The record, made with its default constructor when the popup has none.
    template <class T>
    std::shared_ptr<T> GetParam() {
        if (!_param) {
            auto made = std::make_shared<T>();
            _param = made;
            return made;
        }
        auto typed = std::dynamic_pointer_cast<T>(_param);
        if (!typed) throw PopupParamTypeError("[Popup] the popup's parameter record is of another type");
        return typed;
    }

    int UsableSortingLayerDapth() const { return _usableSortingLayerDapth; }
    /// The canvas's sorting order and layer.
    int SortingOrder() const;
    void SetSortingOrder(int inOrder);
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& inName);
    dv::Canvas* Canvas() const { return _canvas.Get(); }
    bool IsClosed() const { return _isClosed; }
    bool IsOpened() const { return _isOpend; }
    bool IsUseBlurDimmed() const { return _isDimmed; }
    void SetUseBlurDimmed(bool inDimmed) { _isDimmed = inDimmed; }
    float DimmedAlpha() const { return _dimmedAlpha; }
    /// An open or close animation is playing (true until the popup has opened).
    virtual bool Animating() const { return _animating; }
    /// The interaction group's switch: clicks inside reach the popup.
    bool IsReady() const;
    void SetReady(bool inReady);
    /// Drawn through a camera instead of as a screen overlay; no popup of this game is.
    virtual bool IsUseCamera() const { return false; }
    /// Whether the canvas draws as a screen overlay (the manager's camera set-up decides).
    bool IsScreenOverlay() const { return _isScreenOverlay; }
    void SetScreenOverlay(bool inOverlay) { _isScreenOverlay = inOverlay; }

protected:
    /// Finds "Background", the animation player, the canvas and the group; puts the sorting layer on.
    void Awake() override;
    virtual void PrevOpen() {}
    virtual void PostOpen() {}
    /// The open has ended: ready, PostOpen, no longer animating.
    virtual void LastOpen();
    virtual void PrevClose() {}
    virtual void PostClose() {}
    /// The close has ended: PostClose, off the stack, then the closed callback.
    virtual void LastClose();
    /// Hands the sound to the sound manager.
    virtual void PlaySound(const std::string& inClip, const std::string& inGroup);

    dv::Handle<dv::SceneObject> _bg;
    Callback _callback;
    std::shared_ptr<IZervPopupParam> _param;
    dv::Handle<dv::Animator> _animator;
    dv::Handle<dv::Canvas> _canvas;
    dv::Handle<dv::CanvasGroup> _canvasGroup;
    bool _isOpend = false;
    bool _isClosed = false;
    bool _isBtnBack = true;
    bool _animating = true;

private:
    bool _isCanceledNext = false;
    bool _isScreenOverlay = true;
};

}  // namespace deepvein
