#pragma once
// Lists that show many rows with few cell objects: only the lines that meet
// the visible area have cells, and a line that leaves the view gives its cells
// back to a pool that the next line to come into view takes them from.
// Geometry is measured from the content's front edge (its top for vertical
// lists, its left for horizontal ones); cell positions are relative to the
// content's top centre (vertical) or left middle (horizontal), y up.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace deepvein {

class BaseTableView;
class ScrollRectEx;
class ScrollBarExtention;

/// Marker for the data a table view is given; concrete views cast it back.
class ITableViewParam {
public:
    virtual ~ITableViewParam() = default;
};

/// Where LocateCell puts a line in the view.
enum class ECellAnchor : std::uint8_t { FRONT, CENTER, BACK };

/// One cell of a table view; concrete cells fill themselves in ResetCell.
class BaseTableViewCell : public dv::Component {
public:
    /// Index of the data item shown (line x cells per line + place in the line); -1 unused.
    int CellIndex = -1;
    /// The template the cell was made from (multi-template lists).
    int CellNumber = 0;
    /// The view that owns the cell.
    dv::Handle<BaseTableView> CellParent;

    /// The cell's rectangle, looked up once.
    dv::RectTransform* Rect();
    /// Size on the content, scale included.
    float Width();
    float Height();

    /// Once, after the anchor is set.
    virtual void Initialize() {}
    /// Multi-template cells remember the line they show.
    virtual void UpdateSubCells(int /*inIndex*/) {}
    /// Fills the cell with the view's data for an item.
    virtual void ResetCell(ITableViewParam* inParam, int inIndex) = 0;
    /// Anchors the cell where its layout measures positions from.
    virtual void ResetAnchor() = 0;
    /// After a refresh of the whole view.
    virtual void Reload() {}
    /// As the cell goes back to the pool.
    virtual void Recycle() {}
    /// Cells that show a countdown refresh it.
    virtual void UpdateRemainTime() {}

protected:
    void Awake() override;

private:
    dv::Handle<dv::RectTransform> _rect;
};

/// A cell of a vertical list: anchored at the content's top centre, pivot at its centre.
class VerticalTableViewCell : public BaseTableViewCell {
public:
    /// Concrete cells must supply it: the base throws "not implemented".
    void ResetCell(ITableViewParam* inParam, int inIndex) override;
    void ResetAnchor() override;
};

/// A cell of a horizontal list: anchored at the content's left middle, pivot at its centre.
class HorizontalTableViewCell : public BaseTableViewCell {
public:
    /// Concrete cells must supply it: the base throws "not implemented".
    void ResetCell(ITableViewParam* inParam, int inIndex) override;
    void ResetAnchor() override;
};

/// A cell of a multi-template list: hangs from its top edge at the content's top centre.
class MultiVerticalTableViewCell : public BaseTableViewCell {
public:
    void ResetAnchor() override;
    void UpdateSubCells(int inIndex) override { _index = inIndex; }
    /// The line last shown.
    int Index() const { return _index; }

protected:
    int _index = -1;
};

/// The operations every table view offers.
class ITableView {
public:
    virtual ~ITableView() = default;
    /// Stores the data, sets the item count and shows the first lines.
    virtual void Initialize(std::shared_ptr<ITableViewParam> inParam, int inCellCount) = 0;
    /// Gives every cell back and fills the visible lines again.
    virtual void Refresh() = 0;
    /// Gives every cell back and forgets the data.
    virtual void Clear() = 0;
    virtual void EnableScroll() = 0;
    virtual void DisableScroll() = 0;
    virtual bool ScrollEnabled() const = 0;
    virtual void SetTotalCellCount(int inCount) = 0;
    virtual void SetCellCountInBlock(int inCount) = 0;
    /// Scrolls so a line sits at the anchor; over inDuration seconds when positive.
    virtual void LocateCell(int inLineIndex, ECellAnchor inAnchor, float inDuration,
                            std::function<void()> inCallback, dv::EEase inEase = dv::EEase::Linear,
                            float inOvershoot = 1.70158f) = 0;
    /// Where cell inCell of line inLine rests on the content.
    virtual dv::Vector2 GetPosition(int inLine, int inCell) const = 0;
    /// Where an entrance animation starts that cell from.
    virtual dv::Vector2 GetFirstPosition(int inLine, int inCell) const = 0;
    /// Tweens the content's y to -inY; a duration of -1 takes one from the distance.
    virtual void MoveContentRectY(std::function<void()> inCallback, float inY, dv::EEase inEase,
                                  float inDuration) = 0;
    /// Tweens the content's x to inX; a duration of -1 takes one from the distance.
    virtual void MoveContentRectX(std::function<void()> inCallback, float inX, dv::EEase inEase,
                                  float inDuration) = 0;
};

