#pragma once
// A horizontal swipe through full-width pages: the content follows the finger,
// and on release it glides to a whole page: the next or the previous one after
// a fling, else the one most of the view shows. Pages sit side by side in the
// content, each as wide as the view; page i rests at content x = -i x width.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace dv {

/// Snaps a horizontal content to whole pages.
class PageSnapScroll : public Component,
                       public IInitializePotentialDragHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    /// The row of pages; its x is what moves.
    Handle<RectTransform> Content;
    /// The visible area and the page width; the control's own rectangle when not set.
    Handle<RectTransform> Viewport;
    /// Whether swiping moves the pages (GoToPage always does).
    bool Paging = true;
    /// Release speed, canvas units per second, that turns to the neighbouring page.
    float FlingSpeed = 400;
    /// Share of the way to the page covered per second while snapping (exponential glide).
    float SnapRate = 14;

    /// The page being moved to or shown changed (once per change, as soon as it is decided).
    Event<int> OnPageChanged;
    /// A glide to a page began (after a release or GoToPage).
    Event<int> OnSelectionStart;
    /// The content came to rest on a page.
    Event<int> OnSelectionEnd;
    /// The content's x moved (by the control at once, by anything else at the next late update).
    Event<float> OnValueChanged;

    /// Lays a page out after the others and widens the content.
    void AddPage(RectTransform* inPage);
    /// Forgets the pages (their objects stay with the caller).
    void ClearPages();
    int PageCount() const { return static_cast<int>(_pages.size()); }
    /// The page shown, or being glided to.
    int CurrentPage() const { return _current; }
    /// The page to show first; applied at once when pages exist.
    void SetStartingPage(int inPage);
    /// Glides to a page (clamped to the pages there are).
    void GoToPage(int inPage);
    /// Dragged or gliding.
    bool IsMoving() const { return _dragging || _snapping; }
    /// Content x at which a page rests.
    float PagePosition(int inPage) const { return -static_cast<float>(inPage) * PageWidth(); }
    float PageWidth() const;

    void OnInitializePotentialDrag(PointerEventData& inData) override;
    void OnBeginDrag(PointerEventData& inData) override;
    void OnDrag(PointerEventData& inData) override;
    void OnEndDrag(PointerEventData& inData) override;

protected:
    void LateUpdate() override;

private:
    void SetX(float inX);
    float X() const;
    void Select(int inPage);
    float UnitsPerPixel() const;

    std::vector<Handle<RectTransform>> _pages;
    int _current = 0;
    bool _dragging = false;
    bool _snapping = false;
    float _pointerStart = 0;
    float _contentStart = 0;
    float _velocity = 0;
    float _previousX = 0;
    float _reportedX = 0;
};

}  // namespace dv
