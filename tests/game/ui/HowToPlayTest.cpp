// How to play: six pages from the page view, reached by the arrows and traced as they change.
#include "game/ui/HowToPlayPopup.h"

#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "tests/game/ui/PopupFixture.h"

namespace deepvein {
namespace {

class HowToPlayTest : public test::PopupTest {
protected:
    HowToPlayTest() {
        dv::Trace::SetSink([this](const nlohmann::ordered_json& inEvent) {
            if (inEvent["event"] == "page") Pages.push_back(inEvent["index"].get<int>());
        });
        HowToPlayPopup::Show();
        Frames(2);
        Help = Manager->GetPopup<HowToPlayPopup>();
    }
    ~HowToPlayTest() override { dv::Trace::SetSink(nullptr); }
    HowToPlayPopup* Help = nullptr;
    std::vector<int> Pages;
};

TEST_F(HowToPlayTest, SixPagesEachWithItsPictureTitleAndText) {
    ASSERT_NE(Help, nullptr);
    BasePageView_Horizontal* view = Help->_pageView.Get();
    ASSERT_EQ(view->PageCount(), HowToPlayPopup::PAGE_COUNT);
    for (int i = 0; i < view->PageCount(); ++i) {
        dv::SceneObject* page = view->Cells()[static_cast<std::size_t>(i)]->Owner();
        dv::SceneObject* picture = page->FindChild("Picture");
        ASSERT_NE(picture, nullptr);
        EXPECT_GE(picture->ChildCount(), 3u) << "page " << i << " is drawn from several pieces of art";
        const auto* title = page->FindChild("PageTitle")->GetComponent<dv::Text>();
        EXPECT_EQ(title->Content, "HELP_" + std::to_string(i + 1) + "_T");  // the fixture's table has no rows
    }
    EXPECT_EQ(Help->_pageView->_pagination->GetToggleList().size(), 6u);
}

TEST_F(HowToPlayTest, TheArrowsTurnOnePageAndStopAtTheEnds) {
    ASSERT_NE(Help, nullptr);
    Help->_btnPrev->OnClick.Raise();  // already at the first
    Frames(40);
    EXPECT_EQ(Help->VisiblePage(), 0);
    for (int i = 0; i < 7; ++i) {
        Help->_btnNext->OnClick.Raise();
        Frames(40);
    }
    EXPECT_EQ(Help->VisiblePage(), 5);
    EXPECT_EQ(Help->_pageView->VisibleIndex(), 5);
    Help->GoToPage(2);
    Frames(40);
    EXPECT_EQ(Pages, (std::vector<int>{1, 2, 3, 4, 5, 2}));
    Help->_btnClose->OnClick.Raise();
    Frames(30);
    EXPECT_EQ(Manager->GetPopup<HowToPlayPopup>(), nullptr);
}

}  // namespace
}  // namespace deepvein