/// The common work of the table views; a layout supplies the geometry.
class BaseTableView : public dv::Component, public ITableView {
public:
    /// Quiet time after a drag before snapping.
    static constexpr float TARGET_AUTO_LOCATION_TIME = 0.5f;
    /// Distance per millisecond for automatic move durations.
    static constexpr float MOVE_ONE_MillISECOND = 10.0f;

    /// Builds one cell under the content; the first one built gives the cell size.
    using CellBuilder = std::function<BaseTableViewCell*(dv::SceneObject* inParent)>;

    // Template fields.
    /// Cells side by side in a line.
    int _cellCountPerLine = 1;
    /// Gaps: for vertical lists x between the cells of a line, y between lines; swapped for horizontal.
    dv::Vector2 _cellSpace;
    /// Empty space before the first line and after the last.
    float _frontBorder = 0;
    float _backBorder = 0;
    dv::Handle<dv::Image> _frontGradation;
    dv::Handle<dv::Image> _backGradation;
    /// After a drag, snap the line nearest the centre to the centre.
    bool _isAutoLocation = false;
    dv::Handle<ScrollBarExtention> _scrollBar;

    /// Sets the cell template; builds the first cell at once, hidden, to learn its size.
    void SetTemplateCell(CellBuilder inBuilder);

    void Initialize(std::shared_ptr<ITableViewParam> inParam, int inCellCount) override;
    void Refresh() override;
    void Clear() override;
    void EnableScroll() override;
    void DisableScroll() override;
    bool ScrollEnabled() const override;
    void SetTotalCellCount(int inCount) override;
    void SetCellCountInBlock(int inCount) override;
    void MoveContentRectY(std::function<void()> inCallback, float inY, dv::EEase inEase,
                          float inDuration) override;
    void MoveContentRectX(std::function<void()> inCallback, float inX, dv::EEase inEase,
                          float inDuration) override;

    /// Brings a line into view when it is out of it (vertical layouts).
    virtual void MoveCellInViewRect(std::function<void()> inCallback, int inLine, float inDuration);
    /// Arms the entrance animation of the cells made next and holds scrolling until it ends.
    void EnableInitTween(float inDuration, float inDelay, dv::EEase inEase, std::function<void()> inCallback);
    void DisableInitTween();
    /// Cells that show countdowns refresh them.
    void UpdateRemainTime();
    /// Anchors the view at its parent's centre, keeping its size.
    void SetPresetAnchorToMiddleCenter();

    /// The lines that have cells, by line index.
    const std::map<int, std::vector<dv::Handle<BaseTableViewCell>>>& GetEnabledTableViewCell() const {
        return _enabledCellDic;
    }
    /// The object of a shown cell, or null.
    dv::SceneObject* GetCellObject(int inLine, int inCell) const;
    int GetPrevLineIndex() const { return _prevLineIndex; }
    bool IsMove() const { return _isMove; }
    int LineCount() const { return _lineCount; }
    /// The cells a line holds (the last line may hold fewer).
    int CellsInLine(int inLine) const;
    int TotalCellCount() const { return _totalCellCount; }
    /// Cell objects made so far, shown or pooled.
    int CreatedCellCount() const { return _createdCells; }
    /// Cell size along the scrolling axis (-1 where lines differ).
    virtual float CurrentCellSize() const = 0;
    /// Scroll offset of the content along the axis, 0 at the start.
    virtual float CurrentContentLocation() const = 0;
    virtual float ContentSize() const = 0;
    virtual float ViewSize() const = 0;
    dv::RectTransform* ContentRect() const { return _contentRect.Get(); }
    dv::ScrollRect* Scroll() const { return _scrollRect.Get(); }
    float GetFrontGradationValue() const;
    float GetBackGradationValue() const;

