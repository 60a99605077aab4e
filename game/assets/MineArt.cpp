/*
 * Paints each picture on first request and hands out the same shared sprite afterwards. A picture
 * method takes its slot in Pictures through Painted and passes it to Once with a lambda that
 * paints a texture and wraps it as a sprite; StrataTint only computes a colour and caches nothing.
 * Painting coordinates start at the top left with y growing downwards, while a pivot of {0.5, 0}
 * means the bottom middle. Later shapes cover earlier ones, so the order of the fill calls is part
 * of each picture, and Outline, where used, comes last to follow the finished shape.
 */
#include "game/assets/MineArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/SpriteFactory.h"
#include "game/assets/ArtHelpers.h"

namespace deepvein {
namespace {
using art::Rgb;
using dv::Color;
using dv::SpriteFactory;

const Color OUTLINE = Rgb(24, 16, 12);
// One set of timber tones for all pictures: plain face, shaded edge or seam, and lit edge.
// Changing one shifts every wooden part that uses it.
const Color TIMBER = Rgb(132, 88, 48);
const Color TIMBER_DARK = Rgb(86, 56, 30);
const Color TIMBER_LIGHT = Rgb(176, 124, 70);

// Runs the painter only while the slot is empty. The slot is taken by reference, so the result
// stays in the engine's store; if painting throws, the slot remains empty and the next call tries
// again.
template <class F>
std::shared_ptr<const dv::Sprite> Once(std::shared_ptr<const dv::Sprite>& ioCache, F&& inPaint) {
    if (!ioCache) ioCache = inPaint();
    return ioCache;
}

// A beam with a lit top edge and grain lines.
void Beam(dv::Texture& ioImage, dv::Rect inArea) {
    SpriteFactory::FillRect(ioImage, inArea, TIMBER);
    SpriteFactory::FillRect(ioImage, {inArea.X, inArea.Y, inArea.W, 3}, TIMBER_LIGHT);
    SpriteFactory::FillRect(ioImage, {inArea.X, inArea.Y + inArea.H - 3, inArea.W, 3}, TIMBER_DARK);
    // Grain follows the longer side; a square area counts as lying flat.
    const bool upright = inArea.H > inArea.W;
    // Two grain lines cut the short side into thirds and stop 4 px before each end. For the post
    // {20, 18, 14, 134} they stand at x 24.7 and 29.3 and run from y 22 to 148, clear of the 3 px
    // edge bands.
    for (int i = 1; i < 3; ++i) {
        if (upright)
            SpriteFactory::FillRect(
                ioImage, {inArea.X + inArea.W * static_cast<float>(i) / 3, inArea.Y + 4, 1, inArea.H - 8},
                TIMBER_DARK);
        else
            SpriteFactory::FillRect(
                ioImage, {inArea.X + 4, inArea.Y + inArea.H * static_cast<float>(i) / 3, inArea.W - 8, 1},
                TIMBER_DARK);
    }
}

// Jagged dark lines from a point, the same for the same seed.
void Crack(dv::Texture& ioImage, float inX, float inY, int inLength, std::uint32_t inSeed, float inWidth) {
    std::uint32_t s = inSeed;
    auto next = [&s] {
        // Unsigned arithmetic wraps by definition, so a seed gives the same sequence on every
        // platform.
        s = s * 1664525U + 1013904223U;
        // The low eight bits are dropped because they repeat soonest in a generator of this kind.
        // The result lies between 0 and 0.9999.
        return static_cast<float>((s >> 8) % 10000U) / 10000.f;
    };
    float x = inX, y = inY;
    for (int i = 0; i < inLength; ++i) {
        SpriteFactory::FillRect(ioImage, {std::floor(x), std::floor(y), inWidth, inWidth},
                                Rgb(20, 14, 12, 230));
        // Sideways steps range from -2.5 to just under 2.5 and balance out, while downward steps
        // range from -1.4 to about 2.6, so a crack wanders but tends to run down. Drawing x before
        // y from the sequence is part of what a seed's picture looks like.
        x += (next() - 0.5f) * 5;
        y += (next() - 0.35f) * 4;
    }
}

// What this file has painted for the running engine; the next engine paints its own.
struct Pictures {
    std::shared_ptr<const dv::Sprite> ShaftRoom;
    std::shared_ptr<const dv::Sprite> ShaftBoarded;
    // One slot for each crack stage; the size must match the clamp in MineArt::RockFace.
    std::array<std::shared_ptr<const dv::Sprite>, 7> RockFace;
    std::shared_ptr<const dv::Sprite> StorageBin;
    std::shared_ptr<const dv::Sprite> ElevatorShaft;
    std::shared_ptr<const dv::Sprite> Rope;
    std::shared_ptr<const dv::Sprite> Cabin;
    std::shared_ptr<const dv::Sprite> HeadFrame;
    std::shared_ptr<const dv::Sprite> WarehouseBuilding;
    std::shared_ptr<const dv::Sprite> Surface;
    // Slot 0 holds the closed box, slot 1 the open one.
    std::array<std::shared_ptr<const dv::Sprite>, 2> TreasureBox;
    std::shared_ptr<const dv::Sprite> Glow;
};

// Returns a reference into the current engine's store. Callers must bind it with auto&, since a
// copied slot would be filled and then lost, and the picture painted again on every call.
Pictures& Painted() {
    return dv::Engine::Current().Store<Pictures>();
}
}  // namespace

Color MineArt::StrataTint(int inShaftStep) {
    // Warm brown near the surface, cooling and darkening band by band: each shaft a step darker than the one
    // above, quickly at first, towards a floor that still shows the stone's grain.
    const int below = std::max(0, inShaftStep - 1);
    // Steps 0 and 1 both count as the top. The colour shift is complete 30 steps further down, at
    // step 31, and stays there.
    const float depth = std::clamp(static_cast<float>(below) / 30.f, 0.f, 1.f);
    // Each step keeps 88% of the light above the 0.38 floor: step 1 gives 1, step 2 about 0.93,
    // step 6 about 0.71.
    const float light = 0.38f + 0.62f * std::pow(0.88f, static_cast<float>(below));
    // Red leads at the top with (1, 0.96, 0.92); at step 31 light is about 0.39 and blue leads
    // with roughly (0.31, 0.33, 0.39).
    return {light * dv::Mathf::Lerp(1.f, 0.78f, depth), light * dv::Mathf::Lerp(0.96f, 0.84f, depth),
            light * dv::Mathf::Lerp(0.92f, 1.f, depth), 1};
}

std::shared_ptr<const dv::Sprite> MineArt::ShaftRoom() {
    auto& cache = Painted().ShaftRoom;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(600, 170, "shaft room");
        // The hollow: darker at the back, lit by lamps along the ceiling.
        SpriteFactory::FillRoundedRect(*t, {0, 6, 600, 164}, 14, Rgb(30, 22, 18));
        // Inset by 6 px at the sides, so the darker hollow stays visible as a rim.
        SpriteFactory::VerticalGradient(*t, {6, 14, 588, 140}, Rgb(44, 32, 26), Rgb(70, 52, 40));
        SpriteFactory::Speckle(*t, {6, 14, 588, 140}, Rgb(34, 24, 20), 0.01f, 31, 3);
        // Two translucent ellipses share each centre line, so the light is stronger near the lamp.
        // These x values must match those of the lamps painted further down.
        for (float x : {110.f, 300.f, 490.f}) {
            SpriteFactory::FillEllipse(*t, {x - 70, 20, 140, 90}, Rgb(255, 190, 100, 26));
            SpriteFactory::FillEllipse(*t, {x - 36, 26, 72, 48}, Rgb(255, 200, 120, 30));
        }
        // Floor of planks.
        SpriteFactory::FillRect(*t, {0, 150, 600, 20}, Rgb(96, 64, 36));
        for (float x = 0; x < 600; x += 50) SpriteFactory::FillRect(*t, {x, 150, 2, 20}, TIMBER_DARK);
        // Painted after the seams so the lit edge runs unbroken across the planks.
        SpriteFactory::FillRect(*t, {0, 150, 600, 3}, TIMBER_LIGHT);
        // Timber supports: posts with a cap beam.
        for (float x : {20.f, 205.f, 395.f, 566.f}) Beam(*t, {x, 18, 14, 134});
        // The cap covers y 8 to 22 and the posts start at 18, so painting it last hides their
        // upper ends.
        Beam(*t, {0, 8, 600, 14});
        // Lamps hanging from the cap.
        for (float x : {110.f, 300.f, 490.f}) {
            // The rod starts at the cap's lower edge, y 22, and ends 2 px inside the lamp, leaving
            // no gap.
            SpriteFactory::FillRect(*t, {x - 1, 22, 2, 10}, Rgb(40, 30, 24));
            SpriteFactory::FillEllipse(*t, {x - 7, 30, 14, 14}, Rgb(255, 226, 140));
            SpriteFactory::FillEllipse(*t, {x - 4, 33, 8, 8}, Rgb(255, 250, 220));
        }
        return SpriteFactory::MakeSprite(t, 1, {0.5f, 0});
    });
}

