/*
 * Checks the easing function as plain arithmetic, with no engine or clock. Tables of curve,
 * progress and expected value pin single points, while loops check rules that hold across curves:
 * fixed ends, clamped progress and the mirror relation between in and out forms. Curves appear in
 * failure traces as their enum number.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace dv {
namespace {

// Kept by hand: a curve added to the enum is checked at its ends only once it is listed here too.
constexpr EEase ALL[] = {
    EEase::Linear,      EEase::InSine,    EEase::OutSine,    EEase::InOutSine,  EEase::InQuad,
    EEase::OutQuad,     EEase::InOutQuad, EEase::InCubic,    EEase::OutCubic,   EEase::InOutCubic,
    EEase::InQuart,     EEase::OutQuart,  EEase::InOutQuart, EEase::InQuint,    EEase::OutQuint,
    EEase::InOutQuint,  EEase::InExpo,    EEase::OutExpo,    EEase::InOutExpo,  EEase::InCirc,
    EEase::OutCirc,     EEase::InOutCirc, EEase::InElastic,  EEase::OutElastic, EEase::InOutElastic,
    EEase::InBack,      EEase::OutBack,   EEase::InOutBack,  EEase::InBounce,   EEase::OutBounce,
    EEase::InOutBounce,
};

// The tolerance is tight enough to matter. The usual in-expo formula 2^(10t - 10) gives about
// 0.00098 at progress 0, which fails a limit of 0.0001, so such a curve needs its ends handled
// apart.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (EEase ease : ALL) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-4);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-4);
        // Progress outside 0..1 is held at the ends.
        EXPECT_NEAR(Evaluate(ease, -0.5f), 0, 1e-4);
        EXPECT_NEAR(Evaluate(ease, 1.5f), 1, 1e-4);
    }
}

// The values follow from the common formulas. In-out-quad at 0.25 is 2 * 0.25² = 0.125, and at
// 0.75 it is 1 - 2 * 0.25² = 0.875, so both halves are covered. Out-elastic at 0.5 is 1 + 2^-5 *
// 0.5 = 1.015625, above its end value.
TEST(EaseTest, KnownPointsOfTheCurves) {
    struct Case {
        EEase Ease;
        float T;
        float Expected;
    };
    const Case cases[] = {
        {EEase::Linear, 0.3f, 0.3f},           {EEase::InQuad, 0.5f, 0.25f},
        {EEase::OutQuad, 0.5f, 0.75f},         {EEase::InOutQuad, 0.25f, 0.125f},
        {EEase::InOutQuad, 0.75f, 0.875f},     {EEase::InCubic, 0.5f, 0.125f},
        {EEase::InExpo, 0.5f, 0.03125f},       {EEase::OutExpo, 0.5f, 0.96875f},
        {EEase::InSine, 0.5f, 0.29289f},       {EEase::OutBounce, 1 / 2.75f, 1.f},
        {EEase::InBounce, 1 - 1 / 2.75f, 0.f}, {EEase::InOutSine, 0.5f, 0.5f},
        {EEase::InOutBack, 0.5f, 0.5f},        {EEase::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Ease));
        SCOPED_TRACE(c.T);
        EXPECT_NEAR(Evaluate(c.Ease, c.T), c.Expected, 1e-4);
    }
}

// With overshoot s, the common in-back form is t² * ((s + 1) * t - s). For s = 0 it shrinks to t³,
// hence 0.125 at one half.
TEST(EaseTest, BackCurvesOvershootByTheirSetting) {
    // In-back first pulls below zero, out-back passes one before settling.
    float lowest = 1, highest = 0;
    // Steps of 0.01 may miss the exact extreme, which the tolerance of 0.01 below allows for.
    for (int i = 0; i <= 100; ++i) {
        lowest = std::min(lowest, Evaluate(EEase::InBack, static_cast<float>(i) / 100));
        highest = std::max(highest, Evaluate(EEase::OutBack, static_cast<float>(i) / 100));
    }
    EXPECT_NEAR(lowest, -0.1, 0.01);  // the classic 10 % with the default overshoot
    EXPECT_NEAR(highest, 1.1, 0.01);
    // Without overshoot the back curve is a plain cube.
    EXPECT_NEAR(Evaluate(EEase::InBack, 0.5f, 0), 0.125f, 1e-5);
    // A larger overshoot pulls further back.
    EXPECT_LT(Evaluate(EEase::InBack, 0.3f, 4), Evaluate(EEase::InBack, 0.3f));
}

// Each bounce of the out-bounce curve lands on 1 at its edges and tops out at its middle;
// every segment is checked on its own, and the in and in-out forms through them.
TEST(EaseTest, BounceSegmentsLandAndPeakWhereTheyShould) {
    // Dividing by this puts the segment edges at 1, 2 and 2.5 over d, so the cases can name a
    // point by its numerator. At 1.25 / d the curve is 0.25² + 0.75 = 0.8125.
    constexpr float d = 2.75f;
    struct Case {
        EEase Ease;
        float T;
        float Expected;
    };
    const Case cases[] = {
        {EEase::OutBounce, 0.5f / d, 0.25f},
        {EEase::OutBounce, 1.5f / d, 0.75f},
        {EEase::OutBounce, 1.25f / d, 0.8125f},
        {EEase::OutBounce, 2 / d, 1.f},
        {EEase::OutBounce, 2.25f / d, 0.9375f},
        {EEase::OutBounce, 2.125f / d, 0.953125f},
        {EEase::OutBounce, 2.5f / d, 1.f},
        {EEase::OutBounce, 2.625f / d, 0.984375f},
        {EEase::OutBounce, 2.75f / d, 1.f},
        {EEase::InBounce, 1 - 1.5f / d, 0.25f},
        {EEase::InBounce, 1 - 2.25f / d, 0.0625f},
        {EEase::InOutBounce, 0.5f + 0.75f / d, 0.875f},
        {EEase::InOutBounce, 0.5f - 1.125f / d, 0.03125f},
    };
    // The other forms reduce to out-bounce. In-out at 0.5 + 0.75 / d reads it at 1.5 / d, where it
    // is 0.75, and gives (1 + 0.75) / 2 = 0.875.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Ease));
        SCOPED_TRACE(c.T);
        EXPECT_NEAR(Evaluate(c.Ease, c.T), c.Expected, 1e-4);
    }
}

TEST(EaseTest, InCurvesMirrorOutCurves) {
    const EEase pairs[][2] = {{EEase::InQuad, EEase::OutQuad},      {EEase::InCubic, EEase::OutCubic},
                              {EEase::InExpo, EEase::OutExpo},      {EEase::InBounce, EEase::OutBounce},
                              {EEase::InCirc, EEase::OutCirc},      {EEase::InSine, EEase::OutSine},
                              {EEase::InElastic, EEase::OutElastic}};
    for (auto& pair : pairs)
        for (float t : {0.1f, 0.35f, 0.8f}) {
            SCOPED_TRACE(static_cast<int>(pair[0]));
            // An in curve is its out curve turned by half a circle about the middle: in-quad at
            // 0.1 is 0.01, and out-quad at 0.9 is 0.99.
            EXPECT_NEAR(Evaluate(pair[0], t), 1 - Evaluate(pair[1], 1 - t), 1e-4);
        }
}

}  // namespace
}  // namespace dv
