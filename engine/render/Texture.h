#pragma once
// Pixel images and the sprites cut from them. Everything the game draws is
// made in code (see SpriteFactory), so an image is just RGBA bytes in memory;
// a backend uploads it once and keeps it while the image lives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace dv {

/// A rectangle in pixels or world units; (X, Y) is the bottom-left corner.
struct Rect {
    float X = 0, Y = 0, W = 0, H = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float XMax() const { return X + W; }
    constexpr float YMax() const { return Y + H; }
    constexpr Vector2 Center() const { return {X + W / 2, Y + H / 2}; }
    /// Edges count as inside, so neighbouring rectangles both claim a shared edge.
    constexpr bool Contains(Vector2 inP) const {
        return inP.X >= X && inP.X <= X + W && inP.Y >= Y && inP.Y <= Y + H;
    }
    constexpr bool Overlaps(const Rect& o) const {
        return X < o.XMax() && o.X < XMax() && Y < o.YMax() && o.Y < YMax();
    }
    /// The common part; zero-sized when they do not meet.
    Rect Intersect(const Rect& o) const {
        const float x0 = std::max(X, o.X), y0 = std::max(Y, o.Y);
        const float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    /// The smallest rectangle holding both.
    Rect Union(const Rect& o) const {
        const float x0 = std::min(X, o.X), y0 = std::min(Y, o.Y);
        return {x0, y0, std::max(XMax(), o.XMax()) - x0, std::max(YMax(), o.YMax()) - y0};
    }
};

/// An RGBA image, 8 bits per channel, rows from the top.
class Texture {
public:
    /// A clear image; sizes below 1 pixel count as 1.
    Texture(int inWidth, int inHeight, std::string inName = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    /// Unique for the process; backends key their uploaded copies by it.
    std::uint64_t Id() const { return _id; }
    /// Grows on every change, so backends know to upload again.
    std::uint64_t Version() const { return _version; }

    /// Pixel (x, y) with y counted from the top row; out-of-range reads give clear.
    Color GetPixel(int inX, int inY) const;
    /// Out-of-range writes are ignored.
    void SetPixel(int inX, int inY, Color inColor);
    /// Draws a colour over the pixel with its alpha, as painting would.
    void BlendPixel(int inX, int inY, Color inColor);
    /// Sets every pixel to one colour.
    void Fill(Color inColor);
    /// Sets pixels inX0 to inX1 (not included) of row inY to one colour, as SetPixel on each would.
    void SetRow(int inY, int inX0, int inX1, Color inColor);
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

private:
    int _width;
    int _height;
    std::string _name;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    std::vector<std::uint8_t> _bytes;
};

/// A region of a texture as one drawable picture.
struct Sprite {
    std::shared_ptr<const Texture> Image;
    /// Region in texture pixels, y from the top row.
    Rect Region;
    /// Where the sprite's position sits inside it, 0..1 from the bottom left.
    Vector2 Pivot{0.5f, 0.5f};
    /// Texture pixels per world unit.
    float PixelsPerUnit = 1;
    /// Edges in texture pixels (left, bottom, right, top) kept unstretched when the sprite is drawn sliced.
    float BorderLeft = 0, BorderBottom = 0, BorderRight = 0, BorderTop = 0;
    std::string Name;

    /// Size in world units at scale 1.
    Vector2 WorldSize() const { return {Region.W / PixelsPerUnit, Region.H / PixelsPerUnit}; }

    /// The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> inImage,
                                               float inPixelsPerUnit = 1, Vector2 inPivot = {0.5f, 0.5f});
};

}  // namespace dv
