// The gauge: what a fill and a text show for a value, and the two animated fills.
#include "game/ui/SimpleGauge.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UiTemplates.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

// Checks the gauge's fill width, its text and its two animated fills against a bar 200 wide.
// UpdateProgress, UpdateProgressWithPercent and UpdateHp set the gauge at once, while
// Co_GaugeAction and Co_GaugeDownAction are run as routines over frames. The fixture keeps direct
// pointers to the fill and the text, so a test reads what is shown and not only what the gauge
// reports. Frames run at 60 a second, which turns the waits below into frame counts.
class SimpleGaugeTest : public dv::test::EngineTest {
protected:
    SimpleGaugeTest() {
        auto* canvas = dv::SceneObject::Create("Canvas");
        canvas->AddComponent<dv::RectTransform>();
        canvas->AddComponent<dv::Canvas>();
        // A 208 x 28 trough whose fill is 200 x 20 inside it.
        Gauge = UiTemplates::MakeGauge(canvas, "Gauge", {0.5f, 0.5f}, {0, 0}, {208, 28},
                                       dv::Color::FromBytes(90, 200, 90), true);
        Fill = Gauge->_fillArea.Get();
        Text = Gauge->_txtContent.Get();
    }
    float FillWidth() const { return Fill->LocalRect().W; }
    float FillLeft() const { return Fill->LocalRect().X; }

    SimpleGauge* Gauge;
    dv::RectTransform* Fill;
    dv::Text* Text;
};

TEST_F(SimpleGaugeTest, MeasuresItsFillAndGrowsItFromTheLeftEdge) {
    EXPECT_FLOAT_EQ(Gauge->OriginalWidth(), 200);
    EXPECT_EQ(Text->Content, "") << "the text is cleared when created";
    const float left = FillLeft();
    // A quarter of 200 is 50. The left edge was read before the change, so growth from the centre
    // would show up as a shifted edge.
    Gauge->UpdateProgress(1, 4);
    EXPECT_FLOAT_EQ(FillWidth(), 50);
    EXPECT_FLOAT_EQ(FillLeft(), left) << "the left edge stays put";
    EXPECT_FLOAT_EQ(Fill->LocalRect().H, 20) << "the height is unchanged";
}

TEST_F(SimpleGaugeTest, ProgressFillsByTheClampedRatioAndShowsBothValues) {
    struct Case {
        float Current, Total, Ratio;
        const char* Text;
    };
    const Case cases[] = {
        {15, 10, 1, "15/10"}, {2.5f, 10, 0.25f, "2.5/10"}, {-3, 10, 0, "-3/10"}, {0.1f, 1, 0.1f, "0.1/1"}};
    for (const Case& c : cases) {
        Gauge->UpdateProgress(c.Current, c.Total);
        EXPECT_NEAR(Gauge->FillRatio(), c.Ratio, 1e-6) << c.Text;
        EXPECT_EQ(Text->Content, c.Text);
        EXPECT_EQ(Gauge->TotalValue, c.Total);
    }
}

TEST_F(SimpleGaugeTest, AWorkTimersSecondsShowToATenthAtMost) {
    struct Case {
        float Current, Total;
        const char* Text;
    };
    // Elapsed seconds summed from frame times never land on a round number.
    const Case cases[] = {{0.9666666f, 5, "1/5"}, {1.04f, 3, "1/3"},  {2.46f, 5, "2.5/5"},
                          {0.0166667f, 2, "0/2"}, {-0.02f, 1, "0/1"}, {299.96f, 300, "300/300"},
                          {12.34f, 60, "12.3/60"}};
    for (const Case& c : cases) {
        Gauge->UpdateProgress(c.Current, c.Total);
        EXPECT_EQ(Text->Content, c.Text) << c.Current << " of " << c.Total;
    }
    Gauge->UpdateProgressWithPercent(0.9666666f, 5);
    // 0.9666666 of 5 is 19.3 percent, shown as 19.
    EXPECT_EQ(Text->Content, "19/100%(1/5)");
}

TEST_F(SimpleGaugeTest, ATotalOfZeroOrLessChangesNothingButTheStoredTotal) {
    Gauge->UpdateProgress(3, 4);
    // A ratio cannot be formed from such a total, so the bar and text of 3/4 stay, but TotalValue
    // takes the new number. The last pass leaves -5, which the UpdateHp check below relies on.
    for (float total : {0.f, -5.f}) {
        Gauge->UpdateProgress(3, total);
        EXPECT_FLOAT_EQ(Gauge->FillRatio(), 0.75f);
        EXPECT_EQ(Text->Content, "3/4");
        EXPECT_EQ(Gauge->TotalValue, total);
    }
    Gauge->UpdateHp(1, 2);
    EXPECT_EQ(Gauge->TotalValue, -5) << "UpdateHp does not store its total";
    EXPECT_EQ(Text->Content, "1/2");
}

