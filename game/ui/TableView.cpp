/*
 * Shows long lists with few cells: only the lines that meet the view have cells, and cells that
 * scroll out go to a pool for reuse. Each frame Update asks VisibleLines for the range, and
 * UpdateCellStatus returns and creates lines to match it. The base class works along one scroll
 * axis through virtual measures such as CurrentContentLocation, ViewSize and GetPosition, which
 * the vertical, horizontal and own-height views supply. A location grows from 0 as the list
 * scrolls forward. Template sizes and counts must be set before positions and the content size
 * mean anything.
 */
#include "game/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/ui/ScrollRectEx.h"

namespace deepvein {
namespace {
// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float RoundEven(float inValue) {
    return std::nearbyint(inValue);
}
}  // namespace

// --- cells ---------------------------------------------------------------------------------

dv::RectTransform* BaseTableViewCell::Rect() {
    // Looked up on first use and kept in a handle; the lookup repeats while the handle is empty,
    // so this also works before Awake.
    if (!_rect) _rect = Owner()->GetComponent<dv::RectTransform>();
    return _rect.Get();
}

float BaseTableViewCell::Width() {
    dv::RectTransform* r = Rect();
    return r ? r->LocalRect().W * Owner()->LocalScale().X : 0.f;
}

float BaseTableViewCell::Height() {
    dv::RectTransform* r = Rect();
    return r ? r->LocalRect().H * Owner()->LocalScale().Y : 0.f;
}

void BaseTableViewCell::Awake() {
    // The anchors are set before Initialize, so a cell's own setup already sees its final
    // anchoring.
    ResetAnchor();
    Initialize();
}

void VerticalTableViewCell::ResetCell(ITableViewParam* /*inParam*/, int /*inIndex*/) {
    // A concrete cell has to override this; reaching the base is a programming error and throws.
    throw std::logic_error("VerticalTableViewCell::ResetCell is not implemented");
}

void VerticalTableViewCell::ResetAnchor() {
    if (dv::RectTransform* r = Rect()) {
        // Anchored to the top middle of the content with a central pivot, so AnchoredPosition is
        // the cell's centre, which is what VerticalTableView::GetPosition returns.
        r->AnchorMin = r->AnchorMax = {0.5f, 1};
        r->Pivot = {0.5f, 0.5f};
    }
}

void HorizontalTableViewCell::ResetCell(ITableViewParam* /*inParam*/, int /*inIndex*/) {
    throw std::logic_error("HorizontalTableViewCell::ResetCell is not implemented");
}

void HorizontalTableViewCell::ResetAnchor() {
    if (dv::RectTransform* r = Rect()) {
        // Anchored to the left middle with a central pivot, to match the centres from
        // HorizontalTableView::GetPosition.
        r->AnchorMin = r->AnchorMax = {0, 0.5f};
        r->Pivot = {0.5f, 0.5f};
    }
}

void MultiVerticalTableViewCell::ResetAnchor() {
    if (dv::RectTransform* r = Rect()) {
        r->AnchorMin = r->AnchorMax = {0.5f, 1};
        // The pivot is at the top edge, not the centre: lines differ in height, and
        // MultiVerticalTableView::GetPosition gives the top of a line.
        r->Pivot = {0.5f, 1};
    }
}

// --- the common part -----------------------------------------------------------------------

void BaseTableView::Awake() {
    _rectTransform = Owner()->GetComponent<dv::RectTransform>();
    if (dv::SceneObject* viewport = Owner()->FindChild("Viewport"))
        if (dv::SceneObject* content = viewport->FindChild("Content"))
            _contentRect = content->GetComponent<dv::RectTransform>();
    _scrollRect = Owner()->GetComponent<dv::ScrollRect>();
    // Only a ScrollRectEx reports drags, so automatic centring in Update works only with one.
    if (auto* ex = dynamic_cast<ScrollRectEx*>(_scrollRect.Get())) {
        _scrollRectEx = ex;
        dv::Handle<BaseTableView> self(this);
        ex->OnScrollRectExOnDrag.Add([self] {
            if (self) self->_isMove = true;
        });
    }
    if (!_contentRect) dv::Log::Error("[BaseTableView] " + Owner()->Name() + " has no Viewport/Content");
    // The edge fades lie over the cells and must not take the touches meant for them.
    if (auto* g = _frontGradation.Get()) g->RaycastTarget = false;
    if (auto* g = _backGradation.Get()) g->RaycastTarget = false;
    _totalCellCount = std::max(0, _totalCellCount);
    // At least 1, since SetTotalCellCount and CellsInLine divide by it.
    _cellCountPerLine = std::max(1, _cellCountPerLine);
}

// Stores the builder and makes one cell at once to measure it. That cell is not thrown away but
// goes into the pool as the first one to be used. The content size is recomputed afterwards
// because it depends on the measured size.
void BaseTableView::SetTemplateCell(CellBuilder inBuilder) {
    _templateCell = std::move(inBuilder);
    if (!_templateCell || !_contentRect) return;
    BaseTableViewCell* first = _templateCell(_contentRect->Owner());
    if (!first) return;
    ++_createdCells;
    if (dv::RectTransform* r = first->Rect()) {
        // The scale is included, so a 100 wide template at scale 0.5 takes up 50 in the layout.
        const dv::Vector3 s = first->Owner()->LocalScale();
        _templateSize = {r->SizeDelta.X * s.X, r->SizeDelta.Y * s.Y};
    }
    first->CellParent = this;
    PushToPool(first);
    first->Owner()->SetActive(false);
    ResetContentSize();
}

