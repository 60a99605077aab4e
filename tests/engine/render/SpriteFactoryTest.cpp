// Pictures painted in code: coverage of shapes, outlines, pixel drawings.
#include "engine/render/SpriteFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace dv::test {
namespace {

TEST(SpriteFactoryTest, ShapesCoverTheirInsideAndLeaveTheOutsideClear) {
    auto t = SpriteFactory::NewTexture(40, 40);
    // The box holds a circle of radius 20 about (20, 20). The centre of pixel (1, 1) is about 26
    // away, well outside.
    SpriteFactory::FillEllipse(*t, {0, 0, 40, 40}, Color::FromBytes(255, 0, 0));
    EXPECT_FLOAT_EQ(t->GetPixel(20, 20).A, 1);
    EXPECT_FLOAT_EQ(t->GetPixel(20, 20).R, 1);
    EXPECT_FLOAT_EQ(t->GetPixel(1, 1).A, 0);  // corner of the box, outside the circle
    // The rim is soft: some pixels along it are neither empty nor full.
    int partial = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) partial += t->GetPixel(x, y).A > 0.05f && t->GetPixel(x, y).A < 0.95f;
    EXPECT_GT(partial, 40);

    auto r = SpriteFactory::NewTexture(40, 20);
    // Only the corners are cut. The centre of pixel (0, 0) lies about 10.6 from the corner's
    // centre (8, 8), beyond the radius of 8, while the other two pixels touch straight edges and
    // stay full.
    SpriteFactory::FillRoundedRect(*r, {0, 0, 40, 20}, 8, Color::White());
    EXPECT_FLOAT_EQ(r->GetPixel(0, 0).A, 0);
    EXPECT_FLOAT_EQ(r->GetPixel(20, 0).A, 1);
    EXPECT_FLOAT_EQ(r->GetPixel(0, 10).A, 1);

    auto p = SpriteFactory::NewTexture(20, 20);
    SpriteFactory::FillPolygon(*p, {{0, 0}, {20, 0}, {0, 20}}, Color::White());  // the upper-left half
    EXPECT_FLOAT_EQ(p->GetPixel(2, 2).A, 1);
    EXPECT_FLOAT_EQ(p->GetPixel(17, 17).A, 0);
}

// The share of 4x4 sample points inside the polygon, each tested on its own by the even-odd rule: what
// a polygon's pixels must take, found the slow way.
float SampledCoverage(const std::vector<Vector2>& inPoints, int inX, int inY) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            // Samples sit at the middles of quarter-pixel cells, at offsets 0.125, 0.375, 0.625
            // and 0.875. For inX 3 and sx 1, px is 3.375.
            const float px = static_cast<float>(inX) + 0.5f - 0.5f + (static_cast<float>(sx) + 0.5f) / 4;
            const float py = static_cast<float>(inY) + 0.5f - 0.5f + (static_cast<float>(sy) + 0.5f) / 4;
            bool inside = false;
            // j trails i by one and starts at the last point, so the closing edge is tested too.
            for (std::size_t i = 0, j = inPoints.size() - 1; i < inPoints.size(); j = i++) {
                const Vector2 a = inPoints[i], b = inPoints[j];
                // An edge counts when its ends lie on different sides of the sample's row and it
                // crosses to the right of the sample. Horizontal edges fail the first test, so the
                // division never meets zero. For the triangle (0,0), (20,0), (0,20) and the sample
                // (3.375, 0.125), the slanted edge crosses at 19.875 and the left one at 0, so one
                // toggle leaves it inside.
                if ((a.Y > py) != (b.Y > py) && px < (b.X - a.X) * (py - a.Y) / (b.Y - a.Y) + a.X)
                    inside = !inside;
            }
            hits += inside;
        }
    return static_cast<float>(hits) / 16.f;
}

TEST(SpriteFactoryTest, PolygonPixelsTakeTheShareOfTheirSamplesInside) {
    struct Case {
        const char* Name;
        std::vector<Vector2> Points;
    };
    // In the last case the edges at 2.125 and 9.625 fall exactly on sample rows. The strict
    // comparison takes the row on the upper edge as inside and the row on the lower edge as
    // outside, so pixel row 2 is full and row 9 is half covered.
    const Case cases[] = {
        {"triangle on whole pixels", {{0, 0}, {20, 0}, {0, 20}}},
        {"thin sliver at fractions", {{1.3f, 2.7f}, {18.9f, 3.1f}, {2.2f, 4.05f}}},
        {"concave arrow", {{2, 10}, {10, 2}, {18, 10}, {13, 10}, {13, 18}, {7, 18}, {7, 10}}},
        // Crossing edges: the middle of a pentagram is outside by the even-odd rule.
        {"self-crossing star", {{10, 1}, {15.9f, 18.1f}, {1.2f, 7.4f}, {18.8f, 7.4f}, {4.1f, 18.1f}}},
        {"half outside the picture", {{-6.5f, -3}, {14.25f, 5.5f}, {30, 25}, {3, 22.75f}}},
        {"horizontal edges on sample rows", {{2, 2.125f}, {17, 2.125f}, {17, 9.625f}, {2, 9.625f}}},
    };
    for (const Case& c : cases) {
        auto t = SpriteFactory::NewTexture(20, 20);
        SpriteFactory::FillPolygon(*t, c.Points, Color::White());
        int covered = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const float share = SampledCoverage(c.Points, x, y);
                // The expected share goes through the same blend into a one-pixel texture, so both
                // sides are stored alike and can be compared exactly.
                auto want = SpriteFactory::NewTexture(1, 1);
                if (share > 0) want->BlendPixel(0, 0, {1, 1, 1, share});
                ASSERT_EQ(t->GetPixel(x, y), want->GetPixel(0, 0)) << c.Name << " at " << x << "," << y;
                covered += share > 0;
            }
        // Keeps a case from passing merely because both pictures are blank.
        EXPECT_GT(covered, 10) << c.Name;
    }
    // A polygon wholly outside the picture and one of only two points, which encloses no area,
    // must both paint nothing.
    auto none = SpriteFactory::NewTexture(4, 4);
    SpriteFactory::FillPolygon(*none, {{-9, -9}, {-2, -9}, {-2, -2}}, Color::White());
    SpriteFactory::FillPolygon(*none, {{1, 1}, {3, 3}}, Color::White());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_FLOAT_EQ(none->GetPixel(x, y).A, 0);
}

