#pragma once
// A row of full-size pages swiped one at a time, over the engine's page-snapping
// scroll, with bullets that show which page is up and a report of the visible
// page and whether the pages are moving.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PageSnapScroll.h"
#include "engine/ui/Selectable.h"

namespace deepvein {

/// Marker for the data of one page.
class IBasePageViewParam {
public:
    virtual ~IBasePageViewParam() = default;
};

/// One page; concrete pages build themselves in Create.
class BasePageViewCell : public dv::Component {
public:
    /// Builds the page for its place and data (the data may be null).
    virtual void Create(int inPageIndex, std::shared_ptr<IBasePageViewParam> inParam) = 0;
    virtual void Refresh(int /*inPageIndex*/) {}
    virtual void Clear() {}
};

/// The bullets under a page view: one toggle per page, exactly the current page's on.
class BasePageView_Pagination : public dv::ToggleGroup {
public:
    /// Builds one bullet (a toggle with an image) under the given parent.
    using ToggleBuilder = std::function<dv::Toggle*(dv::SceneObject* inParent)>;
    ToggleBuilder _templateToggle;
    std::shared_ptr<const dv::Sprite> _onSprite;
    std::shared_ptr<const dv::Sprite> _offSprite;
    /// Bullet colours where no sprites are given.
    dv::Color _onColor = dv::Color::White();
    dv::Color _offColor{1, 1, 1, 0.35f};
    /// Gap between bullet centres, canvas units.
    float _spacing = 36;

    /// Makes count bullets, the first on; nothing for count <= 0.
    void Initialize(int inCount);
    /// Turns exactly the bullet of a page on.
    void SetCurrent(int inPage);
    const std::vector<dv::Handle<dv::Toggle>>& GetToggleList() const { return _toggles; }

private:
    void Show(dv::Toggle& inToggle, bool inOn) const;
    std::vector<dv::Handle<dv::Toggle>> _toggles;
};

/// The horizontal page view; put it on the object that holds the page-snapping scroll.
class BasePageView_Horizontal : public dv::Component {
public:
    /// Builds one page under the container.
    using CellBuilder = std::function<BasePageViewCell*(dv::SceneObject* inParent)>;

    // Template fields.
    /// Where page copies go: the scroll's content.
    dv::Handle<dv::RectTransform> _cellContainer;
    CellBuilder _temlplateCell;
    dv::Handle<BasePageView_Pagination> _pagination;

    /// Raised with (visible page, moving) when either changes.
    dv::Event<int, bool> OnChangeVisibleIndex;

    /// Sizes the view (unless inPageSize is zero), sets the first page and wires the bullets.
    void Initialize(dv::Vector2 inPageSize, int inStartPageIndex);
    /// Makes count pages from the template, each given its data when inParams has it.
    void CreateCells(int inCount, const std::vector<std::shared_ptr<IBasePageViewParam>>& inParams = {});
    /// Adds an existing page after the others.
    void AddChildCell(BasePageViewCell* inPage, std::shared_ptr<IBasePageViewParam> inParam);
    void RefreshCells();
    /// Clears and destroys every page and drops the scroll's selection listeners.
    void Clear();
    /// Glides to a page; inOnComplete runs once the pages rest.
    void GoToScreen(int inIndex, std::function<void()> inOnComplete = nullptr);
    void SetEnablePaging(bool inOn);
    void SetTemplateCellObject(CellBuilder inTemplate) { _temlplateCell = std::move(inTemplate); }
    void SetPaginationObject(BasePageView_Pagination* inPagination) { _pagination = inPagination; }
    /// Called with the new page as soon as the scroll decides on it.
    void SetBeforePageChangeAction(std::function<void(int)> inCallback);
    /// Called with the page once the scroll has come to rest on it.
    void SetAfterPageChangeAction(std::function<void(int)> inCallback);

    int PageCount() const { return static_cast<int>(_cellList.size()); }
    dv::PageSnapScroll* ScrollRect() const { return _scroll.Get(); }
    dv::RectTransform* CellContainer() const { return _cellContainer.Get(); }
    int VisibleIndex() const { return _visibleIndex; }
    bool IsMove() const { return _isMove; }
    const std::vector<dv::Handle<BasePageViewCell>>& Cells() const { return _cellList; }

protected:
    void Awake() override;

private:
    void OnScrollPosition();
    void SetMove(bool inMove);
    void SetVisible(int inPage);
    void Append(BasePageViewCell* inPage, int inIndex, std::shared_ptr<IBasePageViewParam> inParam);
    static dv::Routine Co_WaitForRest(dv::Handle<dv::PageSnapScroll> inScroll,
                                      std::function<void()> inOnComplete);

    dv::Handle<dv::PageSnapScroll> _scroll;
    std::vector<dv::Handle<BasePageViewCell>> _cellList;
    std::vector<dv::Vector3> _cellPositionList;
    int _visibleIndex = 0;
    bool _isMove = false;
    bool _listening = false;
};

/// Makes inObject a page view: a stretched, masked "Viewport" holding the "Content" the pages go in,
/// the page-snapping scroll over them and the view itself; pages come with CreateCells.
BasePageView_Horizontal* MakePageView(dv::SceneObject* inObject);

}  // namespace deepvein
