#pragma once
// A scroll view that hands drags across its axis to the scroll views around it
// (a vertical list inside a horizontal page swipe) and can scroll by itself;
// and the faders that show scroll bars only while a list moves or is touched.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace deepvein {

/// The engine's scroll view with cross-axis drags routed to its ancestors.
class ScrollRectEx : public dv::ScrollRect {
public:
    /// Goal of self-scrolling: the top (normalised 1) or the bottom (0).
    enum class EDirection : std::uint8_t { Up, Down };

    /// Raised after every drag event the view handled or passed on.
    dv::Event<> OnScrollRectExOnDrag;
    /// Raised after the drag ended.
    dv::Event<> OnScrollRectExEndDrag;

    /// True while a drag that started on the view goes on (whoever scrolls).
    bool IsDrag() const { return _isDrag; }
    /// True when the running drag belongs to the views around this one.
    bool IsRoutedToParent() const { return _routeToParent; }

    /// Heads for the top, at ScrollSpeed of the normalised position per second.
    void StartScrollUp();
    /// Heads for the bottom.
    void StartScrollDown();
    void StopScrolling() { _autoScrolling = false; }
    /// Normalised position per second; at least 0.01.
    void SetScrollSpeed(float inSpeed);
    float ScrollSpeed() const { return _scrollSpeed; }
    bool IsAutoScrolling() const { return _autoScrolling; }

    void OnInitializePotentialDrag(dv::PointerEventData& inData) override;
    void OnBeginDrag(dv::PointerEventData& inData) override;
    void OnDrag(dv::PointerEventData& inData) override;
    void OnEndDrag(dv::PointerEventData& inData) override;

protected:
    void Update() override;

private:
    template <class I, class F>
    void ToAncestors(F&& inCall);

    bool _isDrag = false;
    bool _routeToParent = false;
    bool _autoScrolling = false;
    EDirection _direction = EDirection::Down;
    float _scrollSpeed = 0.1f;
};

/// A scroll bar that shows while its list moves and fades when it rests.
class ScrollBarExtention : public dv::Component {
public:
    /// Seconds the bar stays after the last movement.
    float _showTime = 0.1f;

    /// The list moved: show the bar and restart the timer.
    void Show();
    bool IsAnimating() const { return _isAnimating; }
    float Alpha() const;

protected:
    void Awake() override;
    void Update() override;

private:
    dv::Handle<dv::CanvasGroup> _group;
    float _timer = 0;
    bool _isAnimating = false;
};

/// Fades a scroll view's bars in while it is touched and out after it is let go.
class ScrollBarHandler : public dv::Component,
                         public dv::IPointerDownHandler,
                         public dv::IPointerUpHandler,
                         public dv::IDragHandler {
public:
    /// The bars faded; each gets an interaction group for its alpha.
    std::vector<dv::Handle<dv::SceneObject>> _scrollBars;
    float _minAlpha = 0;
    float _maxAlpha = 1;
    /// Seconds the bars stay at full alpha after the touch.
    float _waitingTime = 0.2f;
    /// Alpha per second, in and out.
    float _hanledAlphaValuePerSec = 5;

    float Alpha() const { return _alpha; }
    void OnPointerDown(dv::PointerEventData& inData) override;
    void OnPointerUp(dv::PointerEventData& inData) override;
    void OnDrag(dv::PointerEventData& inData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
    std::vector<dv::Handle<dv::CanvasGroup>> _groups;
    float _alpha = 0;
    float _waiting = 0;
};

}  // namespace deepvein
