// Swiping through pages: a short drag springs back, a long one or a quick flick
// turns one page, the ends hold, and each turn is announced once.
#include "engine/ui/PageSnapScroll.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace dv::test {
namespace {

class PageSnapScrollTest : public UiTest {
protected:
    PageSnapScrollTest() {
        Canvas* canvas = MakeCanvas("Canvas");
        Image* view = MakeImage(canvas->Owner(), "Pages", {20, 100}, {500, 700});
        view->Owner()->AddComponent<RectMask>();
        auto* content = SceneObject::Create("Content", view->Owner());
        Content = content->AddComponent<RectTransform>();
        Scroll = view->Owner()->AddComponent<PageSnapScroll>();
        Scroll->Content = Content;
        for (int i = 0; i < 4; ++i) {
            auto* page = SceneObject::Create("Page" + std::to_string(i), content);
            Scroll->AddPage(page->AddComponent<RectTransform>());
            page->AddComponent<Image>();
        }
        Scroll->OnPageChanged.Add([this](int p) { Changed.push_back(p); });
        Scroll->OnSelectionEnd.Add([this](int p) { Rested.push_back(p); });
    }
    /// A drag of inSteps moves of inStep pixels each, one frame apart, then the release.
    void Swipe(float inFromX, float inStep, int inSteps) {
        Vector2 at{inFromX, 400};
        Input.PushMouseButton(0, true, at);
        Frames(1);
        for (int i = 0; i < inSteps; ++i) {
            at.X += inStep;
            Input.PushMouseMove(at);
            Frames(1);
        }
        // Held still a moment first, so only a release in motion counts as a flick.
        Input.PushMouseButton(0, false, at);
        Frames(1);
    }
    void Settle() { Frames(90); }

    PageSnapScroll* Scroll = nullptr;
    RectTransform* Content = nullptr;
    std::vector<int> Changed, Rested;
};

TEST_F(PageSnapScrollTest, PagesLieSideBySideOneViewWideEach) {
    EXPECT_EQ(Scroll->PageCount(), 4);
    EXPECT_FLOAT_EQ(Scroll->PageWidth(), 500);
    EXPECT_FLOAT_EQ(Content->SizeDelta.X, 2000);
    EXPECT_FLOAT_EQ(Scroll->PagePosition(2), -1000);
    EXPECT_FLOAT_EQ(Content->Owner()->GetChild(2)->GetComponent<RectTransform>()->AnchoredPosition.X, 1000);
}

TEST_F(PageSnapScrollTest, ASwipeSnapsToTheNearestPageOrTurnsOneOnAFlick) {
    struct Case {
        const char* What;
        float Step;
        int Steps;
        bool Hold;  // stop a while before letting go
        int Page;
    };
    // Each case starts from page 1.
    for (const Case c :
         {Case{"a short slow drag springs back", -20, 8, true, 1},
          Case{"past half way slowly", -30, 10, true, 2}, Case{"a short quick flick", -40, 3, false, 2},
          Case{"a quick flick back", 40, 3, false, 0},
          Case{"a long drag back past half way", 35, 10, true, 0}}) {
        SCOPED_TRACE(c.What);
        Scroll->GoToPage(1);
        Settle();
        Changed.clear();
        Rested.clear();
        Vector2 at{270, 400};
        Input.PushMouseButton(0, true, at);
        Frames(1);
        for (int i = 0; i < c.Steps; ++i) {
            at.X += c.Step;
            Input.PushMouseMove(at);
            Frames(1);
        }
        if (c.Hold) Frames(20);
        EXPECT_TRUE(Scroll->IsMoving());
        Input.PushMouseButton(0, false, at);
        Frames(1);
        EXPECT_EQ(Scroll->CurrentPage(), c.Page);  // decided at the release
        Settle();
        EXPECT_FALSE(Scroll->IsMoving());
        EXPECT_FLOAT_EQ(Content->AnchoredPosition.X, -500.f * static_cast<float>(c.Page));
        EXPECT_EQ(Changed, c.Page == 1 ? std::vector<int>{} : std::vector<int>{c.Page});
        EXPECT_EQ(Rested, std::vector<int>{c.Page});
    }
}

TEST_F(PageSnapScrollTest, TheEndsHoldAndSwipingCanBeTurnedOff) {
    Swipe(270, 40, 4);  // a flick right from the first page
    Settle();
    EXPECT_EQ(Scroll->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(Content->AnchoredPosition.X, 0);
    EXPECT_TRUE(Changed.empty());
    Scroll->GoToPage(9);
    Settle();
    EXPECT_EQ(Scroll->CurrentPage(), 3);
    Swipe(270, -40, 4);
    Settle();
    EXPECT_EQ(Scroll->CurrentPage(), 3);
    EXPECT_FLOAT_EQ(Content->AnchoredPosition.X, -1500);
    Scroll->Paging = false;
    Swipe(270, 40, 10);
    Settle();
    EXPECT_FLOAT_EQ(Content->AnchoredPosition.X, -1500);
    EXPECT_EQ(Changed, std::vector<int>{3});
}

}  // namespace
}  // namespace dv::test