    /// Raised when the set of lines with cells changed (once a frame at most).
    dv::Event<> OnEnabledCellsChanged;

protected:
    void Awake() override;
    void Update() override;

    virtual float SpaceBetweenCells() const = 0;
    virtual float SpaceBetweenLines() const = 0;
    virtual bool ScrollsVertically() const = 0;
    /// Recomputes the content's size from the lines.
    virtual void ResetContentSize() = 0;
    /// The concrete view fills the cell of line inMajor, place inMinor.
    virtual void ResetCell(int inMajorIndex, int inMinorIndex, BaseTableViewCell*& ioCell) = 0;
    /// Gives lines entering the view cells and takes them from lines leaving it.
    virtual void UpdateCellStatus();
    /// Lines whose front edge lies within [inFrom, inTo) and so must have cells; uniform lines.
    virtual void VisibleLines(int& outFirst, int& outLast) const;
    virtual void CreateCellList(int inLine);
    /// A cell for an item, from the pool (same item first) or newly built.
    virtual BaseTableViewCell* TakeCell(int inLine, int inIndex);
    void PushToPool(BaseTableViewCell* inCell);
    void ReturnLine(int inLine);
    void ReturnAll();
    virtual void AutoLocation();
    void UpdateGradations();
    void SetContentSize(float inSize);
    /// Moves the content so its scroll offset along the axis is inLocation.
    virtual void SetContentLocation(float inLocation) = 0;
    /// Runs the move to a content offset, tweened or at once.
    void MoveTo(float inLocation, float inDuration, dv::EEase inEase, float inOvershoot, bool inUseEase,
                std::function<void()> inCallback);
    void KillContentTween();
    void SetInertia(bool inOn);
    static float AutoDuration(float inFrom, float inTo);

    dv::Vector2 _templateSize{100, 100};
    CellBuilder _templateCell;
    std::shared_ptr<ITableViewParam> _tableViewParam;
    std::vector<dv::Handle<BaseTableViewCell>> _cellPool;
    std::map<int, std::vector<dv::Handle<BaseTableViewCell>>> _enabledCellDic;
    dv::Handle<dv::RectTransform> _rectTransform;
    dv::Handle<dv::RectTransform> _contentRect;
    dv::Handle<dv::ScrollRect> _scrollRect;
    dv::Handle<ScrollRectEx> _scrollRectEx;
    dv::Vector2 _contentPosition;
    int _totalCellCount = 0;
    int _lineCount = 0;
    int _createdCells = 0;
    bool _isDirtyEnableCellDic = false;
    int _prevLineIndex = -1;
    float _elapsedTime = 0;
    bool _isMove = false;
    bool _enableInitTween = false;
    float _initTweenDuration = 0;
    float _initTweenDelay = 0;
    dv::EEase _initTweenEase = dv::EEase::Linear;
    std::function<void()> _initTweenCallback;
    int _initTweenItemCount = 0;
};

/// Lines top to bottom, up to _cellCountPerLine cells side by side.
class VerticalTableView : public BaseTableView {
public:
    void LocateCell(int inLineIndex, ECellAnchor inAnchor, float inDuration, std::function<void()> inCallback,
                    dv::EEase inEase = dv::EEase::Linear, float inOvershoot = 1.70158f) override;
    dv::Vector2 GetPosition(int inLine, int inCell) const override;
    dv::Vector2 GetFirstPosition(int inLine, int inCell) const override;
    void MoveCellInViewRect(std::function<void()> inCallback, int inLine, float inDuration) override;
    float CurrentCellSize() const override { return _templateSize.Y; }
    float CurrentContentLocation() const override;
    float ContentSize() const override;
    float ViewSize() const override;

protected:
    void Awake() override;
    float SpaceBetweenCells() const override { return _cellSpace.X; }
    float SpaceBetweenLines() const override { return _cellSpace.Y; }
    bool ScrollsVertically() const override { return true; }
    void ResetContentSize() override;
    void SetContentLocation(float inLocation) override;
};