std::shared_ptr<const dv::Sprite> MineArt::ShaftBoarded() {
    auto& cache = Painted().ShaftBoarded;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(600, 170, "boarded shaft");
        SpriteFactory::FillRoundedRect(*t, {40, 20, 520, 150}, 40, Rgb(20, 14, 12));
        SpriteFactory::FillRoundedRect(*t, {48, 28, 504, 142}, 36, Rgb(36, 26, 22));
        // Planks nailed across.
        const std::array<float, 4> ys = {44, 78, 112, 140};
        for (std::size_t i = 0; i < ys.size(); ++i) {
            // Alternate planks drop or rise by 6 px towards the right: the first goes from y 44 to
            // 50, the second from 78 to 72.
            const float tilt = i % 2 == 0 ? 6.f : -6.f;
            SpriteFactory::FillPolygon(
                *t, {{60, ys[i]}, {540, ys[i] + tilt}, {540, ys[i] + tilt + 20}, {60, ys[i] + 20}},
                i % 2 == 0 ? TIMBER : Rgb(118, 78, 42));
            // One nail height serves both ends despite the tilt: at x 520 a plank has shifted by
            // about 5.8 px, and a nail 7 to 13 px below its nominal top still lies within its 20
            // px.
            for (float x : {80.f, 520.f})
                SpriteFactory::FillEllipse(*t, {x, ys[i] + 7, 6, 6}, Rgb(190, 190, 200));
        }
        Beam(*t, {30, 14, 20, 156});
        Beam(*t, {550, 14, 20, 156});
        // Comes after the two posts, which start at y 14, to cover their tops.
        Beam(*t, {24, 6, 552, 16});
        return SpriteFactory::MakeSprite(t, 1, {0.5f, 0});
    });
}

