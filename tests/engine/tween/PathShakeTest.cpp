/*
 * Moves objects along sampled paths and shakes them, then compares positions after a set number of
 * frames. Path sampling is also checked on its own, without a tween. Frames last 0.05 s, so one
 * second of tween is 20 frames; the tests run a few frames more before they look at the end state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

class PathShakeTest : public test::EngineTest {
protected:
    PathShakeTest() : EngineTest(0.05) {}
};

TEST_F(PathShakeTest, CatmullRomSamplesTenPointsPerSegmentThroughEveryPoint) {
    const std::vector<Vector3> points{{0, 0, 0}, {10, 10, 0}, {20, 0, 5}, {30, 10, 0}};
    const auto samples = PathTween::Sample(points, EPathType::CatmullRom);
    ASSERT_EQ(samples.size(), 3u * PathTween::POINTS_PER_SEGMENT + 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Four points give three segments and one closing sample, so point i sits at i times the
        // segment size. The fixed index 15 below means the middle of the second segment only with
        // ten samples per segment.
        const Vector3 s = samples[i * PathTween::POINTS_PER_SEGMENT];
        EXPECT_NEAR(Vector3::Distance(s, points[i]), 0, 1e-4) << i;
    }
    // Between the points the curve bends: the middle of the first segment is not on the chord.
    const Vector3 mid = samples[PathTween::POINTS_PER_SEGMENT / 2];
    // The chord from (0, 0) to (10, 10) has equal X and Y, so a difference between them shows the
    // bend.
    EXPECT_GT(std::fabs(mid.X - mid.Y), 0.1f);
    // Depth is interpolated too.
    EXPECT_GT(samples[15].Z, 0.f);
    EXPECT_EQ(PathTween::Sample(points, EPathType::Linear).size(), points.size());
}

TEST_F(PathShakeTest, PathTweenStartsWhereTheObjectIsAndEndsOnTheLastPoint) {
    auto* o = SceneObject::Create("coin");
    o->SetPosition({-10, 0, 0});
    bool done = false;
    // No ease is set, and the path must run evenly: the out-quad default of a plain move would
    // already be at 15 of the 20 units after half the time. The way from the object to the first
    // given point counts as part of the length.
    auto t = Tweens::Path(o, {{0, 0, 0}, {0, 10, 0}}, 1.f, EPathType::Linear);
    t->OnComplete([&] { done = true; });
    Frames(10);  // half the time at even speed: half of the 20 units
    EXPECT_NEAR(o->Position().X, 0, 1e-3);
    EXPECT_NEAR(o->Position().Y, 0, 1e-3);
    Frames(5);
    EXPECT_NEAR(o->Position().Y, 5, 1e-3);
    Frames(6);
    EXPECT_TRUE(done);
    EXPECT_EQ(o->Position(), (Vector3{0, 10, 0}));
    ASSERT_FALSE(t->Samples().empty());
    EXPECT_EQ(t->Samples().front(), (Vector3{-10, 0, 0}));
}

TEST_F(PathShakeTest, LocalPathMovesInTheParentsSpace) {
    auto* parent = SceneObject::Create("counter");
    parent->SetPosition({100, 100, 0});
    auto* coin = SceneObject::Create("coin", parent);
    Tweens::LocalPath(coin, {{5, 5, 0}, {10, 0, 0}}, 0.5f);
    Frames(12);
    EXPECT_NEAR(coin->Position().X, 110, 1e-3);
    EXPECT_NEAR(coin->Position().Y, 100, 1e-3);
}

TEST_F(PathShakeTest, ShakeStaysWithinItsStrengthFadesAndReturnsHome) {
    auto* o = SceneObject::Create("rock");
    o->SetLocalPosition({50, 50, 1});
    const Vector3 strength{4, 2, 0};
    Tweens::ShakePosition(o, 1.f, strength, 10, 90, true)->SetEase(EEase::Linear);
    float earlyMax = 0, lateMax = 0;
    bool moved = false;
    // Nineteen frames are 0.95 s, so the shake is still running at each look. The first six and
    // last five frames are compared to show the fade.
    for (int i = 0; i < 19; ++i) {
        Frames(1);
        const Vector3 d = o->LocalPosition() - Vector3{50, 50, 1};
        EXPECT_LE(std::fabs(d.X), strength.X + 1e-4);
        EXPECT_LE(std::fabs(d.Y), strength.Y + 1e-4);
        EXPECT_EQ(d.Z, 0);
        if (d.Length() > 0.5f) moved = true;
        if (i < 6) earlyMax = std::max(earlyMax, d.Length());
        if (i >= 14) lateMax = std::max(lateMax, d.Length());
    }
    EXPECT_TRUE(moved);
    EXPECT_LT(lateMax, earlyMax);
    Frames(3);
    // Compared exactly: the end must restore the stored position, not merely come near it.
    EXPECT_EQ(o->LocalPosition(), (Vector3{50, 50, 1}));
}

}  // namespace
}  // namespace dv
