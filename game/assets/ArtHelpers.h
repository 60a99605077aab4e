#pragma once
// Small helpers shared by the files that paint the game's pictures in code.
#include <memory>
#include <utility>

#include "engine/render/SpriteFactory.h"

namespace deepvein::art {

/// A colour from 0-255 channels, as painters think of them.
inline dv::Color Rgb(int r, int g, int b, int a = 255) {
    return dv::Color::FromBytes(r, g, b, a);
}

/// Paints once; every later call shares the same picture.
template <class F>
std::shared_ptr<const dv::Sprite> Once(std::shared_ptr<const dv::Sprite>& ioCache, F&& inPaint) {
    if (!ioCache) ioCache = std::forward<F>(inPaint)();
    return ioCache;
}

/// A whole texture as a sprite drawn nine-sliced, with equal side and equal top/bottom borders.
inline std::shared_ptr<dv::Sprite> Sliced(std::shared_ptr<dv::Texture> inImage, float inSide,
                                          float inTopBottom) {
    auto sprite = dv::SpriteFactory::MakeSprite(std::move(inImage), 1);
    sprite->BorderLeft = sprite->BorderRight = inSide;
    sprite->BorderTop = sprite->BorderBottom = inTopBottom;
    return sprite;
}

}  // namespace deepvein::art