std::shared_ptr<const dv::Sprite> MineArt::RockFace(int inStage) {
    auto& cache = Painted().RockFace;
    // Clamped before it is used as an index, so -1 gives stage 0 and 9 gives stage 6.
    const auto stage = static_cast<std::size_t>(std::clamp(inStage, 0, 6));
    return Once(cache[stage], [stage] {
        auto t = SpriteFactory::NewTexture(110, 150, "rock face " + std::to_string(stage));
        SpriteFactory::FillPolygon(
            *t, {{30, 0}, {96, 6}, {110, 60}, {104, 150}, {10, 150}, {0, 90}, {14, 30}}, Rgb(104, 82, 66));
        // A lighter facet at the upper left and a darker one at the lower right give the flat
        // shape its volume.
        SpriteFactory::FillPolygon(*t, {{34, 8}, {90, 12}, {70, 60}, {24, 52}}, Rgb(140, 114, 92));
        SpriteFactory::FillPolygon(*t, {{70, 64}, {104, 66}, {100, 146}, {60, 146}}, Rgb(78, 60, 48));
        SpriteFactory::Speckle(*t, {0, 0, 110, 150}, Rgb(60, 44, 36), 0.03f, 41, 3);
        // Veins of ore glinting in the rock.
        for (auto [x, y] : std::array<std::pair<float, float>, 4>{{{30, 40}, {60, 90}, {40, 118}, {76, 30}}})
            SpriteFactory::FillEllipse(*t, {x, y, 12, 8}, Rgb(230, 200, 120, 200));
        // A crack depends only on its own index, so each stage keeps the cracks of the one before
        // and adds a longer one. Index 3 starts at x 20 + 111 % 70 = 61 and y 10 + 159 % 110 = 59,
        // with 22 steps and seed 103.
        for (std::size_t i = 0; i < stage; ++i)
            Crack(*t, 20.f + static_cast<float>((i * 37) % 70), 10.f + static_cast<float>((i * 53) % 110),
                  10 + 4 * static_cast<int>(i), 100 + static_cast<std::uint32_t>(i), 2.5f);
        SpriteFactory::Outline(*t, OUTLINE, 2);
        return SpriteFactory::MakeSprite(t, 1, {0.5f, 0});
    });
}

