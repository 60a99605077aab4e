/*
 * Paints the game's sprites into textures with SpriteFactory calls and keeps the finished ones.
 * Each picture method takes its own slot from the Pictures held in the running engine's store and
 * passes it to Once with a lambda that does the painting, so the lambda runs only while that slot
 * is empty. Within a lambda the order of calls is the order of layers: later shapes cover or blend
 * over earlier ones, and outlines come last. Coordinates are pixels with row 0 at the top. The
 * patterns come from fixed seeds and arithmetic, so a repainted picture has the same layout.
 */
#include "game/assets/Art.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/SpriteFactory.h"
#include "game/assets/ArtHelpers.h"

namespace deepvein {
namespace {
using art::Once;
using art::Rgb;
using dv::Color;
using dv::SpriteFactory;

// Cracks: short jagged dark lines, the same for the same seed.
void Cracks(dv::Texture& ioImage, int inCount, std::uint32_t inSeed) {
    std::uint32_t s = inSeed;
    auto next = [&s] {
        // A linear congruential generator that relies on 32-bit wrap-around. Its lowest bits
        // repeat after short periods, so they are shifted out before the value is reduced to 0 up
        // to 0.9999.
        s = s * 1664525U + 1013904223U;
        return static_cast<float>((s >> 8) % 10000U) / 10000.f;
    };
    for (int i = 0; i < inCount; ++i) {
        float x = next() * static_cast<float>(ioImage.Width()),
              y = next() * static_cast<float>(ioImage.Height());
        for (int step = 0; step < 14; ++step) {
            SpriteFactory::FillRect(ioImage, {std::floor(x), std::floor(y), 2, 2}, Rgb(28, 20, 17, 200));
            // Subtracting 0.3 gives steps from -1.2 to just under 2.8, on average 0.8 to the
            // right, so a crack drifts about 11 pixels over its 14 steps. Vertically the steps are
            // centred on zero and only make it jagged.
            x += (next() - 0.3f) * 4;
            y += (next() - 0.5f) * 4;
        }
    }
}

// What this file has painted for the running engine; the next engine paints its own.
struct Pictures {
    // One slot per picture, empty until its method is first called. Callers share ownership, so a
    // sprite still in use outlives its slot.
    std::shared_ptr<const dv::Sprite> RockWall;
    std::shared_ptr<const dv::Sprite> RockLedge;
    std::shared_ptr<const dv::Sprite> Miner;
    std::shared_ptr<const dv::Sprite> Ore;
    std::shared_ptr<const dv::Sprite> Coin;
    std::shared_ptr<const dv::Sprite> Button;
    std::shared_ptr<const dv::Sprite> Panel;
};

Pictures& Painted() {
    // Looked up on each call and not kept in a static, because the current engine may have changed
    // since the last one.
    return dv::Engine::Current().Store<Pictures>();
}
}  // namespace

std::shared_ptr<const dv::Sprite> Art::RockWall() {
    auto& cache = Painted().RockWall;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(256, 256, "rock wall");
        SpriteFactory::FillRect(*t, {0, 0, 256, 256}, Rgb(92, 70, 56));
        // Strata: soft horizontal bands of lighter and darker stone, whole periods so the tile repeats.
        for (int y = 0; y < 256; ++y) {
            // Three full sine periods over 256 rows, so the last row leads back into the first.
            // Shade runs from 0 to 1 and sets the alpha of the light band: row 0 has shade 0.5 and
            // alpha 35, row 64 is at a trough with alpha 0.
            const float band = std::sin(static_cast<float>(y) / 256.f * 2 * dv::Mathf::PI * 3);
            const float shade = 0.5f + 0.5f * band;
            SpriteFactory::FillRect(*t, {0, static_cast<float>(y), 256, 1},
                                    Rgb(120, 94, 74, static_cast<int>(70 * shade)));
        }
        SpriteFactory::Speckle(*t, {0, 0, 256, 256}, Rgb(60, 44, 36), 0.012f, 11, 3);
        SpriteFactory::Speckle(*t, {0, 0, 256, 256}, Rgb(150, 124, 102), 0.008f, 12, 2);
        // Embedded pebbles with a lit top.
        for (int i = 0; i < 9; ++i) {
            // Multiplying and wrapping scatters the pebbles without a random source: i = 3 lands
            // at x = 291 % 230 = 61 and y = 190 % 230 = 190. Positions stay below 230, so a pebble
            // of 22 by 15 ends by 251 and 244 and is never cut at the tile's edge.
            const auto x = static_cast<float>((i * 97) % 230);
            const auto y = static_cast<float>((i * 53 + 31) % 230);
            SpriteFactory::FillEllipse(*t, {x, y, 22, 15}, Rgb(74, 56, 45));
            SpriteFactory::FillEllipse(*t, {x + 4, y + 2, 12, 6}, Rgb(132, 108, 88, 160));
        }
        Cracks(*t, 6, 5);
        return SpriteFactory::MakeSprite(t, 1);
    });
}