/// Lines left to right, cells of a line stacked top to bottom.
class HorizontalTableView : public BaseTableView {
public:
    void LocateCell(int inLineIndex, ECellAnchor inAnchor, float inDuration, std::function<void()> inCallback,
                    dv::EEase inEase = dv::EEase::Linear, float inOvershoot = 1.70158f) override;
    dv::Vector2 GetPosition(int inLine, int inCell) const override;
    dv::Vector2 GetFirstPosition(int inLine, int inCell) const override;
    float CurrentCellSize() const override { return _templateSize.X; }
    float CurrentContentLocation() const override;
    float ContentSize() const override;
    float ViewSize() const override;
    /// The content x that centres a line, sign reversed, and the line's usual y.
    dv::Vector2 GetPositionCellToCenterOfView(int inLine, int inCell) const;
    /// Centres a line, over inTime seconds when positive.
    void LocateCellToCenterOfView(int inLine, float inTime, std::function<void()> inCallback);
    /// Centres a line at once.
    void LocateCellCenterImmediate(int inLine, std::function<void()> inCallback);

protected:
    void Awake() override;
    float SpaceBetweenCells() const override { return _cellSpace.Y; }
    float SpaceBetweenLines() const override { return _cellSpace.X; }
    bool ScrollsVertically() const override { return false; }
    void ResetContentSize() override;
    void SetContentLocation(float inLocation) override;
};

/// One line of a multi-template list.
struct CellData {
    int ItemIndex = 0;
    float Width = 0;
    float Height = 0;
    /// Which of the view's templates the line is made from.
    int _targetCellType = 0;
    int GetGetShopGroupTypeValue() const { return _targetCellType; }
};

/// A vertical list whose lines have their own heights and templates, one cell each.
class MultiVerticalTableView : public BaseTableView {
public:
    /// Suspends the per-frame update (while the list is rebuilt).
    bool IsUpdateLock = false;

    /// The templates; a line uses the one at its CellData's template type.
    void SetTemplateCells(std::vector<CellBuilder> inBuilders);
    /// Stores the lines and their count.
    void SetTotalCellCount(int inCount, std::vector<CellData> inLines);
    using BaseTableView::SetTotalCellCount;

    void LocateCell(int inLineIndex, ECellAnchor inAnchor, float inDuration, std::function<void()> inCallback,
                    dv::EEase inEase = dv::EEase::Linear, float inOvershoot = 1.70158f) override;
    dv::Vector2 GetPosition(int inLine, int inCell) const override;
    dv::Vector2 GetFirstPosition(int inLine, int inCell) const override;
    float CurrentCellSize() const override { return -1; }
    float CurrentContentLocation() const override;
    float ContentSize() const override;
    float ViewSize() const override;

protected:
    void Awake() override;
    void Update() override;
    float SpaceBetweenCells() const override { return _cellSpace.X; }
    float SpaceBetweenLines() const override { return _cellSpace.Y; }
    bool ScrollsVertically() const override { return true; }
    void ResetContentSize() override;
    void SetContentLocation(float inLocation) override;
    void VisibleLines(int& outFirst, int& outLast) const override;
    BaseTableViewCell* TakeCell(int inLine, int inIndex) override;
    /// Front edge of a line: the front border and every earlier line with its gap.
    float LineFront(int inLine) const;

    std::vector<CellBuilder> _tempCellArray;
    std::vector<CellData> _cellDataList;
    std::vector<float> _lineFronts;  // one per line and one past the end
};

/// Makes inObject a table view of kind View: a stretched, masked "Viewport" holding the
/// "Content" that scrolls, and the extended scroll view over them. Cells come with SetTemplateCell.
template <class View>
View* MakeTableView(dv::SceneObject* inObject);

}  // namespace deepvein

#include "game/ui/ScrollRectEx.h"

template <class View>
View* deepvein::MakeTableView(dv::SceneObject* inObject) {
    if (!inObject->GetComponent<dv::RectTransform>()) inObject->AddComponent<dv::RectTransform>();
    auto* viewport = dv::SceneObject::Create("Viewport", inObject);
    viewport->AddComponent<dv::RectTransform>()->Stretch();
    viewport->AddComponent<dv::Image>()->Tint = dv::Color{1, 1, 1, 0};
    viewport->AddComponent<dv::RectMask>();
    auto* content = dv::SceneObject::Create("Content", viewport)->AddComponent<dv::RectTransform>();
    auto* scroll = inObject->AddComponent<ScrollRectEx>();
    scroll->Content = content;
    scroll->Viewport = viewport->GetComponent<dv::RectTransform>();
    return inObject->AddComponent<View>();
}