std::shared_ptr<const dv::Sprite> MineArt::StorageBin() {
    auto& cache = Painted().StorageBin;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(84, 44, "storage bin");
        SpriteFactory::FillPolygon(*t, {{2, 6}, {82, 6}, {76, 42}, {8, 42}}, TIMBER);
        // The sides slope inwards; at y 28, the lower end of the second seam, they stand at about
        // 5.7 and 78.3, so seams from 6 to 78 stay on the wood.
        for (float y : {14.f, 26.f}) SpriteFactory::FillRect(*t, {6, y, 72, 2}, TIMBER_DARK);
        SpriteFactory::FillRect(*t, {0, 2, 84, 6}, TIMBER_LIGHT);
        for (float x : {10.f, 70.f}) SpriteFactory::FillRect(*t, {x, 8, 4, 32}, Rgb(90, 90, 100));
        SpriteFactory::Outline(*t, OUTLINE, 2);
        return SpriteFactory::MakeSprite(t, 1, {0.5f, 0});
    });
}

std::shared_ptr<const dv::Sprite> MineArt::ElevatorShaft() {
    auto& cache = Painted().ElevatorShaft;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(120, 256, "elevator shaft");
        SpriteFactory::FillRect(*t, {0, 0, 120, 256}, Rgb(22, 16, 14));
        SpriteFactory::FillRect(*t, {8, 0, 104, 256}, Rgb(34, 26, 22));
        // Rails run the full height so that they continue across tile joins.
        for (float x : {10.f, 100.f}) {
            SpriteFactory::FillRect(*t, {x, 0, 10, 256}, Rgb(96, 100, 110));
            SpriteFactory::FillRect(*t, {x + 2, 0, 2, 256}, Rgb(150, 156, 166));
        }
        // Cross braces every half tile, so the shaft reads as timbered all the way down.
        for (float y : {0.f, 128.f}) {
            // The braces sit at y 60 and 188. The next tile's first brace is at 316, again 128 px
            // on, so the spacing holds across the join.
            SpriteFactory::FillRect(*t, {20, y + 60, 80, 8}, TIMBER_DARK);
            SpriteFactory::FillRect(*t, {20, y + 60, 80, 2}, TIMBER);
        }
        return SpriteFactory::MakeSprite(t, 1);
    });
}