std::shared_ptr<const dv::Sprite> Art::RockLedge() {
    auto& cache = Painted().RockLedge;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(256, 48, "rock ledge");
        SpriteFactory::VerticalGradient(*t, {0, 0, 256, 48}, Rgb(70, 52, 40), Rgb(40, 29, 23));
        SpriteFactory::FillRect(*t, {0, 0, 256, 4}, Rgb(138, 110, 84));  // the lit edge on top
        // Starts at row 6 so that the lit edge in rows 0 to 3 keeps its even colour. The props are
        // painted afterwards and cover the specks; they stand 10 pixels in from either end (10 to
        // 26 and 230 to 246), which keeps the ledge symmetrical.
        SpriteFactory::Speckle(*t, {0, 6, 256, 40}, Rgb(26, 18, 14), 0.02f, 21, 2);
        // Wooden props at both ends, so a row of ledges reads as a floor of the mine.
        for (float x : {10.f, 230.f}) SpriteFactory::FillRect(*t, {x, 4, 16, 44}, Rgb(120, 80, 44));
        return SpriteFactory::MakeSprite(t, 1);
    });
}

std::shared_ptr<const dv::Sprite> Art::Miner() {
    auto& cache = Painted().Miner;
    return Once(cache, [] {
        // 24 x 30 cells of 4 pixels.
        const std::vector<std::string> rows = {
            "........yyyyyy..........",  ".......yyyyyyyyL........",  "......yyyyyyyyyLL.......",
            "......hhhhhhhhhh........",  ".......ssssssss..........", ".......sesssess..........",
            ".......ssssssss..........", "........ssmmss...........", "........ssssss...........",
            "......bbbbbbbbbb.....w...", ".....bbbbbbbbbbbb...w....", "....bbbbbbbbbbbbss.w.....",
            "....bbbbbbbbbbb..sww.....", "....ss.bbbbbbbb..ww......", "....ss.bbbbbbbb.ggg......",
            "......bbbbbbbbbb.gg......", "......BBBBBBBBBB.g.......", "......pppppppppp.........",
            "......pppppppppp.........", "......ppppp.pppp.........", "......pppp...ppp.........",
            "......pppp...ppp.........", "......pppp...ppp.........", "......pppp...ppp.........",
            "......pppp...ppp.........", ".....kkkkk...kkkk........", ".....kkkkk...kkkkk.......",
        };
        // Each letter used in the rows needs an entry here. The dot has none, as it marks the
        // empty cells around the figure.
        const std::map<char, Color> palette = {
            {'y', Rgb(240, 196, 52)},  {'L', Rgb(255, 250, 200)}, {'h', Rgb(190, 146, 30)},
            {'s', Rgb(236, 188, 150)}, {'e', Rgb(40, 30, 30)},    {'m', Rgb(170, 90, 80)},
            {'b', Rgb(52, 104, 170)},  {'B', Rgb(84, 56, 34)},    {'p', Rgb(40, 70, 120)},
            {'k', Rgb(54, 38, 28)},    {'w', Rgb(140, 96, 54)},   {'g', Rgb(170, 176, 186)},
        };
        // The extra 4 pixels leave a margin of 2 on each side, which is why the art starts at (2,
        // 2) and the outline is 2 wide. Change the three together.
        auto t = SpriteFactory::NewTexture(24 * 4 + 4, 27 * 4 + 4, "miner");
        SpriteFactory::PixelArt(*t, 2, 2, rows, palette, 4);
        SpriteFactory::Outline(*t, Rgb(24, 16, 12), 2);
        // The pivot is halfway across and at the bottom, so placing the miner places his feet.
        return SpriteFactory::MakeSprite(t, 0.9f, {0.5f, 0});
    });
}

std::shared_ptr<const dv::Sprite> Art::Ore() {
    auto& cache = Painted().Ore;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(48, 40, "ore");
        // The body spans rows 2 to 38 of 40, which leaves 2 pixels above and below for the
        // outline.
        SpriteFactory::FillPolygon(*t, {{6, 24}, {14, 6}, {30, 2}, {44, 14}, {42, 32}, {24, 38}, {8, 34}},
                                   Rgb(150, 150, 150));
        // Facets: a lit face at the top left, a shaded one at the bottom right.
        SpriteFactory::FillPolygon(*t, {{14, 8}, {30, 4}, {26, 18}, {12, 20}}, Rgb(235, 235, 235));
        SpriteFactory::FillPolygon(*t, {{26, 20}, {42, 16}, {40, 31}, {24, 36}}, Rgb(96, 96, 96));
        SpriteFactory::FillEllipse(*t, {16, 9, 5, 4}, Color::White());
        // Drawn after the facets so that it follows the finished shape and nothing covers it.
        SpriteFactory::Outline(*t, Rgb(30, 24, 20), 2);
        return SpriteFactory::MakeSprite(t, 1);
    });
}

