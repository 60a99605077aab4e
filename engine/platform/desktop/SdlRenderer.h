#pragma once
// The SDL2 drawing backend, over any SDL renderer: the hardware one of a
// window or the software one of an offscreen target. Images are uploaded once
// and kept while used; text is drawn with SDL_ttf and kept as textures too.
// On the software renderer, the run of draws a frame starts with that repeats
// the last frame's (backdrops that do not move) is drawn once into a texture
// and copied in its place.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;
// SDL_ttf spells its font type this way; the forward declaration must match it.
typedef struct _TTF_Font TTF_Font;  // NOLINT(modernize-use-using,bugprone-reserved-identifier)

namespace dv {

/// Where the interface font lives: a file and the face inside it.
struct FontSource {
    std::string Path;
    int FaceIndex = 0;
};

/// The font the platform draws interface text with: the CJK sans face (Korean
/// first) when installed, else a common sans; empty when none is found.
/// DEEPVEIN_FONT (a path, optionally ":" and a face index) overrides the search.
FontSource FindInterfaceFont();

/// Draws through an SDL renderer it does not own.
class SdlRenderer final : public IRenderer {
public:
    /// inTargetFormat is the pixel format of what the renderer draws into; without one
    /// (0) it is the window's, and a renderer with neither keeps no unchanged start.
    /// inTargetSurface is the surface a software renderer without a window draws into.
    SdlRenderer(SDL_Renderer* inRenderer, FontSource inFont, std::uint32_t inTargetFormat = 0,
                SDL_Surface* inTargetSurface = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vector2 OutputSize() const override;
    void BeginFrame(std::optional<Color> inClear) override;
    void DrawSprite(const SpriteDraw& inDraw) override;
    void FillRect(const Rect& inRect, Color inColor) override;
    void DrawText(std::string_view inText, float inPixelSize, Color inColor, Vector2 inPosition) override;
    Vector2 MeasureText(std::string_view inText, float inPixelSize) override;
    void SetClip(std::optional<Rect> inClip) override;
    std::optional<FrameCapture> Capture() override;
    std::optional<FrameCapture> CaptureRegion(const Rect& inRect) override;
    void EndFrame() override;

    /// Whether a font could be opened (text is skipped without one).
    bool HasFont();
    /// How many draws of the last frame came from the kept picture of its unchanged start.
    int ReusedDraws() const { return _reusedDraws; }

private:
    /// One draw of a frame as asked, kept to tell whether the next frame starts the same.
    struct Command {
        enum class EKind : std::uint8_t { Clear, Sprite, Fill, Text, Clip };
        EKind Kind = EKind::Clear;
        /// Sprite: the whole draw; fill, clip and clear: Target and Tint; text: Target.X/Y and Tint.
        SpriteDraw Draw;
        /// The image's identity and pixels' version, compared instead of its pointer, which a
        /// later frame may no longer hold.
        std::uint64_t ImageId = 0, ImageVersion = 0;
        /// A clip that is lifted, a clear that is skipped.
        bool None = false;
        float PixelSize = 0;
        std::string Text;
        bool Same(const Command& inOther) const;
    };
    void Submit(Command&& inCommand);
    void Run(const Command& inCommand);
    /// Draws what was held back: the kept picture when it covers it, the held draws otherwise.
    void Release();
    void ApplyClip(const std::optional<Rect>& inClip);
    /// Marks a cached image or text as used this frame.
    void Touch(std::int64_t& inLastUsed);
    void DrawSpriteNow(const SpriteDraw& inDraw);
    void FillRectNow(const Rect& inRect, Color inColor);
    /// A see-through fill blended straight into a software target with SDL's own arithmetic, many
    /// times faster than its pixel-by-pixel fill; false when the target is not one it can reach.
    bool BlendFill(const Rect& inRect, Color inColor);
    void DrawTextNow(const std::string& inText, float inPixelSize, Color inColor, Vector2 inPosition);

    struct CachedImage {
        SDL_Texture* Texture = nullptr;
        std::uint64_t Version = 0;
        std::int64_t LastUsed = 0;
        int Width = 0, Height = 0;
        /// Summed counts of pixels that are not fully opaque, (Width + 1) x (Height + 1).
        std::vector<std::uint32_t> SeeThrough;
        /// Whether every pixel of a source region is fully opaque.
        bool Solid(const SDL_Rect& inSource) const;
        /// The pixels as uploaded (kept for baking on a software renderer).
        std::vector<std::uint32_t> Pixels;
    };
    /// Pixels of a row of a picture, from X on, that are not fully clear.
    struct PixelRun {
        int Y = 0, X = 0, Length = 0;
    };
    /// A picture already scaled, mirrored, turned and tinted the way it is drawn, so the
    /// software renderer only has to copy or blend it (its scaled and tinted paths are slow).
    struct BakedImage {
        /// Made when first drawn through SDL; a picture copied straight may never need one.
        SDL_Texture* Texture = nullptr;
        int Width = 0, Height = 0;
        /// Where the baked picture's top-left corner sits relative to the target's top-left corner.
        int OffsetX = 0, OffsetY = 0;
        bool Solid = false;
        /// Every pixel either fully opaque or fully clear, as most of the art is: copied, not blended.
        bool Masked = false;
        std::uint64_t Version = 0;
        std::int64_t LastUsed = 0;
        /// The pixels as baked, kept while the picture is put down straight into a software target
        /// instead of through SDL.
        std::vector<std::uint32_t> Pixels;
        /// A see-through picture's runs of pixels that are not fully clear, row by row.
        std::vector<PixelRun> Runs;
    };
    struct CachedText {
        /// Made when first drawn through SDL.
        SDL_Texture* Texture = nullptr;
        int Width = 0, Height = 0;
        std::int64_t LastUsed = 0;
        /// The rendered glyphs, kept while the text is blended straight into a software target,
        /// and their runs.
        std::vector<std::uint32_t> Pixels;
        std::vector<PixelRun> Runs;
    };
    CachedImage* Upload(const Texture& inImage, int inFlip);
    /// The baked form of a draw, made now when the frame's allowance lasts; null to draw it directly.
    BakedImage* Bake(const SpriteDraw& inDraw, const SDL_Rect& inSource, int inFlip);
    /// The software target draws may write into themselves, once what SDL has queued has landed,
    /// and the rectangle its clip leaves open; null when drawing goes into a texture or the target's
    /// pixels are not 32-bit RGB in the usual order.
    SDL_Surface* StraightTarget(SDL_Rect& outOpen);
    /// Puts a picture down in the target with its top-left corner at (inX, inY), leaving the bytes
    /// SDL's copy (a solid picture) or blend would leave: its runs copied when masked, blended
    /// otherwise. False when it cannot, and the picture then goes through SDL.
    bool PutStraight(const std::vector<std::uint32_t>& inPixels, int inWidth, int inHeight, bool inSolid,
                     bool inMasked, const std::vector<PixelRun>& inRuns, int inX, int inY);
    /// The baked picture's SDL texture, made from its kept pixels when first needed.
    SDL_Texture* TextureOf(BakedImage& inBaked);
    SDL_Texture* TextureOf(CachedText& inText);
    TTF_Font* FontOfSize(int inPixelSize);
    void Evict();

    SDL_Renderer* _renderer;
    FontSource _fontSource;
    bool _ttfStarted = false;
    bool _fontFailed = false;
    // One face for every size: each face of the CJK collection opened costs megabytes, so a size is set
    // on the one face rather than opened anew (sizes change only when a text is measured or rendered
    // for the first time; both are cached).
    TTF_Font* _font = nullptr;
    int _fontSize = 0;
    std::unordered_map<std::uint64_t, CachedImage> _images;
    std::unordered_map<std::string, CachedText> _texts;
    std::unordered_map<std::string, float> _widths;
    /// What makes two baked pictures the same: image, source, size, mirroring, turn, pivot and tint.
    struct BakeKey {
        std::uint64_t Image = 0;
        std::array<int, 10> Shape{};
        std::uint32_t Tint = 0;
        bool operator==(const BakeKey&) const = default;
    };
    struct BakeKeyHash {
        std::size_t operator()(const BakeKey& inKey) const {
            std::size_t h =
                std::hash<std::uint64_t>{}(inKey.Image) ^ (std::size_t{inKey.Tint} * 0x9E3779B97F4A7C15ULL);
            for (int v : inKey.Shape) h = (h ^ static_cast<std::size_t>(v)) * 0x100000001B3ULL;
            return h;
        }
    };
    std::unordered_map<BakeKey, BakedImage, BakeKeyHash> _baked;
    using BakedEntry = std::pair<const BakeKey, BakedImage>;
    /// Points the draw's sprite at the baked picture it was drawn with.
    void Note(const SpriteDraw& inDraw, BakedEntry* inEntry) const;
    /// What sprites' notes must carry to be followed; changes whenever a baked picture is given back.
    std::uint64_t _memoStamp;
    bool _software = false;
    /// A software renderer whose target's pixels this one reaches (a window's surface or the
    /// surface it was given): baked pictures and texts are put down in it straight. SDL's blits
    /// cost more per picture, and every texture that ever blitted into the target makes destroying
    /// any other texture slower.
    bool _straight = false;
    std::uint32_t _solidFormat = 0;
    int _bakesThisFrame = 0;
    std::int64_t _frame = 0;
    int _outputHeight = 0;

    // The unchanged start. Draws that repeat the last frame's first ones are held back; at the
    // first new one, the kept picture of that start (or the held draws) is put down first.
    std::uint32_t _targetFormat = 0;
    SDL_Surface* _targetSurface = nullptr;
    bool _keepsStart = false;
    bool _recording = false;
    bool _holding = false;
    std::vector<Command> _previous, _current;
    std::optional<Rect> _heldClip;
    SDL_Texture* _start = nullptr;
    int _startWidth = 0, _startHeight = 0;
    /// Draws the kept picture holds, and the clip in force after them.
    std::size_t _startLength = 0;
    std::optional<Rect> _startClip;
    /// The last-used marks of the images and texts the kept start was drawn with, and whether
    /// draws now add theirs.
    std::vector<std::int64_t*> _startUses;
    bool _pinning = false;
    int _reusedDraws = 0;
};

}  // namespace dv
