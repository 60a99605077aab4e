#pragma once
// Drawing pictures in code: shapes with soft edges, gradients, outlines,
// speckles and small pixel drawings, painted into a Texture. The game's art is
// made with these, so nothing has to be loaded from files.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace dv {

/// Paints into textures. Coordinates are texture pixels from the top-left corner.
class SpriteFactory {
public:
    /// A clear texture.
    static std::shared_ptr<Texture> NewTexture(int inWidth, int inHeight, std::string inName = {});
    /// The texture as one sprite.
    static std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<const Texture> inImage, float inPixelsPerUnit = 1,
                                              Vector2 inPivot = {0.5f, 0.5f});

    /// Paints a rectangle; pixels it only partly covers get that share of the colour.
    static void FillRect(Texture& ioImage, Rect inArea, Color inColor);
    /// Corners rounded by a radius in pixels; edges are anti-aliased.
    static void FillRoundedRect(Texture& ioImage, Rect inArea, float inRadius, Color inColor);
    /// Paints the ellipse inside a rectangle, with a soft edge.
    static void FillEllipse(Texture& ioImage, Rect inArea, Color inColor);
    /// Any simple polygon (points in order), covered by 4x4 samples per pixel.
    static void FillPolygon(Texture& ioImage, const std::vector<Vector2>& inPoints, Color inColor);
    /// From inTop on the first row of the area to inBottom on its last.
    static void VerticalGradient(Texture& ioImage, Rect inArea, Color inTop, Color inBottom);
    /// Adds a ring of inColor, inWidth pixels wide, around everything already drawn.
    static void Outline(Texture& ioImage, Color inColor, int inWidth = 1);
    /// Scatters dots of a colour over the area; the same seed always gives the same dots.
    static void Speckle(Texture& ioImage, Rect inArea, Color inColor, float inDensity, std::uint32_t inSeed,
                        int inDotSize = 1);
    /// A pixel drawing: one string per row, each character looked up in the palette
    /// (characters not in it stay clear), each cell inCell pixels square.
    static void PixelArt(Texture& ioImage, int inX, int inY, const std::vector<std::string>& inRows,
                         const std::map<char, Color>& inPalette, int inCell = 1);
};

}  // namespace dv