std::shared_ptr<const dv::Sprite> Art::Coin() {
    auto& cache = Painted().Coin;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(48, 48, "coin");
        SpriteFactory::FillEllipse(*t, {1, 1, 46, 46}, Rgb(176, 118, 20));
        // Set off centre inside the dark disc: 2 pixels of rim show at the top, 3 at the sides and
        // 4 at the bottom, which makes the coin look thick and lit from above.
        SpriteFactory::FillEllipse(*t, {4, 3, 40, 40}, Rgb(250, 204, 60));
        SpriteFactory::FillEllipse(*t, {10, 9, 28, 28}, Rgb(226, 168, 36));
        // A pick mark in the middle and a glint.
        SpriteFactory::FillPolygon(*t, {{16, 20}, {24, 14}, {32, 20}, {30, 22}, {24, 18}, {18, 22}},
                                   Rgb(255, 236, 150));
        SpriteFactory::FillRect(*t, {23, 18, 3, 14}, Rgb(255, 236, 150));
        SpriteFactory::FillEllipse(*t, {10, 8, 8, 6}, Rgb(255, 255, 230, 220));
        return SpriteFactory::MakeSprite(t, 1);
    });
}

std::shared_ptr<const dv::Sprite> Art::Button() {
    auto& cache = Painted().Button;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(320, 96, "button");
        SpriteFactory::FillRoundedRect(*t, {0, 4, 320, 92}, 22, Rgb(120, 60, 10));  // the edge below
        // Ends at row 88 while the dark shape ends at 96, so 8 rows of it stay visible as the
        // button's raised edge.
        SpriteFactory::FillRoundedRect(*t, {0, 0, 320, 88}, 22, Rgb(200, 120, 24));
        // A scratch texture used only as a mask; its alpha says how much of each pixel belongs to
        // the rounded face. It is dropped when the painting ends.
        auto face = SpriteFactory::NewTexture(320, 96);
        SpriteFactory::FillRoundedRect(*face, {4, 4, 312, 80}, 18, Color::White());
        // The face's gradient, masked to the rounded face.
        for (int y = 4; y < 84; ++y) {
            // Runs from 0 at row 4 to 79 / 80 at row 83, the same 80 rows the mask covers. Change
            // the mask's rectangle and this range together.
            const float k = static_cast<float>(y - 4) / 80.f;
            const Color c = {dv::Mathf::Lerp(1.f, 0.93f, k), dv::Mathf::Lerp(0.78f, 0.56f, k),
                             dv::Mathf::Lerp(0.30f, 0.12f, k), 1};
            for (int x = 0; x < 320; ++x) {
                // Carrying the mask's alpha over keeps the corners rounded; painting full rows
                // would square them off.
                const float a = face->GetPixel(x, y).A;
                if (a > 0) t->BlendPixel(x, y, {c.R, c.G, c.B, a});
            }
        }
        // Has to follow the gradient, which would otherwise paint over it.
        SpriteFactory::FillRoundedRect(*t, {14, 8, 292, 18}, 9, Rgb(255, 255, 255, 70));  // shine
        auto sprite = SpriteFactory::MakeSprite(t, 1);
        // The borders must enclose whatever may not stretch. The corner radius of 22 fits inside
        // 28 at the sides, the shine ends at row 26 inside the top 30, and the bottom 34 holds the
        // 8 rows of edge plus a 22 radius. They are set before the sprite is returned, since
        // callers get it as const.
        sprite->BorderLeft = sprite->BorderRight = 28;
        sprite->BorderTop = 30;
        sprite->BorderBottom = 34;
        return sprite;
    });
}

std::shared_ptr<const dv::Sprite> Art::Panel() {
    auto& cache = Painted().Panel;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(64, 64, "panel");
        // Solid inside: a stretched panel is then copied rather than blended.
        SpriteFactory::FillRoundedRect(*t, {0, 0, 64, 64}, 12, Rgb(20, 14, 10));
        SpriteFactory::FillRoundedRect(*t, {3, 3, 58, 58}, 10, Rgb(54, 40, 30));
        auto sprite = SpriteFactory::MakeSprite(t, 1);
        // Wider than the outer radius of 12 and than the inner corner, which ends 3 + 10 = 13
        // pixels in, so the stretched middle is one flat colour.
        sprite->BorderLeft = sprite->BorderRight = sprite->BorderTop = sprite->BorderBottom = 16;
        return sprite;
    });
}

const std::vector<dv::Color>& Art::OreTints() {
    // Built on the first call and kept for the whole program, since plain colours do not depend on
    // an engine. Callers may hold the reference. The order is that of the names in the header, so
    // new tints belong at the end.
    static const std::vector<Color> tints = {Rgb(222, 130, 70), Rgb(176, 186, 200), Rgb(255, 210, 60),
                                             Rgb(80, 220, 120), Rgb(230, 60, 80),   Rgb(150, 220, 255)};
    return tints;
}

}  // namespace deepvein
