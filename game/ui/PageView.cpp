/*
 * Runs a row of pages on top of the page-snapping scroll and keeps the bullets and the
 * visible-page report in step with it. Control comes from the scroll's events: a page change moves
 * the bullets, and a position change compares the content's x with the recorded x of the pages.
 * Append fills the cell list and the position list together and Clear empties both, so with a
 * scroll present an index means the same page in each. The scroll is looked up in Awake, and the
 * events are wired by Initialize, which has to run before anything is reported.
 */
#include "game/ui/PageView.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace deepvein {

// --- bullets -------------------------------------------------------------------------------

void BasePageView_Pagination::Show(dv::Toggle& inToggle, bool inOn) const {
    auto* image = inToggle.Owner()->GetComponent<dv::Image>();
    if (!image) return;
    const auto& sprite = inOn ? _onSprite : _offSprite;
    // Without a sprite for this state the picture stays as it is, and the tint alone tells on from
    // off.
    if (sprite) image->Picture = sprite;
    image->Tint = inOn ? _onColor : _offColor;
}

void BasePageView_Pagination::Initialize(int inCount) {
    if (inCount <= 0 || !_templateToggle) return;
    // SetCurrent passes through a state with no bullet on: going from page 0 to page 2 it switches
    // bullet 0 off before bullet 2 on, so the group has to permit that.
    AllowSwitchOff = true;
    // Centres the row on the parent: 4 bullets with spacing 36 start at -54 and stand at -54, -18,
    // 18 and 54; a single bullet stands at 0.
    const float left = -_spacing * static_cast<float>(inCount - 1) / 2;
    for (int i = 0; i < inCount; ++i) {
        dv::Toggle* toggle = _templateToggle(Owner());
        if (!toggle) continue;
        toggle->Transition = dv::ETransition::None;
        toggle->Interactable = false;
        toggle->SetIsOn(false, false);
        toggle->SetGroup(this);
        if (auto* rt = toggle->Owner()->GetComponent<dv::RectTransform>())
            rt->AnchoredPosition = {left + _spacing * static_cast<float>(i), 0};
        dv::Handle<dv::Toggle> handle(toggle);
        dv::Handle<BasePageView_Pagination> self(this);
        toggle->OnValueChanged.Add([self, handle](bool inOn) {
            if (self && handle) self->Show(*handle, inOn);
        });
        // The toggle was set off before the listener was added, so its off look has to be painted
        // here by hand.
        Show(*toggle, false);
        _toggles.push_back(handle);
    }
    SetCurrent(0);
}

// A page outside the list matches no index, so every bullet is told to go off.
void BasePageView_Pagination::SetCurrent(int inPage) {
    for (std::size_t i = 0; i < _toggles.size(); ++i)
        if (dv::Toggle* t = _toggles[i].Get()) t->SetIsOn(static_cast<int>(i) == inPage);
}

// --- the view ------------------------------------------------------------------------------

void BasePageView_Horizontal::Awake() {
    _scroll = Owner()->GetComponent<dv::PageSnapScroll>();
}

void BasePageView_Horizontal::Initialize(dv::Vector2 inPageSize, int inStartPageIndex) {
    // Either side being non-zero applies the whole vector: {0, 300} also sets the width part of
    // SizeDelta to 0.
    if (inPageSize.X != 0 || inPageSize.Y != 0)
        if (auto* rt = Owner()->GetComponent<dv::RectTransform>()) rt->SizeDelta = inPageSize;
    dv::PageSnapScroll* scroll = _scroll.Get();
    if (!scroll) return;
    scroll->SetStartingPage(inStartPageIndex);
    // Stored directly instead of through SetVisible, so the starting page raises no event. A
    // negative start counts as page 0 here.
    _visibleIndex = std::max(0, inStartPageIndex);
    // Initialize may be called again for a new size or start page; the flag keeps the listeners
    // below from being added twice.
    if (_listening) return;
    _listening = true;
    dv::Handle<BasePageView_Horizontal> self(this);
    scroll->OnPageChanged.Add([self](int inPage) {
        if (self && self->_pagination) self->_pagination->SetCurrent(inPage);
    });
    scroll->OnValueChanged.Add([self](float) {
        if (self) self->OnScrollPosition();
    });
}

