#include "engine/render/SpriteFactory.h"

#include <algorithm>
#include <cmath>

namespace dv {
namespace {
Color WithAlpha(Color inColor, float inCoverage) {
    return {inColor.R, inColor.G, inColor.B, inColor.A * inCoverage};
}

// Runs a coverage function over the pixels of an area (clipped to the image).
template <class F>
void Cover(Texture& ioImage, Rect inArea, Color inColor, F&& inCoverage) {
    const int x0 = std::max(0, static_cast<int>(std::floor(inArea.X)));
    const int y0 = std::max(0, static_cast<int>(std::floor(inArea.Y)));
    const int x1 = std::min(ioImage.Width(), static_cast<int>(std::ceil(inArea.XMax())));
    const int y1 = std::min(ioImage.Height(), static_cast<int>(std::ceil(inArea.YMax())));
    // Runs of wholly covered pixels of an opaque colour are set at once: blending them one by one
    // would give the same bytes, slowly.
    const bool opaque = inColor.A >= 1;
    for (int y = y0; y < y1; ++y) {
        int run = x1;  // first pixel of the current run, x1 when there is none
        for (int x = x0; x < x1; ++x) {
            const float c = inCoverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (opaque && c >= 1) {
                run = std::min(run, x);
                continue;
            }
            if (run < x) ioImage.SetRow(y, run, x, inColor);
            run = x1;
            if (c > 0) ioImage.BlendPixel(x, y, WithAlpha(inColor, std::min(1.f, c)));
        }
        if (run < x1) ioImage.SetRow(y, run, x1, inColor);
    }
}

std::uint32_t Hash(std::uint32_t inX) {
    inX ^= inX >> 16;
    inX *= 0x7feb352dU;
    inX ^= inX >> 15;
    inX *= 0x846ca68bU;
    inX ^= inX >> 16;
    return inX;
}

// Where the polygon's edges cross the line at height inY, in the order along it; a point of that
// line is inside when an odd number of crossings lie to its right (the even-odd rule).
void Crossings(const std::vector<Vector2>& inPoints, float inY, std::vector<float>& outX) {
    outX.clear();
    for (std::size_t i = 0, j = inPoints.size() - 1; i < inPoints.size(); j = i++) {
        const Vector2 a = inPoints[i], b = inPoints[j];
        if ((a.Y > inY) != (b.Y > inY)) outX.push_back((b.X - a.X) * (inY - a.Y) / (b.Y - a.Y) + a.X);
    }
    std::sort(outX.begin(), outX.end());
}
}  // namespace

std::shared_ptr<Texture> SpriteFactory::NewTexture(int inWidth, int inHeight, std::string inName) {
    return std::make_shared<Texture>(inWidth, inHeight, std::move(inName));
}

std::shared_ptr<Sprite> SpriteFactory::MakeSprite(std::shared_ptr<const Texture> inImage,
                                                  float inPixelsPerUnit, Vector2 inPivot) {
    return Sprite::FromTexture(std::move(inImage), inPixelsPerUnit, inPivot);
}

void SpriteFactory::FillRect(Texture& ioImage, Rect inArea, Color inColor) {
    Cover(ioImage, inArea, inColor, [&](float x, float y) {
        // Pixels the area only partly covers get that share of the colour.
        return std::clamp(std::min(x + 0.5f, inArea.XMax()) - std::max(x - 0.5f, inArea.X), 0.f, 1.f) *
               std::clamp(std::min(y + 0.5f, inArea.YMax()) - std::max(y - 0.5f, inArea.Y), 0.f, 1.f);
    });
}

void SpriteFactory::FillRoundedRect(Texture& ioImage, Rect inArea, float inRadius, Color inColor) {
    const float r = std::clamp(inRadius, 0.f, std::min(inArea.W, inArea.H) / 2);
    const Vector2 c = inArea.Center();
    const float hx = inArea.W / 2 - r, hy = inArea.H / 2 - r;
    Cover(ioImage, inArea, inColor, [&](float x, float y) {
        // Signed distance to a rounded box; half a pixel of ramp gives the soft edge.
        const float qx = std::fabs(x - c.X) - hx, qy = std::fabs(y - c.Y) - hy;
        const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
        const float d = outside + std::min(std::max(qx, qy), 0.f) - r;
        return std::clamp(0.5f - d, 0.f, 1.f);
    });
}

void SpriteFactory::FillEllipse(Texture& ioImage, Rect inArea, Color inColor) {
    const Vector2 c = inArea.Center();
    const float rx = inArea.W / 2, ry = inArea.H / 2;
    if (rx <= 0 || ry <= 0) return;
    Cover(ioImage, inArea, inColor, [&](float x, float y) {
        const float nx = (x - c.X) / rx, ny = (y - c.Y) / ry;
        const float n = std::sqrt(nx * nx + ny * ny);
        // Distance in pixels, roughly, along the smaller radius.
        const float d = (n - 1) * std::min(rx, ry);
        return std::clamp(0.5f - d, 0.f, 1.f);
    });
}

void SpriteFactory::FillPolygon(Texture& ioImage, const std::vector<Vector2>& inPoints, Color inColor) {
    if (inPoints.size() < 3) return;
    float minX = inPoints[0].X, maxX = minX, minY = inPoints[0].Y, maxY = minY;
    for (Vector2 p : inPoints) {
        minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
    }
    // The same 4x4 samples a pixel as a point-in-polygon test per sample would take, found a line of
    // samples at a time from the edges' crossings: the art is painted at every start.
    const Rect area{minX, minY, maxX - minX, maxY - minY};
    const int x0 = std::max(0, static_cast<int>(std::floor(area.X)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.Y)));
    const int x1 = std::min(ioImage.Width(), static_cast<int>(std::ceil(area.XMax())));
    const int y1 = std::min(ioImage.Height(), static_cast<int>(std::ceil(area.YMax())));
    if (x0 >= x1) return;
    std::vector<float> crossings;
    std::vector<int> hits(static_cast<std::size_t>(x1 - x0));
    // Sample n of a row (n = 4 * pixel + column) sits at (n + 0.5) / 4, exactly in float for any picture
    // size; a sample is inside when an odd number of crossings lie to its right. The samples between
    // two crossings are counted at once: the first at or right of crossing c is ceil(4c - 0.5), exact in
    // double.
    const long long first = 4LL * x0, last = 4LL * x1;
    auto sampleAtOrRightOf = [&](float inX) {
        const double n = std::ceil(4.0 * static_cast<double>(inX) - 0.5);
        return static_cast<long long>(std::clamp(n, static_cast<double>(first), static_cast<double>(last)));
    };
    auto add = [&](long long inFrom, long long inTo) {  // samples [inFrom, inTo), both within the row
        for (long long n = inFrom; n < inTo;) {
            const long long pixelEnd = std::min(inTo, (n / 4 + 1) * 4);
            hits[static_cast<std::size_t>(n / 4 - x0)] += static_cast<int>(pixelEnd - n);
            n = pixelEnd;
        }
    };
    for (int y = y0; y < y1; ++y) {
        std::fill(hits.begin(), hits.end(), 0);
        const float centreY = static_cast<float>(y) + 0.5f;
        for (int sy = 0; sy < 4; ++sy) {
            Crossings(inPoints, centreY - 0.5f + (static_cast<float>(sy) + 0.5f) / 4, crossings);
            const std::size_t count = crossings.size();
            // Between crossings k-1 and k a sample has count - k crossings to its right.
            for (std::size_t k = 0; k <= count; ++k) {
                if ((count - k) % 2 == 0) continue;
                const long long from = k == 0 ? first : sampleAtOrRightOf(crossings[k - 1]);
                const long long to = k == count ? last : sampleAtOrRightOf(crossings[k]);
                if (from < to) add(from, to);
            }
        }
        const bool opaque = inColor.A >= 1;
        int run = x1;  // wholly covered pixels of an opaque colour are set at once
        for (int x = x0; x < x1; ++x) {
            const int h = hits[static_cast<std::size_t>(x - x0)];
            if (opaque && h >= 16) {
                run = std::min(run, x);
                continue;
            }
            if (run < x) ioImage.SetRow(y, run, x, inColor);
            run = x1;
            if (h > 0)
                ioImage.BlendPixel(x, y, WithAlpha(inColor, std::min(1.f, static_cast<float>(h) / 16.f)));
        }
        if (run < x1) ioImage.SetRow(y, run, x1, inColor);
    }
}

