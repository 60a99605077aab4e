/*
 * Paints the pictures of the popups and loading overlays into textures, pixel by pixel and shape
 * by shape. Each public method takes its slot in a record held by the running engine's store,
 * paints on first use and hands out the shared result afterwards, so a current engine must exist
 * before any call. Both button faces come from one helper that takes a name and three colours. A
 * gradient with rounded corners needs two passes: a white shape on a scratch texture gives the
 * coverage, then the colours are blended through it row by row. Row 0 is the top.
 */
#include "game/ui/PopupArt.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/SpriteFactory.h"
#include "game/assets/Art.h"
#include "game/assets/ArtHelpers.h"

namespace deepvein {
namespace {
using art::Once;
using art::Rgb;
using dv::Color;
using dv::SpriteFactory;

// A button face with an edge below, a vertical gradient and a shine, sliced.
std::shared_ptr<const dv::Sprite> ButtonFace(const char* inName, Color inEdge, Color inTop, Color inBottom) {
    // The edge fills rows 6 to 95 and the face rows 0 to 85, so the lowest 10 rows of edge stay
    // visible and the button looks raised.
    auto t = SpriteFactory::NewTexture(240, 96, inName);
    SpriteFactory::FillRoundedRect(*t, {0, 6, 240, 90}, 24, inEdge);
    // A scratch mask: only its alpha is read below, so the white itself never reaches the button.
    auto face = SpriteFactory::NewTexture(240, 96);
    SpriteFactory::FillRoundedRect(*face, {0, 0, 240, 86}, 24, Color::White());
    for (int y = 0; y < 86; ++y) {
        // The blend runs from 0 in row 0 to 85/86, about 0.99, in row 85.
        const float k = static_cast<float>(y) / 86.f;
        const Color c{dv::Mathf::Lerp(inTop.R, inBottom.R, k), dv::Mathf::Lerp(inTop.G, inBottom.G, k),
                      dv::Mathf::Lerp(inTop.B, inBottom.B, k), 1};
        // The mask's alpha becomes the blend's opacity, which keeps the smoothed corners; pixels
        // outside the shape are skipped and leave the edge colour alone.
        for (int x = 0; x < 240; ++x)
            if (const float a = face->GetPixel(x, y).A; a > 0) t->BlendPixel(x, y, {c.R, c.G, c.B, a});
    }
    SpriteFactory::FillRoundedRect(*t, {16, 8, 208, 16}, 8, Rgb(255, 255, 255, 60));
    auto sprite = SpriteFactory::MakeSprite(t, 1);
    // Wider than the corner radius of 24, so the stretched middle holds no part of a curve.
    sprite->BorderLeft = sprite->BorderRight = 30;
    sprite->BorderTop = 30;
    // The face's lower corners begin 34 rows above the bottom (10 of edge and 24 of radius), so 36
    // keeps them whole.
    sprite->BorderBottom = 36;
    return sprite;
}

// What this file has painted for the running engine; the next engine paints its own.
struct Pictures {
    std::shared_ptr<const dv::Sprite> Window;
    std::shared_ptr<const dv::Sprite> ConfirmButton;
    std::shared_ptr<const dv::Sprite> CloseButton;
    std::shared_ptr<const dv::Sprite> Cross;
    std::shared_ptr<const dv::Sprite> Curtain;
    std::shared_ptr<const dv::Sprite> Bar;
    std::vector<std::shared_ptr<const dv::Sprite>> SpinnerFrames;
};

Pictures& Painted() {
    return dv::Engine::Current().Store<Pictures>();
}
}  // namespace

std::shared_ptr<const dv::Sprite> PopupArt::Window() {
    // Held by reference, because the painted sprite has to land in the engine's record; a copy
    // would leave the slot empty.
    auto& cache = Painted().Window;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(128, 128, "popup-window");
        SpriteFactory::FillRoundedRect(*t, {0, 4, 128, 124}, 30, Rgb(0, 0, 0, 90));  // a soft drop shadow
        // The plates are nested and their radii shrink with the inset (30 at 0, 27 at 3, 22 at 8,
        // 20 at 11), which keeps the rims about equally wide round the corners. This one ends at
        // row 122, leaving 6 rows of shadow below it.
        SpriteFactory::FillRoundedRect(*t, {0, 0, 128, 122}, 30, Rgb(150, 96, 30));
        SpriteFactory::FillRoundedRect(*t, {3, 3, 122, 116}, 27, Rgb(236, 184, 84));
        SpriteFactory::FillRoundedRect(*t, {8, 8, 112, 106}, 22, Rgb(92, 58, 26));
        auto body = SpriteFactory::NewTexture(128, 128);
        SpriteFactory::FillRoundedRect(*body, {11, 11, 106, 100}, 20, Color::White());
        for (int y = 11; y < 111; ++y) {
            // Counted from the body's first row: 0 in row 11 and 0.99 in row 110.
            const float k = static_cast<float>(y - 11) / 100.f;
            const Color c{dv::Mathf::Lerp(0.33f, 0.20f, k), dv::Mathf::Lerp(0.24f, 0.14f, k),
                          dv::Mathf::Lerp(0.18f, 0.10f, k), 1};
            for (int x = 0; x < 128; ++x)
                if (const float a = body->GetPixel(x, y).A; a > 0) t->BlendPixel(x, y, {c.R, c.G, c.B, a});
        }
        SpriteFactory::FillRect(*t, {24, 15, 80, 2}, Rgb(255, 230, 160, 50));  // light on the top edge
        auto sprite = SpriteFactory::MakeSprite(t, 1);
        sprite->BorderLeft = sprite->BorderRight = sprite->BorderTop = 36;
        // The lower corners start at row 92, 36 rows above the texture's end because of the
        // shadow, so this border is larger than the other three.
        sprite->BorderBottom = 40;
        return sprite;
    });
}

