#pragma once
// The templates of the ore and of the mine's effects, and their art.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace deepvein {

/// Template names the mine's scenes use.
struct OreTemplates {
    /// One ore piece: sprite, circle collider, body and OreItem.
    static constexpr const char* ORE_ITEM = "OreItem";
    /// One coin of a coin burst.
    static constexpr const char* BURST_COIN = "BurstCoin";

    /// Registers every template above (again is harmless).
    static void Register();
    /// The ore pictures to choose from, in greys for tinting (about 14 x 12 units).
    static const std::vector<std::shared_ptr<const dv::Sprite>>& OrePieces();
    /// Radius of an ore piece's collider.
    static constexpr float ORE_RADIUS = 5.f;
};

}  // namespace deepvein
