#include "engine/platform/desktop/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"

namespace dv {
namespace {
Uint8 Byte(float inChannel) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(inChannel) * 255.f)); }

// Texts and images not drawn for this many frames give their textures back.
constexpr std::int64_t EVICT_AFTER_FRAMES = 180;
}  // namespace

FontSource FindInterfaceFont() {
    if (const char* env = std::getenv("DEEPVEIN_FONT"); env && *env) {
        std::string spec = env;
        FontSource source{spec, 0};
        if (auto colon = spec.rfind(':'); colon != std::string::npos && colon + 1 < spec.size() &&
                                           spec.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
            source.Path = spec.substr(0, colon);
            source.FaceIndex = std::atoi(spec.c_str() + colon + 1);
        }
        return source;
    }
    // Face 1 of the CJK collection is its Korean face.
    const FontSource candidates[] = {
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
    };
    std::error_code ec;
    for (const auto& c : candidates)
        if (std::filesystem::exists(c.Path, ec)) return c;
    return {};
}

SdlRenderer::SdlRenderer(SDL_Renderer* inRenderer, FontSource inFont)
    : _renderer(inRenderer), _fontSource(std::move(inFont)) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, image] : _images) SDL_DestroyTexture(image.Texture);
    for (auto& [key, text] : _texts) SDL_DestroyTexture(text.Texture);
    for (auto& [size, font] : _fonts) TTF_CloseFont(font);
    if (_ttfStarted) TTF_Quit();
}

Vector2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::BeginFrame(Color inClear) {
    ++_frame;
    _outputHeight = static_cast<int>(OutputSize().Y);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, Byte(inClear.R), Byte(inClear.G), Byte(inClear.B), 255);
    SDL_RenderClear(_renderer);
}

SDL_Texture* SdlRenderer::Upload(const Texture& inImage) {
    CachedImage& cached = _images[inImage.Id()];
    cached.LastUsed = _frame;
    if (cached.Texture && cached.Version == inImage.Version()) return cached.Texture;
    if (!cached.Texture) {
        cached.Texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, inImage.Width(),
                                           inImage.Height());
        if (!cached.Texture) {
            Log::Error(std::string("[SdlRenderer] cannot make a texture for ") + inImage.Name() + ": " + SDL_GetError());
            _images.erase(inImage.Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.Texture, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(cached.Texture, nullptr, inImage.Bytes().data(), inImage.Width() * 4);
    cached.Version = inImage.Version();
    return cached.Texture;
}

void SdlRenderer::DrawSprite(const SpriteDraw& inDraw) {
    if (!inDraw.Image || inDraw.Tint.A <= 0) return;
    SDL_Texture* texture = Upload(*inDraw.Image);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, Byte(inDraw.Tint.R), Byte(inDraw.Tint.G), Byte(inDraw.Tint.B));
    SDL_SetTextureAlphaMod(texture, Byte(inDraw.Tint.A));
    const SDL_Rect src{static_cast<int>(inDraw.Source.X), static_cast<int>(inDraw.Source.Y),
                       static_cast<int>(inDraw.Source.W), static_cast<int>(inDraw.Source.H)};
    const float top = static_cast<float>(_outputHeight) - inDraw.Target.YMax();
    const SDL_FRect dst{inDraw.Target.X, top, inDraw.Target.W, inDraw.Target.H};
    const int flip = (inDraw.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (inDraw.FlipY ? SDL_FLIP_VERTICAL : 0);
    if (inDraw.Rotation == 0 && flip == 0) {
        SDL_RenderCopyF(_renderer, texture, &src, &dst);
        return;
    }
    // SDL turns clockwise on a y-down screen, about a point inside the target.
    const SDL_FPoint center{inDraw.Pivot.X - inDraw.Target.X, (static_cast<float>(_outputHeight) - inDraw.Pivot.Y) - top};
    SDL_RenderCopyExF(_renderer, texture, &src, &dst, -inDraw.Rotation, &center, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::FillRect(const Rect& inRect, Color inColor) {
    if (inColor.A <= 0) return;
    SDL_SetRenderDrawColor(_renderer, Byte(inColor.R), Byte(inColor.G), Byte(inColor.B), Byte(inColor.A));
    const SDL_FRect r{inRect.X, static_cast<float>(_outputHeight) - inRect.YMax(), inRect.W, inRect.H};
    SDL_RenderFillRectF(_renderer, &r);
}

bool SdlRenderer::HasFont() { return FontOfSize(16) != nullptr; }

TTF_Font* SdlRenderer::FontOfSize(int inPixelSize) {
    if (_fontFailed) return nullptr;
    if (auto it = _fonts.find(inPixelSize); it != _fonts.end()) return it->second;
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("[SdlRenderer] text is off, SDL_ttf did not start: ") + TTF_GetError());
            _fontFailed = true;
            return nullptr;
        }
        _ttfStarted = true;
    }
    if (_fontSource.Path.empty()) {
        Log::Error("[SdlRenderer] text is off: no interface font was found");
        _fontFailed = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(_fontSource.Path.c_str(), inPixelSize, _fontSource.FaceIndex);
    if (!font) {
        Log::Error("[SdlRenderer] text is off, cannot open font " + _fontSource.Path + ": " + TTF_GetError());
        _fontFailed = true;
        return nullptr;
    }
    _fonts[inPixelSize] = font;
    return font;
}

Vector2 SdlRenderer::MeasureText(std::string_view inText, float inPixelSize) {
    const int size = std::max(1, static_cast<int>(std::lround(inPixelSize)));
    TTF_Font* font = inText.empty() ? nullptr : FontOfSize(size);
    if (!font) return ApproximateTextSize(inText, inPixelSize);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(inText).c_str(), &w, &h) != 0) return ApproximateTextSize(inText, inPixelSize);
    return {static_cast<float>(w), 1.2f * inPixelSize};
}

