// The page view over the page-snapping scroll: which page is visible and
// whether it moves, the bullets, going to a page, and clearing.
#include "game/ui/PageView.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace deepvein {
namespace {

// Drives a horizontal page view through a small canvas and checks which page it reports, whether
// it counts as moving, which bullet is lit and which callbacks run. The fixture builds the view
// with factories for pages and bullets, and Make then runs Initialize before CreateCells. A test
// moves the content or calls GoToScreen, lets frames pass and reads the view. Pages lie 500 apart,
// so page n rests at content X = -500 * n, and the page double stores the index and data it was
// created with.
class NumberPage : public BasePageViewCell {
public:
    int Index = -1;
    int Refreshed = 0;
    int Cleared = 0;
    std::shared_ptr<IBasePageViewParam> Param;
    void Create(int inPageIndex, std::shared_ptr<IBasePageViewParam> inParam) override {
        Index = inPageIndex;
        Param = std::move(inParam);
    }
    void Refresh(int /*inPageIndex*/) override { ++Refreshed; }
    void Clear() override { ++Cleared; }
};

struct Caption : IBasePageViewParam {
    explicit Caption(int inN) : N(inN) {}
    int N;
};

class PageViewTest : public dv::test::UiTest {
protected:
    PageViewTest() {
        auto* canvas = MakeCanvas("Canvas");
        auto* o = dv::SceneObject::Create("Help", canvas->Owner());
        o->AddComponent<dv::RectTransform>()->Place({0, 0}, {20, 100}, {500, 700}, {0, 0});
        View = MakePageView(o);
        auto* dots = dv::SceneObject::Create("Dots", o);
        dots->AddComponent<dv::RectTransform>()->Place({0.5f, 0}, {0, 40}, {300, 30});
        Dots = dots->AddComponent<BasePageView_Pagination>();
        Dots->_templateToggle = [](dv::SceneObject* inParent) {
            auto* dot = dv::SceneObject::Create("Dot", inParent);
            dot->AddComponent<dv::RectTransform>()->SizeDelta = {20, 20};
            dot->AddComponent<dv::Image>();
            return dot->AddComponent<dv::Toggle>();
        };
        View->_pagination = Dots;
        // Pages come from this factory alone, which is why the tests may cast a cell to NumberPage
        // with static_cast.
        View->_temlplateCell = [](dv::SceneObject* inParent) {
            auto* page = dv::SceneObject::Create("Page", inParent);
            page->AddComponent<dv::RectTransform>();
            return page->AddComponent<NumberPage>();
        };
        // Added before any page exists, so whatever Make causes lands in Reports too; tests that
        // look at Reports clear it first.
        View->OnChangeVisibleIndex.Add(
            [this](int inPage, bool inMoving) { Reports.emplace_back(inPage, inMoving); });
    }
    // Gives the pages one data record fewer than there are pages: Make(5) passes captions 0, 10,
    // 20 and 30, and page 4 has none.
    void Make(int inCount, int inStart = 0) {
        View->Initialize({}, inStart);
        std::vector<std::shared_ptr<IBasePageViewParam>> params;
        for (int i = 0; i < inCount - 1; ++i) params.push_back(std::make_shared<Caption>(i * 10));
        View->CreateCells(inCount, params);
    }
    // Sets the content's place directly, with no drag or tween; a negative X brings later pages
    // into view.
    void MoveTo(float inX) { View->ScrollRect()->Content->AnchoredPosition.X = inX; }
    // Returns the index of each lit bullet, not just the first, so a test also fails when two are
    // lit or none is.
    std::vector<int> DotsOn() const {
        std::vector<int> on;
        for (std::size_t i = 0; i < Dots->GetToggleList().size(); ++i)
            if (Dots->GetToggleList()[i]->IsOn()) on.push_back(static_cast<int>(i));
        return on;
    }
    BasePageView_Horizontal* View = nullptr;
    BasePageView_Pagination* Dots = nullptr;
    std::vector<std::pair<int, bool>> Reports;
};

TEST_F(PageViewTest, PagesAreMadeInOrderWithTheirDataAndRestingPlaces) {
    Make(5);
    ASSERT_EQ(View->PageCount(), 5);
    for (int i = 0; i < 5; ++i) {
        auto* page = static_cast<NumberPage*>(View->Cells()[static_cast<std::size_t>(i)].Get());
        EXPECT_EQ(page->Index, i);
        // A cast of a null pointer gives null, so the last page, created without data, passes
        // through the same line.
        auto* caption = dynamic_cast<Caption*>(page->Param.get());
        if (i < 4) {
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->N, i * 10);
        } else {
            EXPECT_EQ(caption, nullptr);  // fewer data than pages: the rest get none
        }
    }
    EXPECT_EQ(Dots->GetToggleList().size(), 5u);
    EXPECT_EQ(DotsOn(), std::vector<int>{0});
    View->RefreshCells();
    // A count of exactly 1 also shows that creating the cells did not refresh them.
    EXPECT_EQ(static_cast<NumberPage*>(View->Cells()[3].Get())->Refreshed, 1);
}