std::shared_ptr<const dv::Sprite> PopupArt::ConfirmButton() {
    auto& cache = Painted().ConfirmButton;
    return Once(cache, [] {
        return ButtonFace("popup-confirm", Rgb(40, 96, 30), Rgb(150, 222, 92), Rgb(72, 160, 52));
    });
}

std::shared_ptr<const dv::Sprite> PopupArt::CloseButton() {
    auto& cache = Painted().CloseButton;
    return Once(cache, [] {
        return ButtonFace("popup-close", Rgb(70, 66, 62), Rgb(196, 190, 180), Rgb(132, 126, 118));
    });
}

std::shared_ptr<const dv::Sprite> PopupArt::Cross() {
    auto& cache = Painted().Cross;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(48, 48, "popup-cross");
        // How far each stroke's end is cut along both axes: the first stroke starts with the edge
        // from (8, 13.5) to (13.5, 8), about 7.8 pixels across. The second stroke is its mirror
        // image.
        const float w = 5.5f;
        SpriteFactory::FillPolygon(*t, {{8, 8 + w}, {8 + w, 8}, {40, 40 - w}, {40 - w, 40}}, Rgb(50, 44, 40));
        SpriteFactory::FillPolygon(*t, {{40 - w, 8}, {40, 8 + w}, {8 + w, 40}, {8, 40 - w}}, Rgb(50, 44, 40));
        return SpriteFactory::MakeSprite(t, 1);
    });
}