void SpriteFactory::VerticalGradient(Texture& ioImage, Rect inArea, Color inTop, Color inBottom) {
    const int y0 = std::max(0, static_cast<int>(inArea.Y));
    const int y1 = std::min(ioImage.Height(), static_cast<int>(inArea.YMax()));
    for (int y = y0; y < y1; ++y) {
        const float t = inArea.H <= 1 ? 0.f : (static_cast<float>(y) - inArea.Y) / (inArea.H - 1);
        const Color c{Mathf::Lerp(inTop.R, inBottom.R, t), Mathf::Lerp(inTop.G, inBottom.G, t),
                      Mathf::Lerp(inTop.B, inBottom.B, t), Mathf::Lerp(inTop.A, inBottom.A, t)};
        FillRect(ioImage, {inArea.X, static_cast<float>(y), inArea.W, 1}, c);
    }
}

void SpriteFactory::Outline(Texture& ioImage, Color inColor, int inWidth) {
    const int w = ioImage.Width(), h = ioImage.Height();
    std::vector<float> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    auto at = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) alpha[at(x, y)] = ioImage.GetPixel(x, y).A;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (alpha[at(x, y)] >= 0.5f) continue;
            float near = 0;
            for (int dy = -inWidth; dy <= inWidth && near < 1; ++dy)
                for (int dx = -inWidth; dx <= inWidth; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || dx * dx + dy * dy > inWidth * inWidth)
                        continue;
                    near = std::max(near, alpha[at(nx, ny)]);
                }
            if (near <= 0) continue;
            // Behind what is there: the ring shows only where the picture is see-through.
            const Color top = ioImage.GetPixel(x, y);
            ioImage.SetPixel(x, y, WithAlpha(inColor, near));
            ioImage.BlendPixel(x, y, top);
        }
}