TEST(SpriteFactoryTest, HalfCoveredPixelsTakeHalfTheColour) {
    auto t = SpriteFactory::NewTexture(4, 4);
    // The rectangle spans x 0.5 to 2.5: half of column 0, all of column 1 and half of column 2.
    SpriteFactory::FillRect(*t, {0.5f, 0, 2, 4}, Color::White());
    EXPECT_NEAR(t->GetPixel(0, 0).A, 0.5f, 0.01f);
    EXPECT_NEAR(t->GetPixel(1, 0).A, 1.f, 0.01f);
    EXPECT_NEAR(t->GetPixel(2, 0).A, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(t->GetPixel(3, 0).A, 0);
}

TEST(SpriteFactoryTest, OutlineRingsOnlyTheSeeThroughPixels) {
    auto t = SpriteFactory::NewTexture(10, 10);
    // The square fills columns and rows 4 and 5, so (3, 4) and (4, 6) are one step away, while (3,
    // 3) is about 1.41 from (4, 4).
    SpriteFactory::FillRect(*t, {4, 4, 2, 2}, Color::FromBytes(0, 255, 0));
    SpriteFactory::Outline(*t, Color::Black(), 1);
    EXPECT_EQ(t->GetPixel(4, 4), Color::FromBytes(0, 255, 0));  // the picture itself keeps its colour
    EXPECT_EQ(t->GetPixel(3, 4), Color::Black());
    EXPECT_EQ(t->GetPixel(4, 6), Color::Black());
    EXPECT_FLOAT_EQ(t->GetPixel(3, 3).A, 0);  // diagonal is further than one pixel
    EXPECT_FLOAT_EQ(t->GetPixel(0, 0).A, 0);
}

TEST(SpriteFactoryTest, PixelArtAndSpecklesArePredictable) {
    auto t = SpriteFactory::NewTexture(8, 4);
    // At scale 2 each character paints a 2x2 block: 'b', third in the first row, covers x 4 to 5
    // and y 0 to 1, and 'a' in the second row covers x 2 to 3 and y 2 to 3.
    SpriteFactory::PixelArt(*t, 0, 0, {"a.b", "?a"}, {{'a', Color::White()}, {'b', Color::Black()}}, 2);
    EXPECT_EQ(t->GetPixel(1, 1), Color::White());
    EXPECT_FLOAT_EQ(t->GetPixel(2, 0).A, 0);  // '.' is not in the palette
    EXPECT_EQ(t->GetPixel(5, 1), Color::Black());
    EXPECT_EQ(t->GetPixel(2, 3), Color::White());
    EXPECT_FLOAT_EQ(t->GetPixel(0, 2).A, 0);  // neither is '?'

    auto a = SpriteFactory::NewTexture(32, 32), b = SpriteFactory::NewTexture(32, 32),
         c = SpriteFactory::NewTexture(32, 32);
    // The last argument decides the pattern: 7 twice gives identical bytes, 8 gives others.
    SpriteFactory::Speckle(*a, {0, 0, 32, 32}, Color::White(), 0.1f, 7);
    SpriteFactory::Speckle(*b, {0, 0, 32, 32}, Color::White(), 0.1f, 7);
    SpriteFactory::Speckle(*c, {0, 0, 32, 32}, Color::White(), 0.1f, 8);
    EXPECT_EQ(a->Bytes(), b->Bytes());
    EXPECT_NE(a->Bytes(), c->Bytes());
    int dots = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) dots += a->GetPixel(x, y).A > 0;
    EXPECT_GT(dots, 50);  // about a tenth of 1024, some falling on each other
    // A tenth of 1024 is 102.4, and dots that fall on each other can only lower the count.
    EXPECT_LE(dots, 103);
}

TEST(SpriteFactoryTest, BlendingOverClearKeepsTheTopColour) {
    Texture t(1, 1);
    // The clear pixel beneath adds no colour, so red stays at 1 and only the alpha is 0.5.
    t.BlendPixel(0, 0, {1, 0, 0, 0.5f});
    const Color once = t.GetPixel(0, 0);
    EXPECT_NEAR(once.R, 1, 0.01);
    EXPECT_NEAR(once.A, 0.5, 0.01);
    // The new alpha is 0.5 + 0.5 * 0.5 = 0.75. Colours are weighted by their part of it: blue 0.5
    // / 0.75 = 2/3, red 0.25 / 0.75 = 1/3.
    t.BlendPixel(0, 0, {0, 0, 1, 0.5f});
    const Color twice = t.GetPixel(0, 0);
    EXPECT_NEAR(twice.A, 0.75, 0.01);
    EXPECT_NEAR(twice.B, 2.f / 3.f, 0.01);
    EXPECT_NEAR(twice.R, 1.f / 3.f, 0.01);
}

}  // namespace
}  // namespace dv::test