void BasePageView_Horizontal::Append(BasePageViewCell* inPage, int inIndex,
                                     std::shared_ptr<IBasePageViewParam> inParam) {
    // Both callers have ruled out a null page. Create runs before the page joins the list, so
    // PageCount does not include the page while it builds itself.
    inPage->Create(inIndex, std::move(inParam));
    inPage->Owner()->SetLocalScale({1, 1, 1});
    _cellList.emplace_back(inPage);
    if (dv::PageSnapScroll* scroll = _scroll.Get()) {
        // Recorded first: adding the page may move the content to it, and that move reads the list.
        _cellPositionList.push_back({scroll->PagePosition(inIndex), 0, 0});
        scroll->AddPage(inPage->Owner()->GetComponent<dv::RectTransform>());
    }
}

void BasePageView_Horizontal::CreateCells(int inCount,
                                          const std::vector<std::shared_ptr<IBasePageViewParam>>& inParams) {
    // A negative count cast to size_t would become a huge number and make reserve throw; clamped
    // to 0 it simply leads to no pages.
    _cellList.reserve(static_cast<std::size_t>(std::max(0, inCount)));
    _cellPositionList.reserve(static_cast<std::size_t>(std::max(0, inCount)));
    // Logged but not fatal: the pages then go under the view itself, and OnScrollPosition reports
    // nothing because it has no content to read.
    if (!_cellContainer) dv::Log::Error("[BasePageView] Cell Container가 지정되지 않았습니다.");
    if (auto* bullets = _pagination.Get()) bullets->Initialize(inCount);
    if (!_temlplateCell) return;
    dv::SceneObject* parent = _cellContainer ? _cellContainer->Owner() : Owner();
    for (int i = 0; i < inCount; ++i) {
        BasePageViewCell* page = _temlplateCell(parent);
        if (!page) continue;
        // Records may run short: with 5 pages and 3 records, pages 3 and 4 get null data.
        Append(page, i,
               i < static_cast<int>(inParams.size()) ? inParams[static_cast<std::size_t>(i)] : nullptr);
    }
}

void BasePageView_Horizontal::AddChildCell(BasePageViewCell* inPage,
                                           std::shared_ptr<IBasePageViewParam> inParam) {
    if (inPage) Append(inPage, PageCount(), std::move(inParam));
}

void BasePageView_Horizontal::RefreshCells() {
    for (std::size_t i = 0; i < _cellList.size(); ++i)
        if (auto* page = _cellList[i].Get()) page->Refresh(static_cast<int>(i));
}

void BasePageView_Horizontal::Clear() {
    for (auto& handle : _cellList)
        if (auto* page = handle.Get()) {
            page->Clear();
            dv::SceneObject::Destroy(page->Owner());
        }
    _cellList.clear();
    _cellPositionList.clear();
    if (dv::PageSnapScroll* scroll = _scroll.Get()) {
        // OnPageChanged and OnValueChanged keep their listeners, because _listening stays set and
        // Initialize would not add them again. An after-change action therefore has to be set anew
        // after Clear, while a before-change action stays.
        scroll->OnSelectionStart.Clear();
        scroll->OnSelectionEnd.Clear();
        scroll->ClearPages();
    }
}

void BasePageView_Horizontal::GoToScreen(int inIndex, std::function<void()> inOnComplete) {
    dv::PageSnapScroll* scroll = _scroll.Get();
    if (!scroll) return;
    scroll->GoToPage(inIndex);
    if (inOnComplete) StartRoutine(Co_WaitForRest(scroll, std::move(inOnComplete)), "go-to-screen");
}

// Static, with the handle and the callback taken by value, so the routine's own frame keeps what
// it needs between frames. The loop also ends when the scroll's handle goes empty, and the
// callback still runs then; with nothing moving it runs without waiting a frame.
dv::Routine BasePageView_Horizontal::Co_WaitForRest(dv::Handle<dv::PageSnapScroll> inScroll,
                                                    std::function<void()> inOnComplete) {
    while (inScroll && inScroll->IsMoving()) co_await dv::NextFrame();
    inOnComplete();
}

