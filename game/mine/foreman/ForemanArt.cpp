/*
 * Turns grids of letters into the pictures of the three foremen and the merchant. Figure picks a
 * grid and a palette that gives each letter its colour, paints the cells as blocks, outlines the
 * shape and makes a sprite of it. The foremen share one grid and differ in the vest colour, while
 * the merchant has a grid of his own and adds to the foremen's palette. A finished sprite stays in
 * the running engine's store, so a figure is painted on its first request and handed out again
 * after that.
 */
#include "game/mine/foreman/ForemanArt.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/SpriteFactory.h"
#include "game/assets/ArtHelpers.h"

namespace deepvein {
namespace {
using art::Rgb;
using dv::Color;

// 24 x 30 cells of 4 pixels, facing left towards the work.
const std::vector<std::string> FOREMAN_ROWS = {
    "........wwwwww..........", ".......wwwwwwwwL........", "......wwwwwwwwwwL.......",
    "......WWWWWWWWWW........", ".......ssssssss.........", ".......sesssess.........",
    ".......ssssssss.........", ".......sMMMMMMs.........", "........ssssss..........",
    "......vvvvvvvvvv........", ".....vvvvvvvvvvvv.......", "....vvvyvvvvvyvvvv......",
    "...cccvvvvvvvvvvvss.....", "...cPcvvvyvvvvyvvss.....", "...cPcvvvvvvvvvvv.......",
    "...cccvvvvvvvvvvv.......", "......BBBBBBBBBB........", "......pppppppppp........",
    "......pppppppppp........", "......ppppp.pppp........", "......pppp...ppp........",
    "......pppp...ppp........", "......pppp...ppp........", "......pppp...ppp........",
    ".....kkkkk...kkkk.......", ".....kkkkk...kkkkk......",
};

// The merchant's letters h, r, a, g and Y get their colours in Figure's merchant branch, so a new
// letter here needs an entry there. The grid has the foremen's width of 24 cells, which the
// texture size relies on.
const std::vector<std::string> MERCHANT_ROWS = {
    ".......hhhhhhhh.........", ".......hhhhhhhh.........", ".......hhhhhhhh.........",
    ".......rrrrrrrr.........", ".....hhhhhhhhhhhh.......", ".......ssssssss.........",
    ".......sesssess.........", ".......ssssssss.........", ".......sMMMMMMs.........",
    "........ssssss..........", "......vvvvvvvvvv........", ".....vvvaaaaaavvv.......",
    "....vvvvaaaaaavvvv......", "....ssvvaaaaaavvss..gg..", "....ssvvaaaaaavvss.gYYg.",
    "......vvaaaaaavv...gYYg.", "......BBaaaaaaBB....gg..", "......ppaaaaaapp........",
    "......pppppppppp........", "......ppppp.pppp........", "......pppp...ppp........",
    "......pppp...ppp........", "......pppp...ppp........", "......pppp...ppp........",
    ".....kkkkk...kkkk.......", ".....kkkkk...kkkkk......",
};

}  // namespace

std::shared_ptr<const dv::Sprite> ForemanArt::Figure(EForemanFigure inFigure) {
    struct Figures {  // painted for the running engine; the next one paints its own
        std::array<std::shared_ptr<const dv::Sprite>, 4> All;
    };
    // The enum value is the index, so a fifth figure needs a larger array. The slot is a
    // reference: assigning it at the end is what fills the store.
    auto& slot = dv::Engine::Current().Store<Figures>().All[static_cast<std::size_t>(inFigure)];
    if (slot) return slot;
    // Each foreman wears the colour of the building he runs.
    Color vest = Rgb(236, 112, 28);
    // The shaft foreman keeps the orange set above; the merchant's vest is replaced in the palette
    // below.
    if (inFigure == EForemanFigure::Elevator) vest = Rgb(58, 160, 88);
    if (inFigure == EForemanFigure::Warehouse) vest = Rgb(140, 70, 170);
    std::map<char, Color> palette = {
        {'w', Rgb(250, 250, 244)},
        {'W', Rgb(206, 206, 198)},
        {'L', Rgb(255, 240, 160)},
        {'s', Rgb(236, 188, 150)},
        {'e', Rgb(40, 30, 30)},
        {'M', Rgb(110, 70, 40)},
        {'v', vest},
        {'y', Rgb(255, 236, 90)},
        {'c', Rgb(120, 84, 48)},
        {'P', Rgb(246, 240, 226)},
        {'B', Rgb(60, 40, 26)},
        {'p', Rgb(54, 58, 70)},
        {'k', Rgb(40, 28, 20)},
    };
    const bool merchant = inFigure == EForemanFigure::Merchant;
    if (merchant) {
        palette['h'] = Rgb(44, 36, 40);
        palette['r'] = Rgb(200, 40, 50);
        // Overwrites the vest entry made above; skin, belt, trousers and boots stay shared with
        // the foremen.
        palette['v'] = Rgb(120, 36, 44);
        palette['a'] = Rgb(238, 226, 200);
        palette['g'] = Rgb(176, 118, 20);
        palette['Y'] = Rgb(250, 204, 60);
    }
    const auto& rows = merchant ? MERCHANT_ROWS : FOREMAN_ROWS;
    // 24 cells of 4 pixels and 4 more make 100 pixels across, and 26 rows make 108 in height. The
    // extra 4 leave a margin of 2 on each side, matching the offset of 2 in PixelArt, so the
    // outline has room.
    auto t = dv::SpriteFactory::NewTexture(24 * 4 + 4, static_cast<int>(rows.size()) * 4 + 4,
                                           merchant ? "merchant" : "foreman");
    dv::SpriteFactory::PixelArt(*t, 2, 2, rows, palette, 4);
    // Comes after the cells, since the outline follows the shape they have painted.
    dv::SpriteFactory::Outline(*t, Rgb(24, 16, 12), 2);
    slot = dv::SpriteFactory::MakeSprite(t, 0.9f, {0.5f, 0});
    return slot;
}

}  // namespace deepvein