std::shared_ptr<const dv::Sprite> MineArt::Rope() {
    auto& cache = Painted().Rope;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(8, 64, "rope");
        SpriteFactory::FillRect(*t, {1, 0, 6, 64}, Rgb(150, 118, 70));
        // The 8 px twist divides the 64 px height evenly, which keeps the pattern regular where
        // lengths meet.
        for (float y = 0; y < 64; y += 8) SpriteFactory::FillRect(*t, {1, y, 6, 3}, Rgb(110, 84, 48));
        // Only the long sides get a dark edge; a line across the ends would show at every join.
        SpriteFactory::FillRect(*t, {0, 0, 1, 64}, OUTLINE);
        SpriteFactory::FillRect(*t, {7, 0, 1, 64}, OUTLINE);
        return SpriteFactory::MakeSprite(t, 1);
    });
}

std::shared_ptr<const dv::Sprite> MineArt::Cabin() {
    auto& cache = Painted().Cabin;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(110, 124, "cabin");
        // The hanger and the cage.
        SpriteFactory::FillPolygon(*t, {{55, 0}, {20, 24}, {90, 24}}, Rgb(90, 94, 104));
        SpriteFactory::FillRect(*t, {8, 24, 94, 96}, Rgb(60, 64, 74));
        SpriteFactory::FillRect(*t, {14, 30, 82, 84}, Rgb(38, 32, 30));
        for (float x : {30.f, 55.f, 80.f})
            SpriteFactory::FillRect(*t, {x - 2, 30, 4, 84}, Rgb(120, 124, 134));
        SpriteFactory::FillRect(*t, {8, 24, 94, 6}, Rgb(150, 154, 164));
        // The floor starts at y 112, 2 px above the end of the bars, and so covers their feet.
        SpriteFactory::FillRect(*t, {4, 112, 102, 10}, TIMBER);
        SpriteFactory::FillRect(*t, {4, 112, 102, 3}, TIMBER_LIGHT);
        // Centred on x 55 like the middle bar and painted after it, so the lamp hangs in front.
        SpriteFactory::FillEllipse(*t, {47, 34, 16, 12}, Rgb(255, 226, 140));
        SpriteFactory::Outline(*t, OUTLINE, 2);
        return SpriteFactory::MakeSprite(t, 1, {0.5f, 0});
    });
}

std::shared_ptr<const dv::Sprite> MineArt::HeadFrame() {
    auto& cache = Painted().HeadFrame;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(140, 170, "head frame");
        // Two legs of the tower and the wheel on top.
        SpriteFactory::FillPolygon(*t, {{10, 170}, {24, 170}, {76, 60}, {66, 56}}, TIMBER);
        // Mirror image of the first leg around x 70: 10 becomes 130 and 76 becomes 64. Move both
        // together.
        SpriteFactory::FillPolygon(*t, {{130, 170}, {116, 170}, {64, 60}, {74, 56}}, TIMBER_DARK);
        SpriteFactory::FillRect(*t, {36, 120, 68, 8}, TIMBER);
        // Three discs around (70, 54) with radii 50, 42 and 34 leave two rings of 8 px each. They
        // come after the legs, whose tops they cover.
        SpriteFactory::FillEllipse(*t, {20, 4, 100, 100}, Rgb(70, 74, 84));
        SpriteFactory::FillEllipse(*t, {28, 12, 84, 84}, Rgb(110, 114, 124));
        SpriteFactory::FillEllipse(*t, {36, 20, 68, 68}, Rgb(52, 40, 34));
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * dv::Mathf::PI / 3;
            const float cx = 70, cy = 54;
            SpriteFactory::FillPolygon(*t,
                                       {{cx - 2, cy},
                                        {cx + 2, cy},
                                        {cx + 36 * std::cos(a) + 2, cy + 36 * std::sin(a)},
                                        {cx + 36 * std::cos(a) - 2, cy + 36 * std::sin(a)}},
                                       Rgb(110, 114, 124));
        }
        SpriteFactory::FillEllipse(*t, {62, 46, 16, 16}, Rgb(160, 164, 174));
        SpriteFactory::Outline(*t, OUTLINE, 2);
        return SpriteFactory::MakeSprite(t, 1, {0.5f, 0});
    });
}