TEST_F(SimpleGaugeTest, PercentRoundsHalvesToEven) {
    struct Case {
        float Current, Total;
        const char* Text;
    };
    const Case cases[] = {
        {1, 8, "12/100%(1/8)"}, {3, 8, "38/100%(3/8)"}, {5, 4, "100/100%(5/4)"}, {1, 3, "33/100%(1/3)"}};
    for (const Case& c : cases) {
        Gauge->UpdateProgressWithPercent(c.Current, c.Total);
        EXPECT_EQ(Text->Content, c.Text);
    }
}

TEST_F(SimpleGaugeTest, CountingUpStepsATenthEveryFiftiethOfASecondThenRounds) {
    int called = 0;
    auto routine = Gauge->StartRoutine(Gauge->Co_GaugeAction(2, 3, 4, [&] { ++called; }));
    EXPECT_NEAR(Gauge->FillRatio(), 2.1f / 4, 1e-5) << "the first step shows at once";
    // A wait of 0.02 s ends on the second frame, at 0.033 s, and the next one on the fourth, so
    // three frames add just one step: 2.1 becomes 2.2.
    Frames(3);  // 0.05 s at 60 frames a second
    EXPECT_NEAR(Gauge->FillRatio(), 2.2f / 4, 1e-5);
    Frames(40);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Text->Content, "3/4") << "the count is rounded for the text";
    // Tenths summed in floats may fall just short of the target and take one step more.
    EXPECT_GE(Gauge->FillRatio(), 0.75f - 1e-5f);
    // The upper limit is one extra step: 3.1 of 4 is 0.775.
    EXPECT_LE(Gauge->FillRatio(), 0.775f + 1e-5f);
}

TEST_F(SimpleGaugeTest, CountingUpStopsWhenTheGaugeIsFull) {
    int called = 0;
    // The target of 50 lies far beyond the total of 10. Five steps take 9.5 to 10, where the count
    // ends and the callback still runs once.
    auto routine = Gauge->StartRoutine(Gauge->Co_GaugeAction(9.5f, 50, 10, [&] { ++called; }));
    Frames(30);
    EXPECT_FALSE(routine.IsRunning()) << "a full gauge drops the target";
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Text->Content, "10/10");
    EXPECT_FLOAT_EQ(Gauge->FillRatio(), 1);
}

TEST_F(SimpleGaugeTest, EmptyingTweensToZeroIn0_7sAndTheRoutineEndsAFrameLater) {
    int called = 0;
    Gauge->UpdateProgress(3, 4);
    // The bar jumps from 3/4 to 2/4 and then empties; the 99 does not affect the result. The
    // routine ends after a frame while the tween runs on, so the callback belongs to the tween's
    // end. After 21 frames (0.35 s) the bar is partly empty, and after 46 it is past the 0.7 s.
    auto routine = Gauge->StartRoutine(Gauge->Co_GaugeDownAction(2, 99, 4, [&] { ++called; }));
    EXPECT_FLOAT_EQ(Gauge->FillRatio(), 0.5f);
    Frames(1);
    EXPECT_FALSE(routine.IsRunning());
    Frames(20);
    EXPECT_GT(Gauge->FillRatio(), 0);
    EXPECT_LT(Gauge->FillRatio(), 0.5f);
    EXPECT_EQ(called, 0);
    Frames(25);
    EXPECT_FLOAT_EQ(Gauge->FillRatio(), 0);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Text->Content, "0/4");
}

TEST_F(SimpleGaugeTest, WithoutAFillNothingMoves) {
    auto* bare = dv::SceneObject::Create("Bare")->AddComponent<SimpleGauge>();
    bare->UpdateProgress(1, 2);
    EXPECT_EQ(bare->TotalValue, 2);
    int called = 0;
    auto up = bare->StartRoutine(bare->Co_GaugeAction(0, 1, 2, [&] { ++called; }));
    auto down = bare->StartRoutine(bare->Co_GaugeDownAction(1, 0, 2, [&] { ++called; }));
    // Both routines end without a frame passing. The total is still stored, but neither callback
    // runs, even after a full second.
    EXPECT_FALSE(up.IsRunning());
    EXPECT_FALSE(down.IsRunning());
    Frames(60);
    EXPECT_EQ(called, 0);
}

}  // namespace
}  // namespace deepvein