void BaseTableView::Initialize(std::shared_ptr<ITableViewParam> inParam, int inCellCount) {
    // Stored before Refresh, which creates and fills the cells.
    _tableViewParam = std::move(inParam);
    SetTotalCellCount(inCellCount);
    Refresh();
}

// Rebuilds everything on view: all cells go back to the pool, the lines in view are made again and
// each cell is reloaded. Update is called directly, so the change event and the darkening of idle
// cells happen now and not a frame later.
void BaseTableView::Refresh() {
    ReturnAll();
    ResetContentSize();
    UpdateCellStatus();
    for (auto& [line, cells] : _enabledCellDic)
        for (auto& c : cells)
            if (c) c->Reload();
    Update();
}

void BaseTableView::Clear() {
    ReturnAll();
    _tableViewParam.reset();
    SetTotalCellCount(0);
}

void BaseTableView::EnableScroll() {
    // Only the view's own axis is switched; the cross axis keeps the setting from Awake.
    if (auto* s = _scrollRect.Get()) (ScrollsVertically() ? s->Vertical : s->Horizontal) = true;
}

void BaseTableView::DisableScroll() {
    if (auto* s = _scrollRect.Get()) (ScrollsVertically() ? s->Vertical : s->Horizontal) = false;
}

bool BaseTableView::ScrollEnabled() const {
    auto* s = _scrollRect.Get();
    return s && (ScrollsVertically() ? s->Vertical : s->Horizontal);
}

void BaseTableView::SetTotalCellCount(int inCount) {
    _totalCellCount = std::max(0, inCount);
    // Rounded up, so a part-filled line counts: 10 cells at 4 per line give 13 / 4 = 3 lines.
    _lineCount = (_totalCellCount + _cellCountPerLine - 1) / _cellCountPerLine;
    if (_templateCell) ResetContentSize();
}

void BaseTableView::SetCellCountInBlock(int inCount) {
    _cellCountPerLine = std::max(1, inCount);
    // The line count depends on the cells per line, so the same total is set again.
    SetTotalCellCount(_totalCellCount);
    ResetContentSize();
}

int BaseTableView::CellsInLine(int inLine) const {
    // With 10 cells at 4 per line the rest is 2 and the last line holds 2; with 8 the rest is 0
    // and the last line is full.
    const int rest = _totalCellCount % _cellCountPerLine;
    return inLine == _lineCount - 1 && rest != 0 ? rest : _cellCountPerLine;
}

// Gives the first and last line that meet the view, or 0 and -1 for none, so that a loop from
// first to last does not run. Overrides must keep to that form, as UpdateCellStatus relies on it.
void BaseTableView::VisibleLines(int& outFirst, int& outLast) const {
    outFirst = 0;
    outLast = -1;
    const float size = CurrentCellSize(), step = size + SpaceBetweenLines();
    // A step of 0 or less, as before a template is measured, would make the divisions below
    // meaningless.
    if (_lineCount == 0 || step <= 0) return;
    const float location = CurrentContentLocation(), view = ViewSize();
    // A line is shown when it meets [location, location + view); the estimate is widened by one
    // line each way and then held to that rule exactly.
    auto visible = [&](int i) {
        const float front = _frontBorder + step * static_cast<float>(i);
        return location < front + size && front < location + view;
    };
    int first = std::max(0, static_cast<int>(std::floor((location - _frontBorder - size) / step)));
    int last = std::min(_lineCount - 1, static_cast<int>(std::ceil((location + view - _frontBorder) / step)));
    while (first <= last && !visible(first)) ++first;
    while (last >= first && !visible(last)) --last;
    outFirst = first;
    outLast = last;
}