std::shared_ptr<const dv::Sprite> MineArt::WarehouseBuilding() {
    auto& cache = Painted().WarehouseBuilding;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(420, 260, "warehouse");
        // Walls of boards under a pitched roof, a wide door and a striped awning.
        SpriteFactory::FillRect(*t, {20, 90, 380, 170}, Rgb(150, 100, 58));
        for (float x = 20; x < 400; x += 24) SpriteFactory::FillRect(*t, {x, 90, 2, 170}, TIMBER_DARK);
        // The roof goes over the upper ends of the wall boards; the smaller, lighter triangle on
        // top leaves a darker border.
        SpriteFactory::FillPolygon(*t, {{0, 100}, {210, 10}, {420, 100}}, Rgb(150, 50, 40));
        SpriteFactory::FillPolygon(*t, {{16, 96}, {210, 20}, {404, 96}}, Rgb(186, 70, 52));
        SpriteFactory::FillRect(*t, {150, 140, 120, 120}, Rgb(50, 34, 24));
        SpriteFactory::FillRect(*t, {158, 148, 104, 112}, Rgb(78, 54, 36));
        // The gap between the door leaves is centred on x 210, the middle of the building.
        SpriteFactory::FillRect(*t, {208, 148, 4, 112}, Rgb(50, 34, 24));
        // Eight 20 px stripes span x 130 to 290, overhanging the door frame by 20 px on both sides
        // and ending at its top, y 140.
        for (int i = 0; i < 8; ++i)
            SpriteFactory::FillRect(*t, {130.f + 20.f * static_cast<float>(i), 118, 20, 22},
                                    i % 2 == 0 ? Rgb(240, 232, 210) : Rgb(60, 130, 90));
        for (float x : {60.f, 320.f}) {
            SpriteFactory::FillRect(*t, {x, 150, 44, 40}, Rgb(255, 214, 120));
            SpriteFactory::FillRect(*t, {x + 20, 150, 4, 40}, Rgb(80, 54, 34));
            SpriteFactory::FillRect(*t, {x, 168, 44, 4}, Rgb(80, 54, 34));
        }
        SpriteFactory::FillRoundedRect(*t, {150, 56, 120, 34}, 8, Rgb(60, 40, 26));
        SpriteFactory::FillEllipse(*t, {162, 62, 22, 22}, Rgb(250, 204, 60));
        SpriteFactory::Outline(*t, OUTLINE, 2);
        return SpriteFactory::MakeSprite(t, 1, {0.5f, 0});
    });
}

