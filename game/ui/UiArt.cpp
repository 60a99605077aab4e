/*
 * Paints the interface's sprites on first use and hands out shared pointers to them. Each method
 * takes its slot from the running engine's store, so an engine must be current, and gives Once a
 * lambda that draws from back to front: a later shape covers an earlier one. Texture rows count
 * downward, so a larger y is lower in the picture. Pictures meant to stretch get borders; the
 * others are plain sprites.
 */
#include "game/ui/UiArt.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/SpriteFactory.h"
#include "game/assets/ArtHelpers.h"

namespace deepvein {
namespace {
using art::Once;
using art::Rgb;
using art::Sliced;
using dv::Color;
using dv::SpriteFactory;

// What this file has painted for the running engine; the next engine paints its own.
struct Pictures {
    std::shared_ptr<const dv::Sprite> Toast;
    std::shared_ptr<const dv::Sprite> ToastIcon;
    std::shared_ptr<const dv::Sprite> GaugeFrame;
    std::shared_ptr<const dv::Sprite> GaugeFill;
    std::shared_ptr<const dv::Sprite> DisabledButton;
    std::shared_ptr<const dv::Sprite> Hand;
    std::shared_ptr<const dv::Sprite> ForemanBadge;
    std::shared_ptr<const dv::Sprite> UpArrow;
};

Pictures& Painted() {
    return dv::Engine::Current().Store<Pictures>();
}
}  // namespace

std::shared_ptr<const dv::Sprite> UiArt::Toast() {
    // The reference matters: with a copy of the pointer, the stored slot would stay empty and the
    // banner would be painted again on each call.
    auto& cache = Painted().Toast;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(128, 64, "toast");
        SpriteFactory::FillRoundedRect(*t, {0, 2, 128, 62}, 20, Rgb(16, 10, 6, 235));  // shadow below
        // Ends at row 60 while the shadow runs to 64, so four dark rows show beneath. The face
        // starts at 4 and leaves a 4-pixel rim of gold all round.
        SpriteFactory::FillRoundedRect(*t, {0, 0, 128, 60}, 20, Rgb(214, 160, 52));    // gold rim
        SpriteFactory::FillRoundedRect(*t, {4, 4, 120, 52}, 16, Rgb(46, 32, 24));
        SpriteFactory::VerticalGradient(*t, {8, 8, 112, 18}, Rgb(86, 62, 44), Rgb(58, 42, 30));
        SpriteFactory::FillRoundedRect(*t, {10, 6, 108, 6}, 3, Rgb(255, 236, 170, 60));  // shine
        // Borders of 24 hold the 20-pixel corners whole, so only the middle stretches when the
        // toast layout sizes the banner to 860 x 190.
        return Sliced(t, 24, 24);
    });
}

std::shared_ptr<const dv::Sprite> UiArt::ToastIcon() {
    auto& cache = Painted().ToastIcon;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(64, 64, "toast_icon");
        SpriteFactory::FillEllipse(*t, {2, 2, 60, 60}, Rgb(120, 30, 24));
        SpriteFactory::FillEllipse(*t, {6, 5, 52, 52}, Rgb(214, 64, 48));
        // An empty purse: a coin with a slash through it.
        SpriteFactory::FillEllipse(*t, {16, 15, 32, 32}, Rgb(250, 204, 60));
        SpriteFactory::FillEllipse(*t, {21, 20, 22, 22}, Rgb(226, 168, 36));
        // The band is about 7 pixels wide (5 across, 5 down) and runs from lower left to upper
        // right, with both ends past the coin's edge.
        SpriteFactory::FillPolygon(*t, {{14, 46}, {46, 14}, {51, 19}, {19, 51}}, Rgb(255, 246, 236));
        // Comes last so that it follows the finished shape; the disc's 2-pixel margin leaves room
        // for the line.
        SpriteFactory::Outline(*t, Rgb(30, 16, 12), 2);
        return SpriteFactory::MakeSprite(t, 1);
    });
}

std::shared_ptr<const dv::Sprite> UiArt::GaugeFrame() {
    auto& cache = Painted().GaugeFrame;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(64, 24, "gauge_frame");
        SpriteFactory::FillRoundedRect(*t, {0, 0, 64, 24}, 10, Rgb(18, 12, 8));
        SpriteFactory::FillRoundedRect(*t, {2, 2, 60, 20}, 8, Rgb(40, 30, 24));
        SpriteFactory::FillRoundedRect(*t, {3, 3, 58, 5}, 3, Rgb(10, 6, 4, 160));  // inner shadow
        // The borders equal the outer corner radius of 10; with smaller ones the corners would
        // stretch along with the gauge.
        return Sliced(t, 10, 10);
    });
}

std::shared_ptr<const dv::Sprite> UiArt::GaugeFill() {
    auto& cache = Painted().GaugeFill;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(64, 16, "gauge_fill");
        // The white above covers rows 0 to 12, so this grey stays visible only as a lower edge.
        // Neither has a hue, which leaves the colour to the tint.
        SpriteFactory::FillRoundedRect(*t, {0, 0, 64, 16}, 7, Rgb(200, 200, 200));
        SpriteFactory::FillRoundedRect(*t, {0, 0, 64, 12}, 7, Rgb(255, 255, 255));
        SpriteFactory::FillRoundedRect(*t, {5, 2, 54, 4}, 2, Rgb(255, 255, 255, 255));
        SpriteFactory::FillRect(*t, {4, 11, 56, 3}, Rgb(170, 170, 170));
        return Sliced(t, 7, 7);
    });
}