const std::vector<std::shared_ptr<const dv::Sprite>>& PopupArt::SpinnerFrames() {
    auto& frames = Painted().SpinnerFrames;
    // The caller gets a reference into the engine's record, so a filled list must not be painted
    // again or replaced.
    if (!frames.empty()) return frames;
    frames = [] {
        constexpr int DOTS = 8;
        std::vector<std::shared_ptr<const dv::Sprite>> out;
        for (int frame = 0; frame < DOTS; ++frame) {
            auto t = SpriteFactory::NewTexture(96, 96, "spinner");
            for (int dot = 0; dot < DOTS; ++dot) {
                // The bright dot leads; the ones behind it fade, a comet's tail.
                const int behind = (frame - dot + DOTS) % DOTS;
                // Runs from 1 for the leading dot down to 0.125 for the one 7 steps behind, and
                // sets size, colour and opacity together.
                const float k = 1.f - static_cast<float>(behind) / DOTS;
                // Dot 0 sits at the top, at (48, 14), and the angle falls with each dot, so dot 2
                // is at the right, at (82, 48), and the ring turns clockwise.
                const float angle = dv::Mathf::PI / 2 - 2 * dv::Mathf::PI * static_cast<float>(dot) / DOTS;
                const float cx = 48 + 34 * std::cos(angle), cy = 48 - 34 * std::sin(angle);
                // From 9 for the leading dot to 5.5 for the last. The ring's 34 plus 9 is 43,
                // within the 48 from centre to border.
                const float r = 5.f + 4.f * k;
                SpriteFactory::FillEllipse(*t, {cx - r, cy - r, 2 * r, 2 * r},
                                           {1.f, dv::Mathf::Lerp(0.72f, 0.86f, k),
                                            dv::Mathf::Lerp(0.3f, 0.5f, k), 0.25f + 0.75f * k});
            }
            out.push_back(SpriteFactory::MakeSprite(t, 1));
        }
        return out;
    }();
    return frames;
}

std::shared_ptr<const dv::Sprite> PopupArt::Curtain() {
    auto& cache = Painted().Curtain;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(270, 480, "curtain");
        SpriteFactory::VerticalGradient(*t, {0, 0, 270, 480}, Rgb(62, 44, 32), Rgb(16, 11, 9));
        SpriteFactory::Speckle(*t, {0, 0, 270, 480}, Rgb(0, 0, 0, 70), 0.05f, 11, 2);
        SpriteFactory::Speckle(*t, {0, 0, 270, 480}, Rgb(255, 230, 190, 18), 0.03f, 23, 1);
        // Slanted strata, each a little darker than the rock around it.
        for (int band = 0; band < 7; ++band) {
            // The bands start at 40, 104 and so on to 424 on the left side, and climb 26 pixels
            // towards the right.
            const float y = 40.f + 64.f * static_cast<float>(band);
            SpriteFactory::FillPolygon(*t, {{0, y}, {270, y - 26}, {270, y - 18}, {0, y + 9}},
                                       Rgb(0, 0, 0, 46));
        }
        // Seams of ore glinting in the rock.
        const auto& tints = Art::OreTints();
        // A fixed start value makes the same curtain on every run. The unsigned product wraps at
        // 32 bits, which the sequence relies on.
        std::uint32_t s = 97;
        for (int i = 0; i < 36; ++i) {
            s = s * 1664525U + 1013904223U;
            // The low 8 bits are dropped because they repeat after short cycles in such a
            // generator. The largest x is 261, so a diamond 8 wide still ends inside the 270
            // columns.
            const float x = static_cast<float>((s >> 8) % 262U);
            s = s * 1664525U + 1013904223U;
            // Between 170 and 469, so the ore stays out of the upper part and clear of the lower
            // border.
            const float y = 170.f + static_cast<float>((s >> 8) % 300U);
            // The tints are taken in turn; the list must not be empty, since the remainder would
            // divide by zero.
            const Color c = tints[static_cast<std::size_t>(i) % tints.size()];
            SpriteFactory::FillPolygon(*t, {{x, y}, {x + 4, y - 3}, {x + 8, y}, {x + 4, y + 3}},
                                       {c.R, c.G, c.B, 0.75f});
        }
        return SpriteFactory::MakeSprite(t, 1);
    });
}

std::shared_ptr<const dv::Sprite> PopupArt::Bar() {
    auto& cache = Painted().Bar;
    return Once(cache, [] {
        auto t = SpriteFactory::NewTexture(64, 24, "bar");
        // The radius is half the height, so both ends are half circles, and the side borders of 12
        // cover exactly these caps.
        SpriteFactory::FillRoundedRect(*t, {0, 0, 64, 24}, 12, Color::White());
        auto sprite = SpriteFactory::MakeSprite(t, 1);
        sprite->BorderLeft = sprite->BorderRight = 12;
        sprite->BorderTop = sprite->BorderBottom = 11;
        return sprite;
    });
}

}  // namespace deepvein
