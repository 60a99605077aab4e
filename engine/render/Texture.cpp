/*
 * Keeps an image as one block of RGBA bytes, four to a pixel, row after row from the top, and
 * wraps a whole image as a sprite. Float colours are rounded to bytes on writing, so BlendPixel,
 * which reads back through GetPixel, mixes with the rounded value. A write that lands inside the
 * image raises the version even if the bytes stay the same; one clipped away entirely leaves it
 * alone.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace dv {
namespace {
std::atomic<std::uint64_t> gNextTextureId{1};

// Rounds half away from zero as std::lround does, without the library call: the sum is exact in double
// for a float of 0 to 255. The art is painted pixel by pixel through this at every start.
std::uint8_t ToByte(float inChannel) {
    // Clamping first keeps the cast within a byte: 0.5 gives 127.5, then 128, and 1.7 gives 255.
    return static_cast<std::uint8_t>(
        static_cast<int>(static_cast<double>(Mathf::Clamp01(inChannel) * 255.f) + 0.5));
}
}  // namespace

// The byte count reads _width and _height, so both must stay declared before _bytes in the class.
Texture::Texture(int inWidth, int inHeight, std::string inName)
    : _width(std::max(1, inWidth)),
      _height(std::max(1, inHeight)),
      _name(std::move(inName)),
      _id(gNextTextureId++),
      _bytes(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0) {}

Color Texture::GetPixel(int inX, int inY) const {
    if (inX < 0 || inY < 0 || inX >= _width || inY >= _height) return Color::Clear();
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t i =
        (static_cast<std::size_t>(inY) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(inX)) *
        4;
    return Color::FromBytes(_bytes[i], _bytes[i + 1], _bytes[i + 2], _bytes[i + 3]);
}

void Texture::SetPixel(int inX, int inY, Color inColor) {
    if (inX < 0 || inY < 0 || inX >= _width || inY >= _height) return;
    const std::size_t i =
        (static_cast<std::size_t>(inY) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(inX)) *
        4;
    _bytes[i] = ToByte(inColor.R);
    _bytes[i + 1] = ToByte(inColor.G);
    _bytes[i + 2] = ToByte(inColor.B);
    _bytes[i + 3] = ToByte(inColor.A);
    ++_version;
}

void Texture::BlendPixel(int inX, int inY, Color inColor) {
    if (inColor.A >= 1) return SetPixel(inX, inY, inColor);
    if (inColor.A <= 0) return;
    // Dividing by the joint alpha keeps colours unscaled: red at alpha 0.5 over a clear pixel
    // stays full red at 0.5, not dark red.
    const Color under = GetPixel(inX, inY);
    // Straight-alpha "over": the result keeps the coverage of both layers.
    const float a = inColor.A + under.A * (1 - inColor.A);
    if (a <= 0) return SetPixel(inX, inY, Color::Clear());
    auto mix = [&](float top, float bottom) {
        return (top * inColor.A + bottom * under.A * (1 - inColor.A)) / a;
    };
    SetPixel(inX, inY, {mix(inColor.R, under.R), mix(inColor.G, under.G), mix(inColor.B, under.B), a});
}

void Texture::Fill(Color inColor) {
    const std::uint8_t px[4] = {ToByte(inColor.R), ToByte(inColor.G), ToByte(inColor.B), ToByte(inColor.A)};
    for (std::size_t i = 0; i < _bytes.size(); i += 4)
        for (int c = 0; c < 4; ++c) _bytes[i + static_cast<std::size_t>(c)] = px[c];
    ++_version;
}

// The version rises once for the whole run, where SetPixel would raise it per pixel.
void Texture::SetRow(int inY, int inX0, int inX1, Color inColor) {
    if (inY < 0 || inY >= _height) return;
    inX0 = std::max(inX0, 0);
    inX1 = std::min(inX1, _width);
    if (inX0 >= inX1) return;
    const std::uint8_t px[4] = {ToByte(inColor.R), ToByte(inColor.G), ToByte(inColor.B), ToByte(inColor.A)};
    const std::size_t row = static_cast<std::size_t>(inY) * static_cast<std::size_t>(_width);
    for (std::size_t i = (row + static_cast<std::size_t>(inX0)) * 4,
                     end = (row + static_cast<std::size_t>(inX1)) * 4;
         i < end; i += 4)
        for (std::size_t c = 0; c < 4; ++c) _bytes[i + c] = px[c];
    ++_version;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> inImage, float inPixelsPerUnit,
                                            Vector2 inPivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Region = {0, 0, static_cast<float>(inImage->Width()), static_cast<float>(inImage->Height())};
    // The name and size must be read before the pointer is moved away below.
    sprite->Name = inImage->Name();
    sprite->Image = std::move(inImage);
    // WorldSize divides by this, so zero or less becomes 1.
    sprite->PixelsPerUnit = inPixelsPerUnit > 0 ? inPixelsPerUnit : 1;
    sprite->Pivot = inPivot;
    return sprite;
}

}  // namespace dv
