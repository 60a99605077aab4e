// Table views: line counts, geometry, locating lines, cell reuse while scrolling
// both ways, automatic move durations, gradations, and the extended scroll view.
#include "game/ui/TableView.h"

#include <gtest/gtest.h>

#include <set>

#include "game/ui/ScrollRectEx.h"
#include "tests/engine/ui/UiFixture.h"

namespace deepvein {
namespace {

// A cell that shows an item number, as a list of facilities would show a row.
class RowCell : public VerticalTableViewCell {
public:
    // Holds the index of the last fill; -1 means never filled, which keeps an unused cell apart
    // from one showing item 0.
    int Shown = -1;
    int Recycled = 0;
    void ResetCell(ITableViewParam* /*inParam*/, int inIndex) override { Shown = inIndex; }
    void Recycle() override { ++Recycled; }
};

class RowView : public VerticalTableView {
public:
    // Grows with each fill, the ones made by Initialize included, so a test that counts fills has
    // to clear it first.
    std::vector<int> Filled;

protected:
    void ResetCell(int inMajor, int inMinor, BaseTableViewCell*& ioCell) override {
        Filled.push_back(inMajor * _cellCountPerLine + inMinor);
        ioCell->ResetCell(_tableViewParam.get(), inMajor * _cellCountPerLine + inMinor);
    }
};

class ColumnCell : public HorizontalTableViewCell {
public:
    // The override has to exist even with nothing to fill, because the base cell's ResetCell
    // throws std::logic_error.
    void ResetCell(ITableViewParam* /*inParam*/, int /*inIndex*/) override {}
};

class ColumnView : public HorizontalTableView {
protected:
    // Relies on CellIndex being set on the cell before the fill, instead of working the index out
    // from line and slot as RowView does.
    void ResetCell(int /*inMajor*/, int /*inMinor*/, BaseTableViewCell*& ioCell) override {
        ioCell->ResetCell(nullptr, ioCell->CellIndex);
    }
};

class BlockCell : public MultiVerticalTableViewCell {
public:
    void ResetCell(ITableViewParam* /*inParam*/, int /*inIndex*/) override {}
};

class BlockView : public MultiVerticalTableView {
protected:
    void ResetCell(int /*inMajor*/, int /*inMinor*/, BaseTableViewCell*& ioCell) override {
        ioCell->ResetCell(nullptr, ioCell->CellIndex);
    }
};

// Makes the factory that a view calls whenever it needs another cell. The size is captured by
// value because the factory outlives this call.
template <class Cell>
BaseTableView::CellBuilder Builder(dv::Vector2 inSize) {
    return [inSize](dv::SceneObject* inParent) {
        auto* o = dv::SceneObject::Create("Cell", inParent);
        o->AddComponent<dv::RectTransform>()->SizeDelta = inSize;
        o->AddComponent<dv::Image>();
        return o->AddComponent<Cell>();
    };
}

class TableViewTest : public dv::test::UiTest {
protected:
    /// A view of 300 x 400 at the canvas's bottom-left corner + (100, 100), with its viewport and content.
    template <class View, class Scroll = ScrollRectEx>
    View* MakeView(dv::Vector2 inSize = {300, 400}) {
        auto* canvas = MakeCanvas("Canvas");
        auto* o = dv::SceneObject::Create("Table", canvas->Owner());
        o->AddComponent<dv::RectTransform>()->Place({0, 0}, {100, 100}, inSize, {0, 0});
        o->AddComponent<dv::Image>();
        auto* viewport = dv::SceneObject::Create("Viewport", o);
        viewport->AddComponent<dv::RectTransform>()->Stretch();
        viewport->AddComponent<dv::RectMask>();
        auto* content = dv::SceneObject::Create("Content", viewport);
        auto* contentRect = content->AddComponent<dv::RectTransform>();
        // The scroll component sits on the view's own object and has both its rectangles before
        // the view is added, so they are in place whenever the view looks for them.
        auto* scroll = o->AddComponent<Scroll>();
        scroll->Content = contentRect;
        scroll->Viewport = viewport->GetComponent<dv::RectTransform>();
        return o->AddComponent<View>();
    }
    // Sets the cells per line and the template before Initialize, which lays out and fills the
    // first lines at once. With the default cell, 50 high and without gaps or borders, line i
    // starts at 50 * i and 8 lines fill the view.
    RowView* Rows(int inCount, int inPerLine = 1, dv::Vector2 inCell = {100, 50}) {
        RowView* view = MakeView<RowView>();
        view->_cellCountPerLine = inPerLine;
        view->SetTemplateCell(Builder<RowCell>(inCell));
        view->Initialize(nullptr, inCount);
        return view;
    }
    static std::set<int> ShownLines(const BaseTableView& inView) {
        std::set<int> lines;
        for (auto& [line, cells] : inView.GetEnabledTableViewCell()) lines.insert(line);
        return lines;
    }
    static std::set<int> ExpectedLines(float inLocation, float inView, float inStep, float inSize,
                                       int inLines) {
        std::set<int> lines;
        for (int i = 0; i < inLines; ++i) {
            const float front = inStep * static_cast<float>(i);
            if (inLocation < front + inSize && front < inLocation + inView) lines.insert(i);
        }
        return lines;
    }
};

TEST_F(TableViewTest, LinesHoldTheCellsPerLineAndTheLastLineTheRest) {
    struct Case {
        int Items, PerLine, Lines, LastLineCells;
    };
    // The cases cover a remainder (10 items by 3 leave 1 in the fourth line), an exact fit, a
    // single item, and one full line.
    for (const Case c : {Case{10, 3, 4, 1}, Case{9, 3, 3, 3}, Case{1, 1, 1, 1}, Case{7, 7, 1, 7}}) {
        SCOPED_TRACE(std::to_string(c.Items) + " items, " + std::to_string(c.PerLine) + " per line");
        RowView* view = Rows(c.Items, c.PerLine, {80, 20});  // every line fits the view
        EXPECT_EQ(view->LineCount(), c.Lines);
        // An assertion that stops the test, because at() below would throw if the last line were
        // not shown.
        ASSERT_TRUE(view->GetEnabledTableViewCell().contains(c.Lines - 1));
        EXPECT_EQ(view->GetEnabledTableViewCell().at(c.Lines - 1).size(),
                  static_cast<std::size_t>(c.LastLineCells));
        // One slot past the end of the last line, and then one line past the end, must both give
        // null.
        EXPECT_EQ(view->GetCellObject(c.Lines - 1, c.LastLineCells), nullptr);
        EXPECT_EQ(view->GetCellObject(c.Lines, 0), nullptr);
        // The view's parent is the canvas, so the whole tree of this case goes before the next one
        // builds its own.
        dv::SceneObject::Destroy(view->Owner()->Parent());
        Frames(1);
    }
    // A negative count is treated as zero and shows no lines.
    RowView* empty = Rows(-4, 3);
    EXPECT_EQ(empty->TotalCellCount(), 0);
    EXPECT_TRUE(empty->GetEnabledTableViewCell().empty());
}

TEST_F(TableViewTest, CellsSitSideBySideInLinesBelowTheFrontBorder) {
    RowView* view = MakeView<RowView>();
    view->_cellCountPerLine = 3;
    view->_cellSpace = {10, 5};
    view->_frontBorder = 20;
    view->_backBorder = 30;
    view->SetTemplateCell(Builder<RowCell>({80, 50}));
    view->Initialize(nullptr, 30);
    // Three cells of 80 with gaps of 10 span 260, centred on the content's middle.
    EXPECT_FLOAT_EQ(view->GetPosition(0, 0).X, -90);
    EXPECT_FLOAT_EQ(view->GetPosition(0, 1).X, 0);
    EXPECT_FLOAT_EQ(view->GetPosition(4, 2).X, 90);
    // Y points at the middle of a cell and runs downwards: front border 20 plus half of 50 gives
    // -45.
    EXPECT_FLOAT_EQ(view->GetPosition(0, 0).Y, -45);
    EXPECT_FLOAT_EQ(view->GetPosition(4, 2).Y, -20 - 55 * 4 - 25);
    EXPECT_FLOAT_EQ(view->GetFirstPosition(4, 2).Y, -45);
    // 30 items by 3 make 10 lines with 9 gaps between them: 20 + 30 + 500 + 45 = 595.
    EXPECT_FLOAT_EQ(view->ContentSize(), 20 + 30 + 50 * 10 + 5 * 9);
    // The cells shown are placed where the geometry says, filled with their own items.
    for (auto& [line, cells] : view->GetEnabledTableViewCell())
        for (std::size_t j = 0; j < cells.size(); ++j) {
            auto* cell = static_cast<RowCell*>(cells[j].Get());
            EXPECT_EQ(cell->Shown, line * 3 + static_cast<int>(j));
            const dv::Vector2 p = cell->Rect()->AnchoredPosition;
            EXPECT_FLOAT_EQ(p.X, view->GetPosition(line, static_cast<int>(j)).X);
            EXPECT_FLOAT_EQ(p.Y, view->GetPosition(line, static_cast<int>(j)).Y);
        }
}

TEST_F(TableViewTest, LocatingALineSetsTheOffsetForEachAnchorWithinTheContent) {
    RowView* view = MakeView<RowView>();
    view->_cellSpace = {0, 10};
    view->_frontBorder = 20;
    view->_backBorder = 30;
    view->SetTemplateCell(Builder<RowCell>({100, 50}));
    view->Initialize(nullptr, 40);  // content 20 + 30 + 2000 + 390 = 2440, view 400
    struct Case {
        int Line;
        ECellAnchor Anchor;
        float Offset;
    };
    for (const Case c :
         {Case{10, ECellAnchor::FRONT, 600}, Case{10, ECellAnchor::CENTER, 445},
          Case{10, ECellAnchor::BACK, 300}, Case{0, ECellAnchor::BACK, 0}, Case{0, ECellAnchor::CENTER, 0},
          Case{39, ECellAnchor::FRONT, 2040}, Case{39, ECellAnchor::BACK, 2040}}) {
        SCOPED_TRACE(c.Line);
        int called = 0;
        view->LocateCell(c.Line, c.Anchor, 0, [&] { ++called; });
        EXPECT_EQ(called, 1);  // at once with no duration
        EXPECT_FLOAT_EQ(view->CurrentContentLocation(), c.Offset);
        EXPECT_EQ(view->GetPrevLineIndex(), c.Line);
        Frames(1);
        EXPECT_EQ(ShownLines(*view), ExpectedLines(c.Offset - 20, 400, 60, 50, 40));
    }
}

TEST_F(TableViewTest, ContentShorterThanTheViewTakesItsHeightAndNeverScrolls) {
    RowView* view = Rows(3);
    // Three lines need only 150, so the size is raised to the view's 400. That leaves a scroll
    // range of zero, and every anchor ends at offset 0.
    EXPECT_FLOAT_EQ(view->ContentSize(), 400);
    for (ECellAnchor a : {ECellAnchor::FRONT, ECellAnchor::CENTER, ECellAnchor::BACK}) {
        view->LocateCell(2, a, 0, nullptr);
        EXPECT_FLOAT_EQ(view->CurrentContentLocation(), 0);
    }
}

TEST_F(TableViewTest, ATimedLocateCallsBackWhenTheContentArrives) {
    RowView* view = Rows(100);
    int called = 0;
    view->LocateCell(50, ECellAnchor::FRONT, 0.5f, [&] { ++called; });
    // Inertia is off for the length of the timed move and on again once it has arrived, as checked
    // at the end.
    EXPECT_FALSE(view->Scroll()->Inertia);
    // At 60 frames a second the move of 0.5 seconds takes 30 frames: 15 frames are midway, and the
    // 20 that follow run past its end.
    Frames(15);
    EXPECT_EQ(called, 0);
    EXPECT_GT(view->CurrentContentLocation(), 0);
    EXPECT_LT(view->CurrentContentLocation(), 2500);
    Frames(20);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(view->CurrentContentLocation(), 2500);
    EXPECT_TRUE(view->Scroll()->Inertia);
    EXPECT_TRUE(ShownLines(*view).contains(50));
}

TEST_F(TableViewTest, ScrollingBothWaysReusesAFewCellsAndGivesALineItsOldCell) {
    RowView* view = Rows(100);  // 8 lines of 50 fill the view of 400
    // 37 shares no factor with the line height of 50, so the offsets fall at many different points
    // within a line, with lines cut at one edge or at both.
    for (float at = 0; at <= 4600; at += 37) {
        view->ContentRect()->AnchoredPosition.Y = at;
        Frames(1);
        // The location is read back from the view, so the expected lines follow the offset that
        // the view itself reports.
        const float location = view->CurrentContentLocation();
        ASSERT_EQ(ShownLines(*view), ExpectedLines(location, 400, 50, 50, 100)) << location;
        for (auto& [line, cells] : view->GetEnabledTableViewCell()) {
            ASSERT_EQ(cells.size(), 1u);
            auto* cell = static_cast<RowCell*>(cells[0].Get());
            EXPECT_EQ(cell->Shown, line);
            EXPECT_TRUE(cell->Owner()->ActiveSelf());
        }
    }
    // A view of 400 can touch at most 9 lines of 50, when one is cut at each edge. The limit
    // allows two spare cells on top of that, however far the list has scrolled.
    EXPECT_LE(view->CreatedCellCount(), 9 + 2);
    // A line that leaves at the top and comes back before its cell is wanted elsewhere gets that cell again.
    view->ContentRect()->AnchoredPosition.Y = 1000;  // lines 20..27
    Frames(1);
    const dv::ObjectId cellOf20 = view->GetEnabledTableViewCell().at(20)[0].Id();
    for (float at : {1010.f, 1050.f}) {  // 28 comes in, then 20 leaves and no line comes
        view->ContentRect()->AnchoredPosition.Y = at;
        Frames(1);
    }
    EXPECT_FALSE(ShownLines(*view).contains(20));
    view->ContentRect()->AnchoredPosition.Y = 1000;  // 28 leaves and 20 comes back in one frame
    Frames(1);
    EXPECT_EQ(view->GetEnabledTableViewCell().at(20)[0].Id(), cellOf20);
    // A refresh hands every line its own cell back.
    std::map<int, dv::ObjectId> before;
    for (auto& [line, cells] : view->GetEnabledTableViewCell()) before[line] = cells[0].Id();
    // No frame runs after the refresh: the map of shown cells must be complete again as soon as
    // the call returns.
    view->Refresh();
    for (auto& [line, cells] : view->GetEnabledTableViewCell())
        EXPECT_EQ(cells[0].Id(), before.at(line)) << line;
    EXPECT_LE(view->CreatedCellCount(), 9 + 2);
    // Pooled cells are dark: only the shown ones are active.
    int active = 0;
    for (auto* cell : view->Owner()->GetComponentsInChildren<RowCell>(true))
        active += cell->Owner()->ActiveSelf();
    // With one cell per line, the number of lines in the map is also the number of shown cells.
    EXPECT_EQ(static_cast<std::size_t>(active), view->GetEnabledTableViewCell().size());
}

TEST_F(TableViewTest, RefreshAndClearGiveEveryCellBack) {
    RowView* view = Rows(20);
    const std::size_t shown = view->GetEnabledTableViewCell().size();
    // Initialize has already filled the visible lines; without this the count after the refresh
    // would include those fills.
    view->Filled.clear();
    view->Refresh();
    EXPECT_EQ(view->Filled.size(), shown);  // every visible line filled again
    EXPECT_EQ(view->CreatedCellCount(),
              static_cast<int>(shown));  // the first cell, built for its size, serves too
    view->Clear();
    EXPECT_TRUE(view->GetEnabledTableViewCell().empty());
    EXPECT_EQ(view->LineCount(), 0);
    Frames(1);
    // Cleared cells stay in the scene below the view, so the search has to include inactive
    // objects to find them.
    for (auto* cell : view->Owner()->GetComponentsInChildren<RowCell>(true)) {
        EXPECT_FALSE(cell->Owner()->ActiveSelf());
        EXPECT_GE(cell->Recycled, 1);
    }
}

TEST_F(TableViewTest, AutomaticMoveDurationsFollowTheDistanceWithinLimits) {
    struct Case {
        int Items;
        float Y, Seconds;
    };
    // The figures agree with 10000 units a second held between 0.5 and 3 seconds: 2000 units would
    // take 0.2 and get 0.5, 40000 would take 4 and get 3, and 20000 take 2.
    for (const Case c : {Case{100, -2000, 0.5f}, Case{1000, -40000, 3.f}, Case{1000, -20000, 2.f}}) {
        SCOPED_TRACE(c.Y);
        RowView* view = Rows(c.Items);
        int done = 0;
        // A duration of -1 asks for the automatic one. The target Y has the sign of GetPosition,
        // not of the content's own position, so -2000 ends at location 2000.
        view->MoveContentRectY([&] { ++done; }, c.Y, dv::EEase::Linear, -1);
        // Stops two frames short of the expected end, and the four frames below go past it, so
        // each duration is pinned to within a few frames.
        Frames(static_cast<int>(c.Seconds * 60) - 2);
        EXPECT_EQ(done, 0);
        Frames(4);
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(view->CurrentContentLocation(), -c.Y);
        dv::SceneObject::Destroy(view->Owner()->Parent());
        Frames(1);
    }
}

TEST_F(TableViewTest, GradationsShowHowMuchLiesBeyondEachEdge) {
    RowView* view = MakeView<RowView>();
    auto* front = MakeImage(view->Owner(), "Front", {0, 0}, {10, 10});
    auto* back = MakeImage(view->Owner(), "Back", {0, 0}, {10, 10});
    // Both images are set before Initialize because their first alpha values are checked straight
    // after it, before a frame has run.
    view->_frontGradation = front;
    view->_backGradation = back;
    view->SetTemplateCell(Builder<RowCell>({100, 50}));
    view->Initialize(nullptr, 20);  // 1000 of content, 600 beyond the view
    EXPECT_FLOAT_EQ(front->Tint.A, 0);
    EXPECT_FLOAT_EQ(back->Tint.A, 1);
    view->LocateCell(0, ECellAnchor::FRONT, 0, nullptr);
    view->ContentRect()->AnchoredPosition.Y = 25;
    Frames(1);
    // Alpha is the hidden distance divided by 50, up to 1: 25 units hidden give 0.5. Further down,
    // at 580, 20 of the 600 remain below, which gives 0.4 for the back.
    EXPECT_FLOAT_EQ(front->Tint.A, 0.5f);
    view->ContentRect()->AnchoredPosition.Y = 580;
    Frames(1);
    EXPECT_FLOAT_EQ(front->Tint.A, 1);
    EXPECT_FLOAT_EQ(back->Tint.A, 0.4f);
    view->ContentRect()->AnchoredPosition.Y = 600;
    Frames(1);
    EXPECT_FLOAT_EQ(back->Tint.A, 0);
}

TEST_F(TableViewTest, LayoutCellsWithoutTheirOwnFillRefuseToBeUsed) {
    // These cells have no scene object and get no parameter, so the exception has to come before
    // either is used.
    VerticalTableViewCell vertical;
    HorizontalTableViewCell horizontal;
    EXPECT_THROW(vertical.ResetCell(nullptr, 0), std::logic_error);
    EXPECT_THROW(horizontal.ResetCell(nullptr, 0), std::logic_error);
}

TEST_F(TableViewTest, AHorizontalListRunsItsLinesLeftToRight) {
    ColumnView* view = MakeView<ColumnView>({400, 300});
    view->_cellCountPerLine = 2;
    view->_cellSpace = {10, 20};
    view->_frontBorder = 15;
    view->_backBorder = 5;
    view->SetTemplateCell(Builder<ColumnCell>({90, 100}));
    view->Initialize(nullptr, 39);  // 20 lines
    EXPECT_FLOAT_EQ(view->ContentSize(), 15 + 5 + 90 * 20 + 10 * 19);
    // Lines run towards positive X: border 15, three steps of 90 + 10, and half a cell give 360.
    EXPECT_FLOAT_EQ(view->GetPosition(3, 0).X, 15 + 100 * 3 + 45);
    // The two cells of a line are stacked around the content's middle: 100 high with a gap of 20
    // puts them at 60 and -60, the first one on top.
    EXPECT_FLOAT_EQ(view->GetPosition(3, 0).Y, 60);
    EXPECT_FLOAT_EQ(view->GetPosition(3, 1).Y, -60);
    EXPECT_EQ(view->GetEnabledTableViewCell().at(0).size(), 2u);
    EXPECT_EQ(view->CellsInLine(19), 1);
    struct Case {
        int Line;
        ECellAnchor Anchor;
        float ContentX;
    };
    for (const Case c : {Case{5, ECellAnchor::FRONT, -500}, Case{5, ECellAnchor::CENTER, 200 - 560},
                         Case{5, ECellAnchor::BACK, 400 - 5 - 560 - 45}, Case{0, ECellAnchor::BACK, 0},
                         Case{19, ECellAnchor::FRONT, 400 - 2010}}) {
        view->LocateCell(c.Line, c.Anchor, 0, nullptr);
        EXPECT_FLOAT_EQ(view->ContentRect()->AnchoredPosition.X, c.ContentX) << c.Line;
        Frames(1);
        EXPECT_EQ(ShownLines(*view), ExpectedLines(-c.ContentX - 15, 400, 100, 90, 20));
    }
    view->LocateCellCenterImmediate(5, nullptr);
    EXPECT_FLOAT_EQ(view->ContentRect()->AnchoredPosition.X, 200 - 560);
    // The same distance as the content's X above, but with a positive sign.
    EXPECT_FLOAT_EQ(view->GetPositionCellToCenterOfView(5, 0).X, 560 - 200);
}

TEST_F(TableViewTest, LinesOfTheirOwnHeightsTakeCellsOfTheirOwnTemplate) {
    BlockView* view = MakeView<BlockView>();
    view->_cellSpace = {0, 10};
    // The order matters: a line's _targetCellType is the index into this list, 0 for the cell 40
    // high and 1 for the one 200 high.
    view->SetTemplateCells({Builder<BlockCell>({300, 40}), Builder<BlockCell>({300, 200})});
    std::vector<CellData> lines;
    for (int i = 0; i < 30; ++i) lines.push_back({i, 300, i % 3 == 0 ? 200.f : 40.f, i % 3 == 0 ? 1 : 0});
    view->SetTotalCellCount(30, lines);
    view->Refresh();
    // Lines 0 (200), 1, 2 (40 each), 3 (200) start at 0, 210, 260, 310.
    EXPECT_FLOAT_EQ(view->GetPosition(3, 0).Y, -310);
    EXPECT_EQ(ShownLines(*view), (std::set<int>{0, 1, 2, 3}));
    // Goes far down and then jumps back up, so that cells are given up and taken again; each line
    // must still end up with a cell of its own template.
    for (float at : {300.f, 1500.f, 2600.f, 100.f, 0.f}) {
        view->ContentRect()->AnchoredPosition.Y = at;
        Frames(1);
        const float location = view->CurrentContentLocation();
        for (auto& [line, cells] : view->GetEnabledTableViewCell()) {
            EXPECT_EQ(cells[0]->CellNumber, lines[static_cast<std::size_t>(line)]._targetCellType);
            EXPECT_EQ(static_cast<BlockCell*>(cells[0].Get())->Index(), line);
            EXPECT_FLOAT_EQ(cells[0]->Height(), lines[static_cast<std::size_t>(line)].Height);
            const float front = -view->GetPosition(line, 0).Y;
            EXPECT_TRUE(location < front + lines[static_cast<std::size_t>(line)].Height &&
                        front < location + 400);
        }
    }
    const float before = view->CurrentContentLocation();
    // The lines are numbered 0 to 29, so 30 is the first index out of range.
    view->LocateCell(30, ECellAnchor::FRONT, 0, nullptr);  // beyond the lines: nothing
    EXPECT_FLOAT_EQ(view->CurrentContentLocation(), before);
    view->LocateCell(3, ECellAnchor::FRONT, 0, nullptr);
    EXPECT_FLOAT_EQ(view->CurrentContentLocation(), 310);
}

TEST_F(TableViewTest, AfterADragTheLineNearestTheCentreSnapsToIt) {
    RowView* view = MakeView<RowView>();
    view->_isAutoLocation = true;
    view->SetTemplateCell(Builder<RowCell>({100, 50}));
    view->Initialize(nullptr, 40);
    Drag({250, 150}, {250, 290}, 4);  // the content moves up 130 - 10 of threshold
    // Leaves time for the snapping move to finish, which IsMove confirms at the end.
    Frames(50);
    // The view's centre (200 below the top) plus the offset lands on one line; that line is centred.
    const float location = view->CurrentContentLocation();
    // Line k is centred when the offset is 50 * k + 25 - 200; solved for k, this must give a whole
    // number. An offset of 125, for example, gives (125 + 175) / 50 = 6.
    const float centredLine = (location + 200 - 25) / 50;
    EXPECT_NEAR(centredLine, std::round(centredLine), 1e-3) << location;
    EXPECT_FALSE(view->IsMove());
}

TEST_F(TableViewTest, ACrossAxisDragGoesToTheScrollViewAround) {
    // A vertical list inside a horizontal scroll view: a sideways drag moves the outer view only.
    auto* canvas = MakeCanvas("Canvas");
    auto* outer = dv::SceneObject::Create("Outer", canvas->Owner());
    outer->AddComponent<dv::RectTransform>()->Place({0, 0}, {0, 0}, {540, 960}, {0, 0});
    outer->AddComponent<dv::Image>();
    auto* outerContent = dv::SceneObject::Create("OuterContent", outer);
    auto* outerRect = outerContent->AddComponent<dv::RectTransform>();
    outerRect->Place({0, 0}, {0, 0}, {1620, 960}, {0, 0});
    auto* outerScroll = outer->AddComponent<dv::ScrollRect>();
    outerScroll->Vertical = false;
    // Without inertia the content stays where the drag leaves it, so the positions compared below
    // don't drift.
    outerScroll->Inertia = false;
    outerScroll->Content = outerRect;
    auto* inner = MakeImage(outerContent, "Inner", {100, 100}, {300, 400})->Owner();
    auto* innerContent = dv::SceneObject::Create("InnerContent", inner);
    auto* innerRect = innerContent->AddComponent<dv::RectTransform>();
    // Anchored to the top edge and as wide as the inner view, with the pivot at the top: a
    // positive Y is then the distance scrolled down.
    innerRect->AnchorMin = {0, 1};
    innerRect->AnchorMax = {1, 1};
    innerRect->Pivot = {0.5f, 1};
    innerRect->SizeDelta = {0, 2000};
    auto* ex = inner->AddComponent<ScrollRectEx>();
    ex->Horizontal = false;
    ex->Inertia = false;
    ex->Content = innerRect;
    int drags = 0, ends = 0;
    ex->OnScrollRectExOnDrag.Add([&] { ++drags; });
    ex->OnScrollRectExEndDrag.Add([&] { ++ends; });

    // 200 to the left against 10 up, starting on the inner view, so the sideways direction wins.
    Drag({350, 300}, {150, 310});
    EXPECT_LT(outerRect->AnchoredPosition.X, -150);
    EXPECT_FLOAT_EQ(innerRect->AnchoredPosition.Y, 0);
    // The inner view raises its own drag events even though the outer view does the moving.
    EXPECT_GT(drags, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ex->IsDrag());
    const float outerX = outerRect->AnchoredPosition.X;
    // The first drag has carried the inner view left with the outer content, so this one starts at
    // x 100 to hit it. It goes 200 up and only 5 sideways, and none of those 5 may reach the outer
    // view.
    Drag({100, 200}, {95, 400});
    EXPECT_FLOAT_EQ(outerRect->AnchoredPosition.X, outerX);
    EXPECT_GT(innerRect->AnchoredPosition.Y, 150);
}

TEST_F(TableViewTest, TheExtendedViewScrollsItselfToAnEndAtItsSpeed) {
    RowView* view = Rows(100);
    auto* ex = static_cast<ScrollRectEx*>(view->Scroll());
    ex->SetScrollSpeed(0);
    // A speed of zero is raised to the minimum of 0.01.
    EXPECT_FLOAT_EQ(ex->ScrollSpeed(), 0.01f);
    ex->SetScrollSpeed(0.5f);
    ex->StartScrollDown();
    Frames(60);
    // The position runs from 1 at the top to 0 at the bottom, so 0.5 a second for 60 frames covers
    // half of it. The end comes after about 120 frames; by 130 the scrolling must have stopped by
    // itself, exactly at 0.
    EXPECT_NEAR(ex->VerticalNormalizedPosition(), 0.5f, 0.02f);
    EXPECT_TRUE(ex->IsAutoScrolling());
    Frames(70);
    EXPECT_FLOAT_EQ(ex->VerticalNormalizedPosition(), 0);
    EXPECT_FALSE(ex->IsAutoScrolling());
    EXPECT_TRUE(ShownLines(*view).contains(99));
    ex->StartScrollUp();
    Frames(30);
    ex->StopScrolling();
    const float stopped = ex->VerticalNormalizedPosition();
    Frames(10);
    EXPECT_FLOAT_EQ(ex->VerticalNormalizedPosition(), stopped);
}

TEST_F(TableViewTest, ScrollBarsShowWhileTheListMovesAndFadeAfter) {
    RowView* view = MakeView<RowView>();
    auto* barObject = MakeImage(view->Owner(), "Bar", {290, 0}, {10, 400})->Owner();
    auto* bar = barObject->AddComponent<ScrollBarExtention>();
    view->_scrollBar = bar;
    view->SetTemplateCell(Builder<RowCell>({100, 50}));
    view->Initialize(nullptr, 100);
    Frames(3);
    EXPECT_FLOAT_EQ(bar->Alpha(), 0);
    // Moves the content on each of the 12 frames, so the bar has continuous movement in which to
    // become fully visible.
    for (int i = 0; i < 12; ++i) {
        view->ContentRect()->AnchoredPosition.Y += 20;
        Frames(1);
    }
    EXPECT_NEAR(bar->Alpha(), 1, 1e-5);
    Frames(20);
    EXPECT_FLOAT_EQ(bar->Alpha(), 0);

    auto* handler = view->Owner()->AddComponent<ScrollBarHandler>();
    // The handler takes the bar's scene object, not its component.
    handler->_scrollBars = {barObject};
    Frames(1);
    EXPECT_FLOAT_EQ(handler->Alpha(), 0);
    // The content stands still from here on: the handler reacts to the button being held over the
    // list.
    Input.PushMouseButton(0, true, {200, 300});
    Frames(6);  // 5 per second: full after 12 frames
    EXPECT_GT(handler->Alpha(), 0.3f);
    EXPECT_LT(handler->Alpha(), 0.7f);
    Frames(10);
    EXPECT_FLOAT_EQ(handler->Alpha(), 1);
    Input.PushMouseButton(0, false, {200, 300});
    // Fading out takes 12 frames at the same rate, so 14 are enough to reach 0.
    Frames(14);
    EXPECT_FLOAT_EQ(handler->Alpha(), 0);
}

}  // namespace
}  // namespace deepvein
