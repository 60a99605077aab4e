#pragma once
// The pictures of the mine's buildings and people, painted in code in the same
// style as Art: soft shapes, warm lamplight, dark outlines.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace deepvein {

/// The art of the mine.
class MineArt {
public:
    /// The rock around the mine at a depth (0 at the surface); deeper rock is darker and cooler.
    static dv::Color StrataTint(int inShaftStep);
    /// The hollow of a shaft: back wall, floor of planks and timber supports (600 x 170, pivot bottom
    /// middle).
    static std::shared_ptr<const dv::Sprite> ShaftRoom();
    /// A closed shaft: boarded-up entrance (600 x 170, pivot bottom middle).
    static std::shared_ptr<const dv::Sprite> ShaftBoarded();
    /// The rock face a shaft digs at (110 x 150, pivot bottom middle), cracked by stage 0 (whole) to 6.
    static std::shared_ptr<const dv::Sprite> RockFace(int inStage);
    /// A wooden bin the dug ore is piled beside (80 x 40, pivot bottom middle).
    static std::shared_ptr<const dv::Sprite> StorageBin();
    /// The elevator's shaft: a tall dark slot with guide rails (120 x 256, tiles vertically).
    static std::shared_ptr<const dv::Sprite> ElevatorShaft();
    /// One length of rope (8 x 64, tiles vertically).
    static std::shared_ptr<const dv::Sprite> Rope();
    /// The elevator cabin with its lamp (110 x 120, pivot bottom middle).
    static std::shared_ptr<const dv::Sprite> Cabin();
    /// The winding wheel at the head of the elevator shaft (140 x 140).
    static std::shared_ptr<const dv::Sprite> HeadFrame();
    /// The warehouse: a timber shed with an awning (420 x 260, pivot bottom middle).
    static std::shared_ptr<const dv::Sprite> WarehouseBuilding();
    /// The surface: sky fading into hills and the grass line (1200 x 600, pivot bottom middle).
    static std::shared_ptr<const dv::Sprite> Surface();
    /// The reward box, closed or open with its gold glow (90 x 80, pivot bottom middle).
    static std::shared_ptr<const dv::Sprite> TreasureBox(bool inOpen);
    /// A round soft light for lamps and glows (64 x 64, white, tint it).
    static std::shared_ptr<const dv::Sprite> Glow();
};

}  // namespace deepvein