void BaseTableView::UpdateCellStatus() {
    int first = 0, last = -1;
    VisibleLines(first, last);
    // Lines that left the view are returned before new ones are made, so their cells can serve the
    // lines coming in and no extra cells are built.
    for (auto it = _enabledCellDic.begin(); it != _enabledCellDic.end();) {
        if (it->first < first || it->first > last) {
            for (auto& c : it->second)
                if (c) PushToPool(c.Get());
            it = _enabledCellDic.erase(it);
            _isDirtyEnableCellDic = true;
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i)
        if (!_enabledCellDic.contains(i)) {
            // Makes an entry for the line even if no cell could be had, so the line is not tried
            // again on the next frame.
            CreateCellList(i);
            _isDirtyEnableCellDic = true;
        }
}

// Looks for a cell in three steps: a pooled one whose CellIndex matches, then any live pooled one,
// then a new one from the builder. The match comes first because that cell last stood for the same
// item. Returns null when nothing is pooled and there is no builder or content.
BaseTableViewCell* BaseTableView::TakeCell(int /*inLine*/, int inIndex) {
    auto slot = std::find_if(_cellPool.begin(), _cellPool.end(),
                             [&](const auto& c) { return c && c->CellIndex == inIndex; });
    if (slot == _cellPool.end())
        slot = std::find_if(_cellPool.begin(), _cellPool.end(),
                            [](const auto& c) { return static_cast<bool>(c); });
    if (slot != _cellPool.end()) {
        BaseTableViewCell* cell = slot->Get();
        // The slot stays in the pool as an empty handle, and PushToPool fills it again.
        slot->Reset();
        cell->Owner()->SetActive(true);
        return cell;
    }
    if (!_templateCell || !_contentRect) return nullptr;
    BaseTableViewCell* cell = _templateCell(_contentRect->Owner());
    if (cell) ++_createdCells;
    return cell;
}

void BaseTableView::CreateCellList(int inLine) {
    auto& list = _enabledCellDic[inLine];
    const int count = CellsInLine(inLine);
    for (int j = 0; j < count; ++j) {
        const int index = inLine * _cellCountPerLine + j;
        BaseTableViewCell* cell = TakeCell(inLine, index);
        if (!cell) continue;
        // Index and parent are set before ResetCell, so they are valid while the cell is being
        // filled.
        cell->CellIndex = index;
        cell->CellParent = this;
        list.emplace_back(cell);
        ResetCell(inLine, j, cell);
        dv::RectTransform* rt = cell->Rect();
        if (!rt) continue;
        const dv::Vector2 to = GetPosition(inLine, j);
        if (!_enableInitTween) {
            rt->AnchoredPosition = to;
            continue;
        }
        // In the opening animation each line starts at the place of the first line and slides out
        // to its own.
        rt->AnchoredPosition = GetFirstPosition(inLine, j);
        dv::Handle<dv::RectTransform> target(rt);
        dv::Handle<BaseTableView> self(this);
        auto tween = dv::Tweens::To(
            [target] {
                return target ? dv::Vector3{target->AnchoredPosition.X, target->AnchoredPosition.Y, 0}
                              : dv::Vector3{};
            },
            [target](const dv::Vector3& inV) {
                if (target) target->AnchoredPosition = {inV.X, inV.Y};
            },
            {to.X, to.Y, 0}, _initTweenDuration * static_cast<float>(inLine), cell->Owner()->Id());
        tween->SetDelay(_initTweenDelay).SetEase(_initTweenEase);
        ++_initTweenItemCount;
        tween->OnKill([self] {
            // Each tween counts itself off when it is killed, and the last one ends the animation.
            if (!self || --self->_initTweenItemCount > 0) return;
            // Taken out before DisableInitTween, which clears the stored callback.
            auto callback = std::move(self->_initTweenCallback);
            self->DisableInitTween();
            if (callback) callback();
        });
    }
}

// Recycles the cell and puts it in the first empty slot, growing the pool only if there is none.
// The cell stays active here; Update turns off those that are still idle.
void BaseTableView::PushToPool(BaseTableViewCell* inCell) {
    inCell->Recycle();
    auto empty = std::find_if(_cellPool.begin(), _cellPool.end(), [](const auto& c) { return !c; });
    if (empty != _cellPool.end())
        *empty = inCell;
    else
        _cellPool.emplace_back(inCell);
}

void BaseTableView::ReturnLine(int inLine) {
    auto it = _enabledCellDic.find(inLine);
    if (it == _enabledCellDic.end()) return;
    for (auto& c : it->second)
        if (c) PushToPool(c.Get());
    _enabledCellDic.erase(it);
    _isDirtyEnableCellDic = true;
}

void BaseTableView::ReturnAll() {
    for (auto& [line, cells] : _enabledCellDic)
        for (auto& c : cells)
            if (c) PushToPool(c.Get());
    if (!_enabledCellDic.empty()) _isDirtyEnableCellDic = true;
    _enabledCellDic.clear();
}

dv::SceneObject* BaseTableView::GetCellObject(int inLine, int inCell) const {
    auto it = _enabledCellDic.find(inLine);
    // Lines outside the view have no cells, so null is a normal answer and callers must expect it.
    if (it == _enabledCellDic.end() || inCell < 0 || inCell >= static_cast<int>(it->second.size()))
        return nullptr;
    BaseTableViewCell* cell = it->second[static_cast<std::size_t>(inCell)].Get();
    return cell ? cell->Owner() : nullptr;
}

// The work of one frame. A finished drag may start automatic centring, then the cells are matched
// to the view, the scroll bar and listeners are told of changes, and idle cells and edge fades are
// brought up to date. The cells come before the event, so listeners see the new set.
void BaseTableView::Update() {
    if (_isAutoLocation && _scrollRectEx) {
        if (_scrollRectEx->IsDragging()) {
            _isMove = true;
            // The wait counts from the end of the drag, so it stays at 0 while the finger is down.
            _elapsedTime = 0;
        } else if (_isMove) {
            _elapsedTime += dv::Time::DeltaTime();
            if (_elapsedTime > TARGET_AUTO_LOCATION_TIME) {
                _elapsedTime = 0;
                _isMove = false;
                AutoLocation();
            }
        }
    }
    UpdateCellStatus();
    const dv::Vector2 now = _contentRect ? _contentRect->AnchoredPosition : dv::Vector2{};
    const dv::Vector2 d = now - _contentPosition;
    // Compares squared lengths, so a shift of about 0.00001 units or more counts as movement and
    // shows the scroll bar.
    if (d.X * d.X + d.Y * d.Y >= 1e-10f)
        if (auto* bar = _scrollBar.Get()) bar->Show();
    if (_isDirtyEnableCellDic) {
        OnEnabledCellsChanged.Raise();
        _isDirtyEnableCellDic = false;
    }
    _contentPosition = now;
    // Idle cells go dark once a frame, not at each return: a line scrolled out and back in
    // the same frame keeps its cell awake.
    for (auto& c : _cellPool)
        if (c && c->Owner()->ActiveSelf()) c->Owner()->SetActive(false);
    UpdateGradations();
}

void BaseTableView::AutoLocation() {
    const float view = ViewSize();
    const float centre =
        static_cast<float>(static_cast<int>(RoundEven(view)) / 2) + std::fabs(CurrentContentLocation());
    const float half = RoundEven((CurrentCellSize() + SpaceBetweenLines()) / 2);
    int target = 0;
    for (auto& [line, cells] : _enabledCellDic) {
        const bool hit = std::any_of(cells.begin(), cells.end(), [&](const auto& c) {
            dv::RectTransform* rt = c ? c->Rect() : nullptr;
            if (!rt) return false;
            // Vertical positions run downwards as negative numbers, so magnitudes are compared
            // with the positive middle.
            const float at = std::fabs(ScrollsVertically() ? rt->AnchoredPosition.Y : rt->AnchoredPosition.X);
            return at >= centre - half && at <= centre + half;
        });
        if (hit) {
            target = line;
            break;
        }
    }
    dv::Handle<BaseTableView> self(this);
    LocateCell(target, ECellAnchor::CENTER, 0.2f, [self] {
        // Clears the movement mark once the centring is done, so it does not set off another.
        if (self) self->_isMove = false;
    });
}

float BaseTableView::GetFrontGradationValue() const {
    // The front fade reaches full strength over the first 50 units of scrolling; at location 25 it
    // is 0.5.
    return std::clamp(CurrentContentLocation(), 0.f, 50.f) / 50.f;
}

float BaseTableView::GetBackGradationValue() const {
    // Measures what is left to scroll: content 1000, view 300 and location 680 leave 20, which
    // gives 0.4.
    return std::clamp(ContentSize() - ViewSize() - CurrentContentLocation(), 0.f, 50.f) / 50.f;
}

void BaseTableView::UpdateGradations() {
    if (auto* g = _frontGradation.Get()) g->Tint.A = GetFrontGradationValue();
    if (auto* g = _backGradation.Get()) g->Tint.A = GetBackGradationValue();
}

void BaseTableView::SetContentSize(float inSize) {
    auto* content = _contentRect.Get();
    if (!content) return;
    (ScrollsVertically() ? content->SizeDelta.Y : content->SizeDelta.X) = inSize;
}

void BaseTableView::KillContentTween() {
    // Content moves are tagged with the content object's Id, so one call ends whichever is running
    // and two never pull at the content together.
    if (auto* content = _contentRect.Get()) dv::Tweens::Kill(content->Owner()->Id());
}

void BaseTableView::SetInertia(bool inOn) {
    if (auto* s = _scrollRect.Get()) {
        s->Inertia = inOn;
        // Any leftover speed is dropped in both cases, so it cannot drift the content away from a
        // move.
        s->StopMovement();
    }
}

float BaseTableView::AutoDuration(float inFrom, float inTo) {
    // Works on magnitudes, so a move from -100 to -600 counts 500 just as one from 100 to 600
    // does. The result is kept between 0.5 and 3 seconds.
    const float distance = std::fabs(std::fabs(inFrom) - std::fabs(inTo));
    return std::clamp(distance / MOVE_ONE_MillISECOND / 1000.f, 0.5f, 3.f);
}

// The shared last step of the LocateCell family. It takes a location that is already clamped, and
// the caller has killed any earlier content tween. The ease and overshoot count only with
// inUseEase.
void BaseTableView::MoveTo(float inLocation, float inDuration, dv::EEase inEase, float inOvershoot,
                           bool inUseEase, std::function<void()> inCallback) {
    auto* content = _contentRect.Get();
    // With no duration the move is done at once, and the callback runs before this returns.
    if (inDuration <= 0 || !content) {
        SetContentLocation(inLocation);
        if (inCallback) inCallback();
        return;
    }
    // Inertia would work against the tween, so it is off until the move completes. Callers turn it
    // on before each new move, so one that was cut short does not leave it off.
    SetInertia(false);
    dv::Handle<BaseTableView> self(this);
    auto tween = dv::Tweens::To([self] { return self ? self->CurrentContentLocation() : 0.f; },
                                [self](const float& inV) {
                                    if (self) self->SetContentLocation(inV);
                                },
                                inLocation, inDuration, content->Owner()->Id());
    if (inUseEase) tween->SetEase(inEase, inOvershoot);
    tween->OnComplete([self, inCallback] {
        if (!self) return;
        self->SetInertia(true);
        if (inCallback) inCallback();
    });
}

// Moves the content to a position given as cell positions are, negative downwards. -1 as the
// duration asks for one worked out from the distance.
void BaseTableView::MoveContentRectY(std::function<void()> inCallback, float inY, dv::EEase inEase,
                                     float inDuration) {
    auto* content = _contentRect.Get();
    if (!content) return;
    KillContentTween();
    // The content moves up to show what lies lower, so inY -330 becomes an anchored Y of 330.
    const float from = content->AnchoredPosition.Y, to = -inY;
    const float duration = inDuration == -1 ? AutoDuration(from, to) : inDuration;
    dv::Handle<dv::RectTransform> target(content);
    auto tween = dv::Tweens::To([target] { return target ? target->AnchoredPosition.Y : 0.f; },
                                [target](const float& inV) {
                                    if (target) target->AnchoredPosition.Y = inV;
                                },
                                to, duration, content->Owner()->Id());
    tween->SetEase(inEase);
    if (inCallback) tween->OnComplete(std::move(inCallback));
}

// Here inX is the content's own anchored X, used without a change of sign: scrolling forward makes
// it negative. It is not clamped, so the caller keeps it within the scroll range.
void BaseTableView::MoveContentRectX(std::function<void()> inCallback, float inX, dv::EEase inEase,
                                     float inDuration) {
    auto* content = _contentRect.Get();
    if (!content) return;
    KillContentTween();
    const float from = content->AnchoredPosition.X;
    const float duration = inDuration == -1 ? AutoDuration(from, inX) : inDuration;
    dv::Handle<dv::RectTransform> target(content);
    auto tween = dv::Tweens::To([target] { return target ? target->AnchoredPosition.X : 0.f; },
                                [target](const float& inV) {
                                    if (target) target->AnchoredPosition.X = inV;
                                },
                                inX, duration, content->Owner()->Id());
    tween->SetEase(inEase);
    if (inCallback) tween->OnComplete(std::move(inCallback));
}

void BaseTableView::MoveCellInViewRect(std::function<void()> inCallback, int /*inLine*/,
                                       float /*inDuration*/) {
    // The base has no move to make but still calls back, so a caller waiting for the end can go
    // on.
    if (inCallback) inCallback();
}

// Sets up the opening animation for cells created from now on, so it has to come before the lines
// are made. Scrolling stays off until DisableInitTween turns it on again.
void BaseTableView::EnableInitTween(float inDuration, float inDelay, dv::EEase inEase,
                                    std::function<void()> inCallback) {
    DisableScroll();
    _enableInitTween = true;
    _initTweenDuration = inDuration;
    _initTweenDelay = inDelay;
    _initTweenEase = inEase;
    _initTweenCallback = std::move(inCallback);
}

void BaseTableView::DisableInitTween() {
    EnableScroll();
    _enableInitTween = false;
    _initTweenDuration = _initTweenDelay = 0;
    _initTweenEase = dv::EEase::Linear;
    _initTweenCallback = nullptr;
}

void BaseTableView::UpdateRemainTime() {
    for (auto& [line, cells] : _enabledCellDic)
        for (auto& c : cells)
            if (c) c->UpdateRemainTime();
}

void BaseTableView::SetPresetAnchorToMiddleCenter() {
    auto* rt = _rectTransform.Get();
    if (!rt) return;
    // Measured before the anchors change: with stretched anchors the size comes from the parent.
    // Once both anchors meet at a point, SizeDelta is the size itself, so the measured values keep
    // it the same.
    const dv::Rect r = rt->LocalRect();
    rt->AnchorMin = rt->AnchorMax = {0.5f, 0.5f};
    rt->SizeDelta = {r.W, r.H};
}

// --- vertical --------------------------------------------------------------------------------

void VerticalTableView::Awake() {
    BaseTableView::Awake();
    if (auto* content = _contentRect.Get()) {
        // The content hangs from the top edge and spans the full width. With the pivot at the top,
        // AnchoredPosition.Y is 0 at the start and grows with scrolling, so it serves directly as
        // the location.
        content->AnchorMin = {0, 1};
        content->AnchorMax = {1, 1};
        content->Pivot = {0.5f, 1};
        content->SizeDelta.X = 0;
    }
    if (auto* s = _scrollRect.Get()) {
        s->Horizontal = false;
        s->Vertical = true;
    }
    // Comes after the anchors are set, because it writes a position that depends on them.
    LocateCell(0, ECellAnchor::CENTER, 0, nullptr);
}

float VerticalTableView::CurrentContentLocation() const {
    auto* c = _contentRect.Get();
    return c ? c->AnchoredPosition.Y : 0.f;
}

float VerticalTableView::ContentSize() const {
    auto* c = _contentRect.Get();
    return c ? c->SizeDelta.Y : 0.f;
}

float VerticalTableView::ViewSize() const {
    auto* r = _rectTransform.Get();
    return r ? r->LocalRect().H : 0.f;
}

void VerticalTableView::SetContentLocation(float inLocation) {
    if (auto* c = _contentRect.Get()) c->AnchoredPosition.Y = inLocation;
}

dv::Vector2 VerticalTableView::GetPosition(int inLine, int inCell) const {
    const float w = _templateSize.X, h = _templateSize.Y, sx = _cellSpace.X, sy = _cellSpace.Y;
    const auto n = static_cast<float>(_cellCountPerLine);
    const float x = (w + sx) * static_cast<float>(inCell) - (w * n + sx * (n - 1)) / 2 + w / 2;
    const float y = -_frontBorder - (h + sy) * static_cast<float>(inLine) - h / 2;
    return {x, y};
}

dv::Vector2 VerticalTableView::GetFirstPosition(int inLine, int inCell) const {
    return {GetPosition(inLine, inCell).X, -_templateSize.Y / 2 - _frontBorder};
}

void VerticalTableView::ResetContentSize() {
    const auto lines = static_cast<float>(_lineCount);
    // Gaps lie only between lines: three lines of 50 with gaps of 10 and borders of 20 need 40 +
    // 150 + 20 = 210. Shorter content is stretched to the view.
    const float size =
        _frontBorder + _backBorder + _templateSize.Y * lines + _cellSpace.Y * std::max(0.f, lines - 1);
    SetContentSize(std::max(ViewSize(), size));
}

void VerticalTableView::LocateCell(int inLineIndex, ECellAnchor inAnchor, float inDuration,
                                   std::function<void()> inCallback, dv::EEase inEase, float inOvershoot) {
    KillContentTween();
    _prevLineIndex = inLineIndex;
    SetInertia(true);
    const float y = GetPosition(inLineIndex, 0).Y, h = _templateSize.Y, view = ViewSize();
    float t = inAnchor == ECellAnchor::FRONT    ? -h / 2 - y - _frontBorder
              : inAnchor == ECellAnchor::CENTER ? -view / 2 - y
                                                : _backBorder - view - y + h / 2;
    // Keeps the location inside the content, so the first and last lines rest at the edge and are
    // not truly centred.
    t = std::clamp(t, 0.f, std::max(0.f, ContentSize() - view));
    MoveTo(t, inDuration, inEase, inOvershoot, false, std::move(inCallback));
}

// Scrolls only if the line is out of view or close to the back edge; otherwise it just calls back.
// The distance is taken from the location that would centre the line.
void VerticalTableView::MoveCellInViewRect(std::function<void()> inCallback, int inLine, float inDuration) {
    KillContentTween();
    SetInertia(true);
    const float view = ViewSize(), h = _templateSize.Y;
    const float centre =
        std::clamp(-view / 2 - GetPosition(inLine, 0).Y, 0.f, std::max(0.f, ContentSize() - view));
    const float d = CurrentContentLocation() - centre;
    // With view 200 and height 50, a distance above 100 means the line's centre is past the top,
    // and it is brought to the front. Below -50 the centre is less than one height from the bottom
    // or beyond it, and the line is centred.
    if (d > view / 2)
        LocateCell(inLine, ECellAnchor::FRONT, inDuration, std::move(inCallback), dv::EEase::Linear,
                   1.70158f);
    else if (d < -view / 2 + h)
        LocateCell(inLine, ECellAnchor::CENTER, inDuration, std::move(inCallback), dv::EEase::Linear,
                   1.70158f);
    else if (inCallback)
        inCallback();
}

// --- horizontal ------------------------------------------------------------------------------

void HorizontalTableView::Awake() {
    BaseTableView::Awake();
    if (auto* content = _contentRect.Get()) {
        // The content is held at the left edge and spans the full height, so AnchoredPosition.X is
        // 0 at the start and goes negative with scrolling.
        content->AnchorMin = {0, 0};
        content->AnchorMax = {0, 1};
        content->Pivot = {0, 0.5f};
        content->SizeDelta.Y = 0;
    }
    if (auto* s = _scrollRect.Get()) {
        s->Horizontal = true;
        s->Vertical = false;
    }
    LocateCell(0, ECellAnchor::CENTER, 0, nullptr);
}

float HorizontalTableView::CurrentContentLocation() const {
    auto* c = _contentRect.Get();
    // The sign is turned so that locations grow forward as in the vertical view;
    // SetContentLocation turns it back.
    return c ? -c->AnchoredPosition.X : 0.f;
}

float HorizontalTableView::ContentSize() const {
    auto* c = _contentRect.Get();
    return c ? c->SizeDelta.X : 0.f;
}

float HorizontalTableView::ViewSize() const {
    auto* r = _rectTransform.Get();
    return r ? r->LocalRect().W : 0.f;
}

void HorizontalTableView::SetContentLocation(float inLocation) {
    if (auto* c = _contentRect.Get()) c->AnchoredPosition.X = -inLocation;
}

// Lines are columns here, and the cells of a line stack from top to bottom around the middle.
// Three cells of height 50 with gaps of 10 stand at 60, 0 and -60.
dv::Vector2 HorizontalTableView::GetPosition(int inLine, int inCell) const {
    const float w = _templateSize.X, h = _templateSize.Y, sx = _cellSpace.X, sy = _cellSpace.Y;
    const auto n = static_cast<float>(_cellCountPerLine);
    const float x = _frontBorder + (w + sx) * static_cast<float>(inLine) + w / 2;
    const float y = (h * n + sy * (n - 1)) / 2 - (h + sy) * static_cast<float>(inCell) - h / 2;
    return {x, y};
}

dv::Vector2 HorizontalTableView::GetFirstPosition(int inLine, int inCell) const {
    return {_frontBorder + _templateSize.X / 2, GetPosition(inLine, inCell).Y};
}

void HorizontalTableView::ResetContentSize() {
    const auto lines = static_cast<float>(_lineCount);
    const float size =
        _frontBorder + _backBorder + _templateSize.X * lines + _cellSpace.X * std::max(0.f, lines - 1);
    SetContentSize(std::max(ViewSize(), size));
}

void HorizontalTableView::LocateCell(int inLineIndex, ECellAnchor inAnchor, float inDuration,
                                     std::function<void()> inCallback, dv::EEase inEase, float inOvershoot) {
    KillContentTween();
    _prevLineIndex = inLineIndex;
    SetInertia(true);
    const float x = GetPosition(inLineIndex, 0).X, w = _templateSize.X, view = ViewSize();
    float t = inAnchor == ECellAnchor::FRONT    ? -(w + _cellSpace.X) * static_cast<float>(inLineIndex)
              : inAnchor == ECellAnchor::CENTER ? view / 2 - x
                                                : view - _backBorder - x - w / 2;
    // The lower limit is the X at which the content's end meets the view's end.
    t = std::clamp(t, std::min(0.f, view - ContentSize()), 0.f);
    // Negated into a location; unlike the vertical view, this one passes its ease and overshoot
    // on.
    MoveTo(-t, inDuration, inEase, inOvershoot, true, std::move(inCallback));
}

dv::Vector2 HorizontalTableView::GetPositionCellToCenterOfView(int inLine, int inCell) const {
    // The location that puts the line's centre mid-view: 620 with view 300 gives 470. It is not
    // clamped here; LocateCellToCenterOfView does that.
    const float x = (_templateSize.X + _cellSpace.X) * static_cast<float>(inLine) + _frontBorder +
                    _templateSize.X / 2 - ViewSize() / 2;
    return {x, GetPosition(inLine, inCell).Y};
}

void HorizontalTableView::LocateCellToCenterOfView(int inLine, float inTime,
                                                   std::function<void()> inCallback) {
    KillContentTween();
    SetInertia(true);
    const float x = std::clamp(-GetPositionCellToCenterOfView(inLine, 0).X,
                               std::min(0.f, ViewSize() - ContentSize()), 0.f);
    MoveTo(-x, inTime, dv::EEase::Linear, 1.70158f, true, std::move(inCallback));
}

// Jumps without a tween, so the callback runs before this returns.
void HorizontalTableView::LocateCellCenterImmediate(int inLine, std::function<void()> inCallback) {
    KillContentTween();
    SetInertia(true);
    const float x = std::clamp(ViewSize() / 2 - GetPosition(inLine, 0).X, -ContentSize(), 0.f);
    SetContentLocation(-x);
    if (inCallback) inCallback();
}

// --- lines of their own heights --------------------------------------------------------------

void MultiVerticalTableView::Awake() {
    BaseTableView::Awake();
    // Each line is one cell here, so line and cell indices are the same.
    _cellCountPerLine = 1;
    if (auto* content = _contentRect.Get()) {
        content->AnchorMin = {0, 1};
        content->AnchorMax = {1, 1};
        content->Pivot = {0.5f, 1};
        content->SizeDelta.X = 0;
    }
    if (auto* s = _scrollRect.Get()) {
        s->Horizontal = false;
        s->Vertical = true;
    }
}

void MultiVerticalTableView::Update() {
    // While locked, nothing that the base does per frame happens: no cells are exchanged, no
    // events raised and no idle cells turned off.
    if (!IsUpdateLock) BaseTableView::Update();
}

// A builder's place in the list is its cell type, which CellData names through _targetCellType. No
// cell is built for measuring, since heights come from the line data.
void MultiVerticalTableView::SetTemplateCells(std::vector<CellBuilder> inBuilders) {
    _tempCellArray = std::move(inBuilders);
    // A builder for the base, so counts recompute the content; cells come from TakeCell.
    _templateCell = _tempCellArray.empty() ? CellBuilder{} : _tempCellArray.front();
}

void MultiVerticalTableView::SetTotalCellCount(int inCount, std::vector<CellData> inLines) {
    // The line data goes in first, because the base call below may recompute the content size from
    // it.
    _cellDataList = std::move(inLines);
    // Holds where each line starts, plus one entry past the last. A front border of 20, heights 50
    // and 80 and gaps of 10 give 20, 80 and 170.
    _lineFronts.assign(1, _frontBorder);
    for (const CellData& d : _cellDataList)
        _lineFronts.push_back(_lineFronts.back() + d.Height + _cellSpace.Y);
    // Limited to the lines given, so no line lacks a height or type.
    BaseTableView::SetTotalCellCount(std::min(inCount, static_cast<int>(_cellDataList.size())));
    ResetContentSize();
}

float MultiVerticalTableView::LineFront(int inLine) const {
    if (inLine < 0 || _lineFronts.empty()) return _frontBorder;
    // An index past the end gets the last entry, the place where a further line would start.
    return _lineFronts[std::min(static_cast<std::size_t>(inLine), _lineFronts.size() - 1)];
}

float MultiVerticalTableView::CurrentContentLocation() const {
    auto* c = _contentRect.Get();
    return c ? c->AnchoredPosition.Y : 0.f;
}

float MultiVerticalTableView::ContentSize() const {
    auto* c = _contentRect.Get();
    return c ? c->SizeDelta.Y : 0.f;
}

float MultiVerticalTableView::ViewSize() const {
    auto* r = _rectTransform.Get();
    return r ? r->LocalRect().H : 0.f;
}

void MultiVerticalTableView::SetContentLocation(float inLocation) {
    if (auto* c = _contentRect.Get()) c->AnchoredPosition.Y = inLocation;
}

dv::Vector2 MultiVerticalTableView::GetPosition(int inLine, int /*inCell*/) const {
    return {0, -LineFront(inLine)};
}

dv::Vector2 MultiVerticalTableView::GetFirstPosition(int inLine, int /*inCell*/) const {
    const float h = inLine >= 0 && inLine < static_cast<int>(_cellDataList.size())
                        ? _cellDataList[static_cast<std::size_t>(inLine)].Height
                        : 0.f;
    return {0, -h / 2 - _frontBorder};
}

void MultiVerticalTableView::ResetContentSize() {
    float heights = 0;
    // Takes the smaller of the two counts, so the loop cannot read past the line data.
    const int lines = std::min(_lineCount, static_cast<int>(_cellDataList.size()));
    for (int i = 0; i < lines; ++i) heights += _cellDataList[static_cast<std::size_t>(i)].Height;
    SetContentSize(std::max(ViewSize(), _frontBorder + _backBorder + heights +
                                            _cellSpace.Y * static_cast<float>(std::max(0, lines - 1))));
}

void MultiVerticalTableView::VisibleLines(int& outFirst, int& outLast) const {
    outFirst = 0;
    outLast = -1;
    const float location = CurrentContentLocation(), view = ViewSize();
    const int lines = std::min(_lineCount, static_cast<int>(_cellDataList.size()));
    // Fronts only grow, so the first line whose back edge passes the location starts the run.
    int i = 0;
    while (i < lines && !(location < LineFront(i) + _cellDataList[static_cast<std::size_t>(i)].Height)) ++i;
    // If every line ends before the location, the first becomes the line count and the last one
    // less, which is again an empty range.
    outFirst = i;
    while (i < lines && LineFront(i) < location + view) ++i;
    outLast = i - 1;
}

// Takes a pooled cell only if it is of the line's own type, since types come from different
// builders. Failing that, it builds one. An unknown type gives null, and CreateCellList then
// leaves the line without a cell.
BaseTableViewCell* MultiVerticalTableView::TakeCell(int inLine, int /*inIndex*/) {
    if (inLine < 0 || inLine >= static_cast<int>(_cellDataList.size())) return nullptr;
    const int type = _cellDataList[static_cast<std::size_t>(inLine)]._targetCellType;
    auto slot = std::find_if(_cellPool.begin(), _cellPool.end(),
                             [&](const auto& c) { return c && c->CellNumber == type; });
    BaseTableViewCell* cell = nullptr;
    if (slot != _cellPool.end()) {
        cell = slot->Get();
        slot->Reset();
        cell->Owner()->SetActive(true);
    } else if (type >= 0 && type < static_cast<int>(_tempCellArray.size()) && _contentRect) {
        cell = _tempCellArray[static_cast<std::size_t>(type)](_contentRect->Owner());
        if (cell) ++_createdCells;
    }
    if (cell) {
        // Marked with its type on every take, so the cell can be matched again once it is back in
        // the pool.
        cell->CellNumber = type;
        cell->UpdateSubCells(inLine);
    }
    return cell;
}

void MultiVerticalTableView::LocateCell(int inLineIndex, ECellAnchor inAnchor, float inDuration,
                                        std::function<void()> inCallback, dv::EEase /*inEase*/,
                                        float /*inOvershoot*/) {
    // A line outside the data ends here, with no move and no callback.
    if (inLineIndex < 0 || inLineIndex >= static_cast<int>(_cellDataList.size())) return;
    KillContentTween();
    _prevLineIndex = inLineIndex;
    SetInertia(true);
    const float y = GetPosition(inLineIndex, 0).Y, view = ViewSize();
    const float h = _cellDataList[static_cast<std::size_t>(inLineIndex)].Height;
    float t = inAnchor == ECellAnchor::FRONT    ? -y - _frontBorder
              : inAnchor == ECellAnchor::CENTER ? -view / 2 - y
                                                : _backBorder + h / 2 - view - y;
    t = std::clamp(t, 0.f, std::max(0.f, ContentSize() - view));
    MoveTo(t, inDuration, dv::EEase::Linear, 1.70158f, false, std::move(inCallback));
}

}  // namespace deepvein