void BasePageView_Horizontal::SetEnablePaging(bool inOn) {
    if (dv::PageSnapScroll* scroll = _scroll.Get()) scroll->Paging = inOn;
}

// Adds a listener next to those already there, the bullets' one included; setting a second action
// does not replace the first.
void BasePageView_Horizontal::SetBeforePageChangeAction(std::function<void(int)> inCallback) {
    if (dv::PageSnapScroll* scroll = _scroll.Get()) scroll->OnPageChanged.Add(std::move(inCallback));
}

void BasePageView_Horizontal::SetAfterPageChangeAction(std::function<void(int)> inCallback) {
    if (dv::PageSnapScroll* scroll = _scroll.Get()) scroll->OnSelectionEnd.Add(std::move(inCallback));
}

void BasePageView_Horizontal::SetMove(bool inMove) {
    if (_isMove == inMove) return;
    _isMove = inMove;
    OnChangeVisibleIndex.Raise(_visibleIndex, _isMove);
}

void BasePageView_Horizontal::SetVisible(int inPage) {
    if (_visibleIndex == inPage) return;
    _visibleIndex = inPage;
    OnChangeVisibleIndex.Raise(_visibleIndex, _isMove);
}

// Relies on positions falling as the index grows, since the content moves left. With pages at 0,
// -1000 and -2000, x = -400 reports page 0 as moving, and x = -999.5 reports page 1 at rest.
// Between two pages the lower index counts as visible until the next is within 1 unit. The move
// state settles before the page, so arriving on page 1 from page 0 raises (0, false) and then (1,
// false).
void BasePageView_Horizontal::OnScrollPosition() {
    if (_cellPositionList.empty() || !_cellContainer) return;
    const float x = _cellContainer->AnchoredPosition.X;
    const auto p = [&](std::size_t i) { return _cellPositionList[i].X; };
    const std::size_t last = _cellPositionList.size() - 1;
    if (!_isMove) SetMove(true);
    // Being pulled beyond the first page counts as resting on it; the last page is treated the
    // same way below.
    if (x >= p(0)) {
        SetMove(false);
        return SetVisible(0);
    }
    if (x <= p(last)) {
        SetMove(false);
        return SetVisible(static_cast<int>(last));
    }
    for (std::size_t i = 0; i <= last; ++i) {
        if (std::fabs(x - p(i)) <= 1) {
            SetMove(false);
            return SetVisible(static_cast<int>(i));
        }
        // Must come before the next test, where p(i + 1) would read past the end of the list.
        if (i == last) return;
        if (p(i + 1) + 1 < x && x < p(i) - 1) return SetVisible(static_cast<int>(i));
    }
}

BasePageView_Horizontal* MakePageView(dv::SceneObject* inObject) {
    if (!inObject->GetComponent<dv::RectTransform>()) inObject->AddComponent<dv::RectTransform>();
    auto* viewport = dv::SceneObject::Create("Viewport", inObject);
    viewport->AddComponent<dv::RectTransform>()->Stretch();
    // Clear, but it takes the pointer, so a swipe anywhere on a page moves the pages.
    viewport->AddComponent<dv::Image>()->Tint = dv::Color{1, 1, 1, 0};
    viewport->AddComponent<dv::RectMask>();
    auto* content = dv::SceneObject::Create("Content", viewport)->AddComponent<dv::RectTransform>();
    // Added before the view, because the view's Awake looks for the scroll on this same object and
    // without it the paging methods do nothing.
    auto* scroll = inObject->AddComponent<dv::PageSnapScroll>();
    scroll->Content = content;
    scroll->Viewport = viewport->GetComponent<dv::RectTransform>();
    auto* view = inObject->AddComponent<BasePageView_Horizontal>();
    view->_cellContainer = content;
    return view;
}

}  // namespace deepvein