void SpriteFactory::Speckle(Texture& ioImage, Rect inArea, Color inColor, float inDensity,
                            std::uint32_t inSeed, int inDotSize) {
    const int count =
        static_cast<int>(inArea.W * inArea.H * inDensity / static_cast<float>(inDotSize * inDotSize));
    for (int i = 0; i < count; ++i) {
        const std::uint32_t hx = Hash(inSeed * 2654435761U + static_cast<std::uint32_t>(i) * 2U);
        const std::uint32_t hy = Hash(inSeed * 2246822519U + static_cast<std::uint32_t>(i) * 2U + 1U);
        const float x = inArea.X + static_cast<float>(hx % 10000U) / 10000.f * inArea.W;
        const float y = inArea.Y + static_cast<float>(hy % 10000U) / 10000.f * inArea.H;
        FillRect(ioImage,
                 {std::floor(x), std::floor(y), static_cast<float>(inDotSize), static_cast<float>(inDotSize)},
                 inColor);
    }
}

void SpriteFactory::PixelArt(Texture& ioImage, int inX, int inY, const std::vector<std::string>& inRows,
                             const std::map<char, Color>& inPalette, int inCell) {
    for (std::size_t row = 0; row < inRows.size(); ++row)
        for (std::size_t col = 0; col < inRows[row].size(); ++col) {
            auto it = inPalette.find(inRows[row][col]);
            if (it == inPalette.end()) continue;
            FillRect(ioImage,
                     {static_cast<float>(inX + static_cast<int>(col) * inCell),
                      static_cast<float>(inY + static_cast<int>(row) * inCell), static_cast<float>(inCell),
                      static_cast<float>(inCell)},
                     it->second);
        }
}

}  // namespace dv