std::shared_ptr<const dv::Sprite> UiArt::UpArrow() {
    auto& cache = Painted().UpArrow;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(32, 32, "up_arrow");
        // The tip is at (16, 3), the shoulders at y 19, and a stem 12 wide runs down to y 29, all
        // mirrored about x = 16. The lit face lies wholly inside this shape.
        SpriteFactory::FillPolygon(*t, {{16, 3}, {30, 19}, {22, 19}, {22, 29}, {10, 29}, {10, 19}, {2, 19}},
                                   Rgb(110, 240, 90));
        SpriteFactory::FillPolygon(*t, {{16, 7}, {25, 17}, {19, 17}, {19, 20}, {13, 20}, {13, 17}, {7, 17}},
                                   Rgb(170, 255, 150));  // a lit face
        SpriteFactory::Outline(*t, Rgb(20, 60, 16), 2);
        return SpriteFactory::MakeSprite(t, 1);
    });
}

std::shared_ptr<const dv::Sprite> UiArt::DisabledButton() {
    auto& cache = Painted().DisabledButton;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(320, 96, "button_disabled");
        SpriteFactory::FillRoundedRect(*t, {0, 4, 320, 92}, 22, Rgb(58, 54, 52));  // the edge below
        SpriteFactory::FillRoundedRect(*t, {0, 0, 320, 88}, 22, Rgb(104, 98, 94));
        // Light enough stone that a dark price on it reads at 5:1 or better.
        SpriteFactory::FillRoundedRect(*t, {4, 4, 312, 80}, 18, Rgb(176, 170, 164));
        // A square-cornered area that still fits the rounded face: its corner (18, 80) lies about
        // 15 pixels from the rounding's centre (22, 66), within the radius of 18.
        SpriteFactory::VerticalGradient(*t, {18, 30, 284, 50}, Rgb(176, 170, 164), Rgb(158, 152, 146));
        SpriteFactory::FillRoundedRect(*t, {14, 8, 292, 18}, 9, Rgb(255, 255, 255, 40));  // a dull shine
        auto sprite = SpriteFactory::MakeSprite(t, 1);
        // Set by hand because top and bottom differ: 34 covers the 22-pixel corner plus the
        // 8-pixel edge below the face, and 30 holds the shine, which ends at y 26.
        sprite->BorderLeft = sprite->BorderRight = 28;
        sprite->BorderTop = 30;
        sprite->BorderBottom = 34;
        return sprite;
    });
}

std::shared_ptr<const dv::Sprite> UiArt::Hand() {
    auto& cache = Painted().Hand;
    return Once(cache, [] {
        // 16 x 20 cells of 4 pixels: a gloved hand pointing up, cuff at the bottom.
        const std::vector<std::string> rows = {
            ".....ww.........", "....wWWw........", "....wWWw........", "....wWWw........",
            "....wWWw........", "....wWWwww......", "....wWWwWWwww...", "..www.WwWWwWWw..",
            ".wWWwWWwWWwWWww.", ".wWWWWWWWWWWWWw.", ".wWWWWWWWWWWWWw.", ".wWWWWWWWWWWWWw.",
            "..wWWWWWWWWWWw..", "..wWWWWWWWWWWw..", "...wWWWWWWWWw...", "...wWWWWWWWWw...",
            "...cccccccccc...", "...cCCCCCCCCc...", "...cCCCCCCCCc...", "...cccccccccc...",
        };
        const std::map<char, Color> palette = {{'w', Rgb(200, 190, 180)},
                                               {'W', Rgb(255, 252, 246)},
                                               {'c', Rgb(150, 80, 20)},
                                               {'C', Rgb(240, 170, 40)}};
        // The cells cover 64 x 80; the 8 added each way make a 4-pixel margin on every side,
        // enough for the 3-pixel outline.
        auto t = SpriteFactory::NewTexture(16 * 4 + 8, 20 * 4 + 8, "hand");
        SpriteFactory::PixelArt(*t, 4, 4, rows, palette, 4);
        SpriteFactory::Outline(*t, Rgb(30, 20, 14), 3);
        // 0.4 of 72 is about 29 pixels across, within the fingertip's top row (24 to 32), so
        // placing the hand places the point it taps.
        return SpriteFactory::MakeSprite(t, 1, {0.4f, 1});
    });
}

std::shared_ptr<const dv::Sprite> UiArt::ForemanBadge() {
    auto& cache = Painted().ForemanBadge;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(48, 48, "foreman_badge");
        SpriteFactory::FillEllipse(*t, {1, 1, 46, 46}, Rgb(60, 110, 170));
        SpriteFactory::FillEllipse(*t, {4, 3, 40, 40}, Rgb(90, 150, 220));
        // A white helmet with its brim and lamp.
        SpriteFactory::FillEllipse(*t, {11, 12, 26, 22}, Rgb(250, 250, 246));
        // Painted over the dome and 3 pixels wider on each side, so it reads as a brim. The lamp
        // must also follow the dome, or it would be covered.
        SpriteFactory::FillRect(*t, {8, 26, 32, 5}, Rgb(220, 220, 214));
        SpriteFactory::FillEllipse(*t, {20, 15, 8, 7}, Rgb(255, 220, 90));
        SpriteFactory::Outline(*t, Rgb(20, 24, 40), 2);
        return SpriteFactory::MakeSprite(t, 1);
    });
}

}  // namespace deepvein
