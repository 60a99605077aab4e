#pragma once
// The SDL2 drawing backend, over any SDL renderer: the hardware one of a
// window or the software one of an offscreen target. Images are uploaded once
// and kept while used; text is drawn with SDL_ttf and kept as textures too.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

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
    SdlRenderer(SDL_Renderer* inRenderer, FontSource inFont);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vector2 OutputSize() const override;
    void BeginFrame(Color inClear) override;
    void DrawSprite(const SpriteDraw& inDraw) override;
    void FillRect(const Rect& inRect, Color inColor) override;
    void DrawText(std::string_view inText, float inPixelSize, Color inColor, Vector2 inPosition) override;
    Vector2 MeasureText(std::string_view inText, float inPixelSize) override;
    void SetClip(std::optional<Rect> inClip) override;
    std::optional<FrameCapture> Capture() override;
    void EndFrame() override;

    /// Whether a font could be opened (text is skipped without one).
    bool HasFont();

private:
    struct CachedImage {
        SDL_Texture* Texture = nullptr;
        std::uint64_t Version = 0;
        std::int64_t LastUsed = 0;
    };
    struct CachedText {
        SDL_Texture* Texture = nullptr;
        int Width = 0, Height = 0;
        std::int64_t LastUsed = 0;
    };
    SDL_Texture* Upload(const Texture& inImage);
    TTF_Font* FontOfSize(int inPixelSize);
    void Evict();

    SDL_Renderer* _renderer;
    FontSource _fontSource;
    bool _ttfStarted = false;
    bool _fontFailed = false;
    std::map<int, TTF_Font*> _fonts;
    std::unordered_map<std::uint64_t, CachedImage> _images;
    std::unordered_map<std::string, CachedText> _texts;
    std::int64_t _frame = 0;
    int _outputHeight = 0;
};

}  // namespace dv