std::shared_ptr<const dv::Sprite> MineArt::Surface() {
    auto& cache = Painted().Surface;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(1200, 600, "surface");
        SpriteFactory::VerticalGradient(*t, {0, 0, 1200, 600}, Rgb(108, 170, 226), Rgb(222, 236, 240));
        for (auto [x, y, w] : std::array<std::array<float, 3>, 4>{
                 {{120, 90, 180}, {520, 60, 240}, {880, 120, 160}, {1040, 50, 120}}}) {
            // Every cloud measure scales with w. The first one, 180 wide at (120, 90), gets a body
            // of 180 x 63 and a puff of 90 x 72 at about (156, 68).
            SpriteFactory::FillEllipse(*t, {x, y, w, w * 0.35f}, Rgb(255, 255, 255, 210));
            SpriteFactory::FillEllipse(*t, {x + w * 0.2f, y - w * 0.12f, w * 0.5f, w * 0.4f},
                                       Rgb(255, 255, 255, 220));
        }
        // Hills are painted from far to near, each range hiding the foot of the one behind.
        SpriteFactory::FillPolygon(
            *t,
            {{0, 470}, {200, 360}, {420, 440}, {640, 330}, {900, 430}, {1200, 350}, {1200, 600}, {0, 600}},
            Rgb(120, 150, 110));
        SpriteFactory::FillPolygon(
            *t, {{0, 520}, {300, 460}, {600, 510}, {900, 470}, {1200, 500}, {1200, 600}, {0, 600}},
            Rgb(92, 140, 70));
        SpriteFactory::FillRect(*t, {0, 560, 1200, 40}, Rgb(70, 120, 50));
        // Covers the lowest 16 px of the 40 px grass band, leaving 24 px of grass above the soil.
        SpriteFactory::FillRect(*t, {0, 584, 1200, 16}, Rgb(96, 70, 46));
        return SpriteFactory::MakeSprite(t, 1, {0.5f, 0});
    });
}

std::shared_ptr<const dv::Sprite> MineArt::TreasureBox(bool inOpen) {
    auto& cache = Painted().TreasureBox;
    // The flag picks the slot and is also captured for painting; the two must agree, or one
    // state's picture would be stored under the other.
    return Once(cache[inOpen ? 1 : 0], [inOpen] {
        auto t = SpriteFactory::NewTexture(96, 90, inOpen ? "box open" : "box closed");
        if (inOpen) {
            // The glow goes first so that the raised lid and the coins stand in front of it.
            SpriteFactory::FillEllipse(*t, {4, 0, 88, 60}, Rgb(255, 230, 120, 120));
            SpriteFactory::FillPolygon(*t, {{10, 44}, {18, 8}, {78, 8}, {86, 44}}, Rgb(120, 60, 30));
            // Coins overlap, being 18 px wide at 12 px steps, and every second one sits 4 px
            // higher to make an uneven heap. The lowest end at y 50, where the box body begins.
            for (int i = 0; i < 5; ++i)
                SpriteFactory::FillEllipse(
                    *t, {20.f + 12.f * static_cast<float>(i), 36.f - 4.f * static_cast<float>(i % 2), 18, 14},
                    Rgb(250, 204, 60));
        } else {
            SpriteFactory::FillRoundedRect(*t, {8, 26, 80, 28}, 12, Rgb(150, 76, 36));
            SpriteFactory::FillRect(*t, {8, 44, 80, 8}, Rgb(120, 60, 30));
        }
        // From here on both states share the same body, bands and lock.
        SpriteFactory::FillRect(*t, {8, 50, 80, 38}, Rgb(150, 76, 36));
        for (float x : {10.f, 44.f, 78.f}) SpriteFactory::FillRect(*t, {x, 26, 8, 62}, Rgb(230, 180, 60));
        SpriteFactory::FillRect(*t, {8, 50, 80, 6}, Rgb(230, 180, 60));
        SpriteFactory::FillRoundedRect(*t, {40, 54, 16, 18}, 4, Rgb(255, 230, 120));
        SpriteFactory::Outline(*t, OUTLINE, 2);
        return SpriteFactory::MakeSprite(t, 1, {0.5f, 0});
    });
}

std::shared_ptr<const dv::Sprite> MineArt::Glow() {
    auto& cache = Painted().Glow;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(64, 64, "glow");
        // Concentric discs with radii 32, 28 and so on down to 4. The centre lies under all eight
        // faint layers and the edge under one, which gives the soft falloff.
        for (int i = 0; i < 8; ++i) {
            const float r = 32.f - 4.f * static_cast<float>(i);
            SpriteFactory::FillEllipse(*t, {32 - r, 32 - r, 2 * r, 2 * r}, Rgb(255, 255, 255, 22));
        }
        return SpriteFactory::MakeSprite(t, 1);
    });
}

}  // namespace deepvein