TEST_F(PageViewTest, TheVisiblePageFollowsTheContentAndRestsOnlyOnAPage) {
    Make(4);
    struct Case {
        float X;
        int Page;
        bool Moving;
    };
    // The page is the last one whose resting place has been reached, not the nearest: -1498 is
    // 2.996 pages along and still page 2, and -750 is page 1. Half a unit off counts as at rest
    // (-999.5 is page 2), two units off does not. Beyond either end the index is held: 300 gives
    // page 0 and -1800 gives page 3, both at rest. Each expected pair differs from the one before
    // it, so every case is a change to report.
    for (const Case c :
         {Case{-1000, 2, false}, Case{-750, 1, true}, Case{-999.5f, 2, false}, Case{-1010, 2, true},
          Case{300, 0, false}, Case{-1800, 3, false}, Case{-1498, 2, true}, Case{-1500, 3, false}}) {
        SCOPED_TRACE(c.X);
        Reports.clear();
        MoveTo(c.X);
        Frames(1);
        EXPECT_EQ(View->VisibleIndex(), c.Page);
        EXPECT_EQ(View->IsMove(), c.Moving);
        ASSERT_FALSE(Reports.empty());
        EXPECT_EQ(Reports.back(), std::make_pair(c.Page, c.Moving));
    }
}

TEST_F(PageViewTest, GoingToAPageMovesTheBulletsAndCallsBackAtRest) {
    Make(4, 1);
    // The start page is in place straight after Make, with no frame run and no travel from page 0.
    EXPECT_FLOAT_EQ(View->ScrollRect()->Content->AnchoredPosition.X, -500);
    std::vector<int> before, after;
    View->SetBeforePageChangeAction([&](int p) { before.push_back(p); });
    View->SetAfterPageChangeAction([&](int p) { after.push_back(p); });
    Reports.clear();
    int done = 0;
    // After two frames the content is still on its way, yet the bullet of page 3 is already lit:
    // bullets follow the target, while the done callback waits for rest.
    View->GoToScreen(3, [&] { ++done; });
    Frames(2);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(View->IsMove());
    EXPECT_EQ(DotsOn(), std::vector<int>{3});
    Frames(90);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(before, std::vector<int>{3});
    EXPECT_EQ(after, std::vector<int>{3});
    EXPECT_EQ(View->VisibleIndex(), 3);
    EXPECT_FALSE(View->IsMove());
    // The moving report comes once at the start and the rest once at the end; the pages passed
    // are reported on the way.
    ASSERT_GE(Reports.size(), 3u);
    EXPECT_EQ(Reports.front(), std::make_pair(1, true));
    EXPECT_EQ(Reports.back(), std::make_pair(3, false));
}

TEST_F(PageViewTest, ClearDestroysThePagesAndDropsTheSelectionListeners) {
    Make(4);
    int after = 0;
    View->SetAfterPageChangeAction([&](int) { ++after; });
    // The handles are copied first because Clear empties the view's own list; the frame after it
    // lets the destruction take effect, and then the copies test false.
    std::vector<dv::Handle<BasePageViewCell>> pages = View->Cells();
    View->Clear();
    EXPECT_EQ(View->PageCount(), 0);
    Frames(1);
    for (auto& page : pages) EXPECT_FALSE(page);
    // Pages can be made again after Clear without another Initialize. Reaching page 1 proves that
    // a page change did happen, so the silent counter means the listener is gone.
    View->CreateCells(2);
    View->GoToScreen(1);
    Frames(90);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(View->VisibleIndex(), 1);
}

TEST_F(PageViewTest, WithoutAContainerTheErrorIsLoggedAndPagesAreStillMade) {
    // Dropped before Initialize, so both calls below run without a container. The logged text says
    // that no cell container was assigned.
    View->_cellContainer.Reset();
    View->Initialize({}, 0);
    View->CreateCells(3);
    EXPECT_EQ(View->PageCount(), 3);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "[BasePageView] Cell Container가 지정되지 않았습니다."));
}

}  // namespace
}  // namespace deepvein
