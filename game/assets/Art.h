#pragma once
// The game's pictures, painted in code the first time they are asked for and
// shared after that. Templates take their sprites from here; nothing is loaded
// from files. Ore pieces are painted in greys so a sprite tint gives them their
// colour.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace deepvein {

/// The game's art.
class Art {
public:
    /// A square tile of rock wall (256 x 256 world units) that repeats seamlessly upwards and sideways.
    static std::shared_ptr<const dv::Sprite> RockWall();
    /// A darker band of packed earth that separates the floors of the mine (256 x 48).
    static std::shared_ptr<const dv::Sprite> RockLedge();
    /// A miner with helmet, lamp and pickaxe, facing right, pivot at the feet (about 96 x 120).
    static std::shared_ptr<const dv::Sprite> Miner();
    /// A chunk of ore in greys; tint it with one of OreTints (about 48 x 40).
    static std::shared_ptr<const dv::Sprite> Ore();
    /// A gold coin (48 x 48).
    static std::shared_ptr<const dv::Sprite> Coin();
    /// A raised button face (320 x 96 canvas units, borders for sliced drawing), light enough to tint.
    static std::shared_ptr<const dv::Sprite> Button();
    /// A dark rounded panel (64 x 64, 16-pixel borders for sliced drawing) for backgrounds and list rows.
    static std::shared_ptr<const dv::Sprite> Panel();

    /// The colours of the mine's ores: copper, iron, gold, emerald, ruby, crystal.
    static const std::vector<dv::Color>& OreTints();
};

}  // namespace deepvein