void SdlRenderer::DrawText(std::string_view inText, float inPixelSize, Color inColor, Vector2 inPosition) {
    if (inText.empty() || inColor.A <= 0) return;
    const int size = std::max(1, static_cast<int>(std::lround(inPixelSize)));
    std::string key = std::to_string(size) + '\x1f' + std::string(inText);
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        TTF_Font* font = FontOfSize(size);
        if (!font) return;
        // Rendered once in white; the colour is applied when drawing, so one texture serves every colour.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, std::string(inText).c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return;
        CachedText cached{SDL_CreateTextureFromSurface(_renderer, surface), surface->w, surface->h, _frame};
        SDL_FreeSurface(surface);
        if (!cached.Texture) return;
        SDL_SetTextureBlendMode(cached.Texture, SDL_BLENDMODE_BLEND);
        it = _texts.emplace(std::move(key), cached).first;
    }
    CachedText& text = it->second;
    text.LastUsed = _frame;
    SDL_SetTextureColorMod(text.Texture, Byte(inColor.R), Byte(inColor.G), Byte(inColor.B));
    SDL_SetTextureAlphaMod(text.Texture, Byte(inColor.A));
    // The glyph box is centred on the line box the layout reserved.
    const float lineCenter = static_cast<float>(_outputHeight) - (inPosition.Y + 0.6f * inPixelSize);
    const SDL_FRect dst{inPosition.X, std::round(lineCenter - static_cast<float>(text.Height) / 2),
                        static_cast<float>(text.Width), static_cast<float>(text.Height)};
    SDL_RenderCopyF(_renderer, text.Texture, nullptr, &dst);
}

void SdlRenderer::SetClip(std::optional<Rect> inClip) {
    if (!inClip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(inClip->X)), x1 = static_cast<int>(std::ceil(inClip->XMax()));
    const int y0 = static_cast<int>(std::floor(static_cast<float>(_outputHeight) - inClip->YMax()));
    const int y1 = static_cast<int>(std::ceil(static_cast<float>(_outputHeight) - inClip->Y));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(_renderer, &r);
}

std::optional<FrameCapture> SdlRenderer::Capture() {
    const Vector2 size = OutputSize();
    FrameCapture frame;
    frame.Width = static_cast<int>(size.X);
    frame.Height = static_cast<int>(size.Y);
    frame.Pixels.resize(static_cast<std::size_t>(frame.Width) * static_cast<std::size_t>(frame.Height) * 4);
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.Pixels.data(), frame.Width * 4) != 0) {
        Log::Error(std::string("[SdlRenderer] cannot read the frame back: ") + SDL_GetError());
        return std::nullopt;
    }
    return frame;
}

void SdlRenderer::Evict() {
    for (auto it = _texts.begin(); it != _texts.end();)
        if (_frame - it->second.LastUsed > EVICT_AFTER_FRAMES) {
            SDL_DestroyTexture(it->second.Texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    for (auto it = _images.begin(); it != _images.end();)
        if (_frame - it->second.LastUsed > EVICT_AFTER_FRAMES) {
            SDL_DestroyTexture(it->second.Texture);
            it = _images.erase(it);
        } else {
            ++it;
        }
}

void SdlRenderer::EndFrame() {
    SDL_RenderPresent(_renderer);
    if (_frame % 60 == 0) Evict();
}

}  // namespace dv
