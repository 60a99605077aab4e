/*
 * Draws sprites, fills, texts and clips through SDL while reusing what did not change since the
 * last frame. Between BeginFrame and EndFrame, Submit holds commands back as long as they equal
 * the previous frame's; the first difference, or the frame's end, calls Release, which copies a
 * kept picture of that start and runs the rest. On the software renderer, sprites are baked to
 * their final size, turn and tint, and written straight into the target surface where its format
 * allows. Caches of images, baked pictures and texts are aged by frame number and trimmed in
 * EndFrame.
 */
#include "engine/platform/desktop/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"

namespace dv {
namespace {
// Values outside 0 to 1 are clamped first; 0.5 gives 127.5, which rounds to 128. Cache keys use
// these bytes, so tints closer than one step share a picture.
Uint8 Byte(float inChannel) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(inChannel) * 255.f));
}

// Texts and images not drawn for this many frames give their textures back.
constexpr std::int64_t EVICT_AFTER_FRAMES = 180;
// Pictures prepared in one frame; sizes that change every frame (a zoom, a scale tween) would
// otherwise be prepared every frame.
constexpr int MAX_BAKES_PER_FRAME = 12;

// SDL's blend of a 32-bit picture with its own alpha over a 32-bit RGB target, byte for byte: a
// clear pixel leaves the target, an opaque one replaces it, and otherwise each of the four bytes
// becomes (s * a >> 8) + (d * (255 - a) >> 8), the top byte taking 255 for s.
void BlendRow(Uint32* outTarget, const Uint32* inSource, int inCount) {
    // Shared by both loops: the SSE2 one takes groups of four and the plain one finishes the
    // remaining 0 to 3, or the whole row without SSE2.
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Once widened to 16 bits, a pixel lies as blue, green, red, alpha from the low lane up, so
    // each fourth lane is the alpha. It is multiplied by 255 instead of by itself, which gives the
    // same product as the plain loop's 255 * a.
    const __m128i topLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255),
                  colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i all = _mm_set1_epi16(255);
    for (; x + 4 <= inCount; x += 4) {
        // Unaligned loads, because a run may start at any column.
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(inSource + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(outTarget + x));
        const __m128i alpha = _mm_and_si128(s, full);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, full);
        // Four clear pixels leave the target as it is, without a write.
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        __m128i out = s;
        // Four opaque pixels skip the arithmetic and are stored as they are.
        if (_mm_movemask_epi8(opaque) != 0xFFFF) {
            // Each pixel's alpha in the 16-bit lanes of its colours, 255 in its top lane.
            const __m128i a32 = _mm_srli_epi32(s, 24);
            // Puts the alpha in both 16-bit halves of its pixel; the shuffles then spread pixels 0
            // and 1, or 2 and 3, over four lanes each.
            const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
            const __m128i aLo = _mm_shuffle_epi32(a16, _MM_SHUFFLE(1, 1, 0, 0));
            const __m128i aHi = _mm_shuffle_epi32(a16, _MM_SHUFFLE(3, 3, 2, 2));
            const __m128i mulLo = _mm_or_si128(_mm_and_si128(aLo, colourLanes), topLane);
            const __m128i mulHi = _mm_or_si128(_mm_and_si128(aHi, colourLanes), topLane);
            // The largest product, 255 * 255 = 65025, still fits an unsigned 16-bit lane, so
            // keeping the low half loses nothing.
            const __m128i sLo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mulLo), 8);
            const __m128i sHi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mulHi), 8);
            const __m128i dLo =
                _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(all, aLo)), 8);
            const __m128i dHi =
                _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(all, aHi)), 8);
            // The two parts add up to at most 254, so the saturation of the pack does not come
            // into play.
            const __m128i blended = _mm_packus_epi16(_mm_add_epi16(sLo, dLo), _mm_add_epi16(sHi, dHi));
            // Opaque pixels in a mixed group take the source itself: the formula would turn 255
            // into 255 * 255 >> 8 = 254.
            out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, blended));
        }
        // Clear pixels get the target back, since the formula would darken it slightly even at
        // alpha 0.
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(outTarget + x), out);
    }
#endif
    for (; x < inCount; ++x) {
        const Uint32 s = inSource[x], a = s >> 24;
        if (a == 0) continue;
        if (a == 255) {
            outTarget[x] = s;
            continue;
        }
        const Uint32 d = outTarget[x];
        Uint32 out = 0;
        // With s = 200, a = 128 and d = 100, the channel becomes (25600 >> 8) + (12700 >> 8) = 100
        // + 49 = 149.
        for (int shift = 0; shift < 32; shift += 8) {
            const Uint32 sc = shift == 24 ? 255 : (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
            out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
        }
        outTarget[x] = out;
    }
}

// Lists the stretches of pixels that are not fully clear, row by row, as {row, first column,
// length}. Alphas 0, 255, 40, 0, 9 in row 2 give {2, 1, 2} and {2, 4, 1}. Runs are appended, so
// the caller passes an empty list; a drawer can then skip the clear parts without looking at them.
template <class TRun>
void FindRuns(const std::vector<Uint32>& inPixels, int inWidth, int inHeight, std::vector<TRun>& outRuns) {
    for (int y = 0; y < inHeight; ++y) {
        const Uint32* row = inPixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(inWidth);
        for (int x = 0; x < inWidth;) {
            if ((row[x] >> 24) == 0) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < inWidth && (row[x] >> 24) != 0) ++x;
            outRuns.push_back({y, from, x - from});
        }
    }
}

// Stamps of sprites' notes: a fresh one whenever a noted picture may be gone, and one per renderer, so a
// note of another renderer or of a picture given back is never followed.
std::uint64_t NextMemoStamp() {
    // One counter for all renderers, so two of them cannot hold the same stamp.
    static std::uint64_t last = 0;
    return ++last;
}
}  // namespace

// Takes the font from the environment as a path with an optional ":index", else the first
// candidate that exists. A path from the environment is not checked here; FontOfSize reports it if
// it does not open.
FontSource FindInterfaceFont() {
    if (const char* env = std::getenv("DEEPVEIN_FONT"); env && *env) {
        std::string spec = env;
        FontSource source{spec, 0};
        // The part after the last colon counts as a face index only if it is all digits: "a.ttc:2"
        // is face 2 of a.ttc, while "a.ttc:" and "C:/a.ttf" stay whole paths with face 0.
        if (auto colon = spec.rfind(':');
            colon != std::string::npos && colon + 1 < spec.size() &&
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
    // With an error code, exists reports trouble as false instead of throwing, and the next
    // candidate is tried.
    std::error_code ec;
    for (const auto& c : candidates)
        if (std::filesystem::exists(c.Path, ec)) return c;
    // An empty path makes FontOfSize switch text off.
    return {};
}

// Settles once which shortcuts this renderer may use: baking (_software), writing pixels into the
// target (_straight) and keeping the unchanged start (_keepsStart). The renderer and the target
// surface are borrowed, as the destructor frees neither, and must outlive this object.
SdlRenderer::SdlRenderer(SDL_Renderer* inRenderer, FontSource inFont, std::uint32_t inTargetFormat,
                         SDL_Surface* inTargetSurface)
    : _renderer(inRenderer),
      _fontSource(std::move(inFont)),
      _memoStamp(NextMemoStamp()),
      _targetFormat(inTargetFormat),
      _targetSurface(inTargetSurface) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Solid pictures are baked in the window's own format, so copying them converts nothing.
    _solidFormat = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_Window* window = SDL_RenderGetWindow(_renderer)) {
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        // Both formats hold red, green and blue in the same bits, so the baked pixels fit either
        // without change.
        if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) _solidFormat = format;
        // A format of 0 means the caller named none; the window's surface then tells it.
        if (_software && _targetFormat == 0)
            if (SDL_Surface* surface = SDL_GetWindowSurface(window)) _targetFormat = surface->format->format;
    }
    // Needs a surface that can be reached: the window's own, or the one the caller handed over for
    // a renderer without a window.
    _straight = _software && (SDL_RenderGetWindow(_renderer) != nullptr || _targetSurface != nullptr);
    // The kept start is copied over the target byte for byte, so it must be in the target's own format.
    _keepsStart = _software && _targetFormat != 0 && SDL_RenderTargetSupported(_renderer);
}

// Must run before the SDL renderer is destroyed, because destroying a renderer frees its textures
// as well. Baked pictures and texts may have no texture, when their pixels were written straight.
SdlRenderer::~SdlRenderer() {
    if (_start) SDL_DestroyTexture(_start);
    for (auto& [id, image] : _images) SDL_DestroyTexture(image.Texture);
    for (auto& [key, baked] : _baked)
        if (baked.Texture) SDL_DestroyTexture(baked.Texture);
    for (auto& [key, text] : _texts)
        if (text.Texture) SDL_DestroyTexture(text.Texture);
    // The font is closed before SDL_ttf shuts down, and the shutdown pairs with a TTF_Init that
    // succeeded.
    if (_font) TTF_CloseFont(_font);
    if (_ttfStarted) TTF_Quit();
}

Vector2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::BeginFrame(std::optional<Color> inClear) {
    // The frame number is the clock of the caches: Touch stores it and Evict measures age against
    // it.
    ++_frame;
    _bakesThisFrame = 0;
    _reusedDraws = 0;
    const Vector2 size = OutputSize();
    // Engine coordinates have y going up and SDL's go down, so the drawing code subtracts from
    // this height.
    _outputHeight = static_cast<int>(size.Y);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // The kept picture covers the whole output, so it cannot serve another size. With the previous
    // list emptied as well, the first command of this frame ends the holding at once.
    if (_start && (_startWidth != static_cast<int>(size.X) || _startHeight != _outputHeight)) {
        SDL_DestroyTexture(_start);
        _start = nullptr;
        _startLength = 0;
        _previous.clear();
    }
    // A frame that does not clear starts from whatever the last one left, so it has no start of its own.
    _recording = _keepsStart && inClear.has_value();
    _holding = _recording;
    _heldClip.reset();
    _current.clear();
    // Such a frame is not recorded, so the older list goes too: the next clearing frame must not
    // be matched against a frame that was not the last one.
    if (!inClear) {
        _previous.clear();
        return;
    }
    // The clear is submitted like a draw and so is command 0; a changed background colour means
    // that nothing of the old picture is reused.
    Command clear;
    clear.Kind = Command::EKind::Clear;
    clear.Draw.Tint = *inClear;
    Submit(std::move(clear));
}

// Tells whether two commands draw the same thing. Images are compared by id and version, without
// following the pointer, as the previous frame's image may no longer exist. Geometry is compared
// exactly: a sprite that moved by a fraction of a pixel counts as changed.
bool SdlRenderer::Command::Same(const Command& inOther) const {
    if (Kind != inOther.Kind || None != inOther.None) return false;
    const SpriteDraw &a = Draw, &b = inOther.Draw;
    if (!(a.Target == b.Target) || !(a.Tint == b.Tint)) return false;
    switch (Kind) {
        case EKind::Sprite:
            return ImageId == inOther.ImageId && ImageVersion == inOther.ImageVersion &&
                   a.Source == b.Source && a.Rotation == b.Rotation && a.Pivot == b.Pivot &&
                   a.FlipX == b.FlipX && a.FlipY == b.FlipY;
        case EKind::Text:
            return PixelSize == inOther.PixelSize && Text == inOther.Text;
        // Clears, fills and clips are fully described by the kind, None, target and tint compared
        // above.
        default:
            return true;
    }
}

// Runs a command now, or holds it while the frame repeats the last one. If the last frame was A B
// C D and this one brings A B X, then A and B are held, X triggers Release, and X and all that
// follows run at once.
void SdlRenderer::Submit(Command&& inCommand) {
    if (!_recording) {
        Run(inCommand);
        return;
    }
    if (_holding) {
        // Commands are matched by position, so one inserted early ends the holding even if the
        // rest is unchanged.
        if (_current.size() < _previous.size() && _previous[_current.size()].Same(inCommand)) {
            if (inCommand.Kind == Command::EKind::Clip)
                _heldClip = inCommand.None ? std::nullopt : std::optional(inCommand.Draw.Target);
            _current.push_back(std::move(inCommand));
            return;
        }
        // The held commands must reach the target before this one, or it would end up underneath
        // them.
        Release();
    }
    // Commands are still recorded after the holding has ended, since the next frame is compared
    // with the whole list.
    _current.push_back(std::move(inCommand));
    Run(_current.back());
}

// Carries out one command on the current render target, which is either the output or, during
// Release, the kept picture.
void SdlRenderer::Run(const Command& inCommand) {
    switch (inCommand.Kind) {
        case Command::EKind::Clear: {
            const Color c = inCommand.Draw.Tint;
            // The background is opaque whatever alpha the clear colour has.
            SDL_SetRenderDrawColor(_renderer, Byte(c.R), Byte(c.G), Byte(c.B), 255);
            SDL_RenderClear(_renderer);
            break;
        }
        case Command::EKind::Sprite:
            DrawSpriteNow(inCommand.Draw);
            break;
        case Command::EKind::Fill:
            FillRectNow(inCommand.Draw.Target, inCommand.Draw.Tint);
            break;
        case Command::EKind::Text:
            DrawTextNow(inCommand.Text, inCommand.PixelSize, inCommand.Draw.Tint,
                        {inCommand.Draw.Target.X, inCommand.Draw.Target.Y});
            break;
        case Command::EKind::Clip:
            ApplyClip(inCommand.None ? std::nullopt : std::optional(inCommand.Draw.Target));
            break;
    }
}

// Ends the holding: brings the held commands onto the target, from the kept picture as far as it
// reaches, and updates that picture for the next frame. Afterwards Submit runs commands directly.
void SdlRenderer::Release() {
    _holding = false;
    const std::size_t held = _current.size();
    // The clear alone is no dearer than copying the picture over the whole target. The kept
    // picture no longer matches what this frame drew: the next frame compares against this one.
    if (held < 2) {
        _startLength = 0;
        _startUses.clear();
        for (const Command& c : _current) Run(c);
        return;
    }
    if (!_start) {
        _start =
            SDL_CreateTexture(_renderer, _targetFormat, SDL_TEXTUREACCESS_TARGET,
                              _startWidth = static_cast<int>(OutputSize().X), _startHeight = _outputHeight);
        _startLength = 0;
        if (!_start) {
            Log::Error(
                std::string("[SdlRenderer] the unchanged start is drawn every frame, no texture for it: ") +
                SDL_GetError());
            // Without a texture the whole scheme is switched off for good, and the rest of this
            // frame runs unrecorded.
            _keepsStart = _recording = false;
            for (const Command& c : _current) Run(c);
            return;
        }
        // The copy has to replace the target, not blend with what is there.
        SDL_SetTextureBlendMode(_start, SDL_BLENDMODE_NONE);
    }
    // A picture of a longer start than this frame repeats holds draws that changed: draw it again.
    const std::size_t from = _startLength <= held ? _startLength : 0;
    if (from == 0) _startUses.clear();
    // The images and texts the held draws use stay in use, and are given back when they would have been.
    for (std::int64_t* lastUsed : _startUses) *lastUsed = _frame;
    std::size_t kept = from;
    if (from < held) {
        // Added draws must continue under the clip that was in force where the picture ended; a
        // redrawn picture starts without one.
        std::optional<Rect> clip = from == 0 ? std::nullopt : _startClip;
        // While a texture is the render target, StraightTarget gives null, so these draws go
        // through SDL into the picture and not into the window's surface.
        SDL_SetRenderTarget(_renderer, _start);
        ApplyClip(clip);
        // From here Touch also notes each cache entry used, so that later frames can mark them as
        // used without drawing them.
        _pinning = true;
        // A picture drawn while this frame's allowance for preparing pictures is spent may look
        // different next frame, so the kept start ends before it.
        for (; kept < held; ++kept) {
            const Command& c = _current[kept];
            if (c.Kind == Command::EKind::Sprite && _bakesThisFrame >= MAX_BAKES_PER_FRAME) break;
            // Followed alongside the draws, so that _startClip matches the exact command where the
            // picture ends.
            if (c.Kind == Command::EKind::Clip) clip = c.None ? std::nullopt : std::optional(c.Draw.Target);
            Run(c);
        }
        _pinning = false;
        SDL_SetRenderTarget(_renderer, nullptr);
        _startLength = kept;
        _startClip = clip;
    }
    // The clip is lifted for the copy, which must fill the whole target, and then set to what the
    // commands left over expect.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _start, nullptr, nullptr);
    ApplyClip(_startClip);
    // Held commands that were kept out of the picture run on the target, in their order.
    for (std::size_t i = kept; i < held; ++i) Run(_current[i]);
    // The clear is not counted as a draw: a picture reused up to 10 commands counts as 9.
    _reusedDraws = static_cast<int>(from) - 1 > 0 ? static_cast<int>(from) - 1 : 0;
}

// Tells whether a region has no see-through pixel, from four reads of the running counts: the
// total up to the far corner, less the parts left and above, plus the corner taken off twice. In a
// 4 x 4 image whose one see-through pixel is the last, the region 2,2 of size 2 x 2 gives 1 - 0 -
// 0 + 0 = 1 and is not solid.
bool SdlRenderer::CachedImage::Solid(const SDL_Rect& inSource) const {
    if (SeeThrough.empty() || inSource.w <= 0 || inSource.h <= 0) return false;
    const int x0 = std::clamp(inSource.x, 0, Width), x1 = std::clamp(inSource.x + inSource.w, 0, Width);
    const int y0 = std::clamp(inSource.y, 0, Height), y1 = std::clamp(inSource.y + inSource.h, 0, Height);
    auto at = [this](int x, int y) {
        return SeeThrough[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width + 1) +
                          static_cast<std::size_t>(x)];
    };
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) == 0;
}

// Gives the image's texture in the asked mirroring and refills it when the image's version has
// changed. Returns null when no texture can be made.
SdlRenderer::CachedImage* SdlRenderer::Upload(const Texture& inImage, int inFlip) {
    // Mirrored copies are kept beside the original: a plain copy is far cheaper than a flipped one.
    const std::uint64_t key = (inImage.Id() << 2) | static_cast<std::uint64_t>(inFlip & 3);
    // The two low bits of the key hold the mirroring: image 5 mirrored horizontally has key 5 * 4
    // + 1 = 21.
    CachedImage& cached = _images[key];
    Touch(cached.LastUsed);
    if (cached.Texture && cached.Version == inImage.Version()) return &cached;
    const int w = inImage.Width(), h = inImage.Height();
    if (!cached.Texture) {
        // ARGB is what windows and software surfaces use: blits then need no conversion per pixel.
        cached.Texture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!cached.Texture) {
            Log::Error(std::string("[SdlRenderer] cannot make a texture for ") + inImage.Name() + ": " +
                       SDL_GetError());
            // The empty entry is removed, so the next draw tries again.
            _images.erase(key);
            return nullptr;
        }
    }
    const auto& bytes = inImage.Bytes();
    std::vector<Uint32> argb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Counts of see-through pixels above and left of each corner, to tell solid regions in O(1).
    cached.SeeThrough.assign(static_cast<std::size_t>(w + 1) * static_cast<std::size_t>(h + 1), 0);
    cached.Width = w;
    cached.Height = h;
    for (int y = 0; y < h; ++y) {
        // See-through pixels so far in this row. Added to the count one row up, it gives the total
        // for the whole rectangle above and left of the corner.
        std::uint32_t rowCount = 0;
        for (int x = 0; x < w; ++x) {
            // The source is read mirrored and the copy is written in order, so the counts describe
            // the mirrored picture too.
            const int sx = (inFlip & SDL_FLIP_HORIZONTAL) ? w - 1 - x : x;
            const int sy = (inFlip & SDL_FLIP_VERTICAL) ? h - 1 - y : y;
            const std::size_t i =
                (static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)) *
                4;
            const Uint8 r = bytes[i], g = bytes[i + 1], b = bytes[i + 2], a = bytes[i + 3];
            // Half-transparent pixels count as well: anything but 255 would need blending.
            rowCount += a != 255;
            argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                (Uint32{a} << 24) | (Uint32{r} << 16) | (Uint32{g} << 8) | Uint32{b};
            cached.SeeThrough[static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(w + 1) +
                              static_cast<std::size_t>(x + 1)] =
                cached.SeeThrough[static_cast<std::size_t>(y) * static_cast<std::size_t>(w + 1) +
                                  static_cast<std::size_t>(x + 1)] +
                rowCount;
        }
    }
    SDL_UpdateTexture(cached.Texture, nullptr, argb.data(), w * 4);
    cached.Version = inImage.Version();
    // Bake samples these pixels and does the mirroring itself, so only the unmirrored copy keeps
    // them.
    if (_software && inFlip == 0) cached.Pixels = std::move(argb);
    return &cached;
}

// Finds or makes the picture of a sprite at its final size, turn, mirroring and tint, so that
// drawing it again needs no scaling. Returns null when the size is out of range, this frame's
// allowance is spent or the image is not available; DrawSpriteNow then lets SDL scale and turn the
// original.
SdlRenderer::BakedImage* SdlRenderer::Bake(const SpriteDraw& inDraw, const SDL_Rect& inSource, int inFlip) {
    const int w = static_cast<int>(std::lround(inDraw.Target.W)),
              h = static_cast<int>(std::lround(inDraw.Target.H));
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    // Turns are kept to whole degrees: a picture turning slowly bakes once per degree.
    // Counter-clockwise on the y-up screen is clockwise-negative on the y-down one.
    const int degrees = static_cast<int>(std::lround(-inDraw.Rotation)) % 360;
    // The pivot measured from the target's top left corner with y down: a target from y 100 to 150
    // with its pivot at 125 gives 25.
    const float pivotX = inDraw.Pivot.X - inDraw.Target.X, pivotY = inDraw.Target.YMax() - inDraw.Pivot.Y;
    // The position is not part of the key, so a moving sprite keeps its picture. The pivot matters
    // only for a turned sprite and is 0 otherwise, which lets unturned ones share.
    BakeKey key{inDraw.Image->Id(),
                {inSource.x, inSource.y, inSource.w, inSource.h, w, h, inFlip, degrees,
                 degrees != 0 ? static_cast<int>(std::lround(pivotX)) : 0,
                 degrees != 0 ? static_cast<int>(std::lround(pivotY)) : 0},
                (Uint32{Byte(inDraw.Tint.R)} << 24) | (Uint32{Byte(inDraw.Tint.G)} << 16) |
                    (Uint32{Byte(inDraw.Tint.B)} << 8) | Uint32{Byte(inDraw.Tint.A)}};
    // The sprite's note names its picture of the last frame: most sprites are drawn the same way again.
    BakedEntry* entry = nullptr;
    // The stamp is checked before the entry is touched, because an entry noted under an older
    // stamp may have been freed. The key is compared as well, since the sprite may be drawn
    // differently now.
    if (DrawMemo* memo = inDraw.Memo; memo && memo->Stamp == _memoStamp) {
        auto* noted = static_cast<BakedEntry*>(memo->Entry);
        if (noted->first == key) entry = noted;
    }
    if (!entry)
        if (auto it = _baked.find(key); it != _baked.end()) entry = &*it;
    // An entry baked from an older version of the image is not used but baked anew further down,
    // in the same place.
    if (entry && entry->second.Version == inDraw.Image->Version()) {
        Touch(entry->second.LastUsed);
        Note(inDraw, entry);
        return &entry->second;
    }
    // Checked after the lookup, so pictures already prepared are still used when the allowance is
    // gone.
    if (_bakesThisFrame >= MAX_BAKES_PER_FRAME) return nullptr;
    // Drawing it again next frame finds the baked picture and leaves the original alone.
    const bool pinning = std::exchange(_pinning, false);
    CachedImage* original = Upload(*inDraw.Image, 0);
    _pinning = pinning;
    if (!original || original->Pixels.empty()) return nullptr;
    ++_bakesThisFrame;
    const float angle = static_cast<float>(degrees) * Mathf::DEG_TO_RAD;  // clockwise on the y-down screen
    const float c = std::cos(angle), sn = std::sin(angle);
    // The bounding box of the turned target, in target pixels (y down).
    float minX = 0, minY = 0, maxX = static_cast<float>(w), maxY = static_cast<float>(h);
    // Turns the four corners about the pivot and takes their extremes. A 100 x 50 target turned by
    // 90 degrees about its middle (50, 25) reaches from about 25 to 75 across and from -25 to 75
    // down.
    if (degrees != 0) {
        minX = minY = 1e9f;
        maxX = maxY = -1e9f;
        for (auto [x, y] : {std::pair{0.f, 0.f},
                            {static_cast<float>(w), 0.f},
                            {0.f, static_cast<float>(h)},
                            {static_cast<float>(w), static_cast<float>(h)}}) {
            const float rx = pivotX + (x - pivotX) * c - (y - pivotY) * sn;
            const float ry = pivotY + (x - pivotX) * sn + (y - pivotY) * c;
            minX = std::min(minX, rx), maxX = std::max(maxX, rx);
            minY = std::min(minY, ry), maxY = std::max(maxY, ry);
        }
    }
    // Rounded outward so that partly covered edge pixels are included. The offset may be negative
    // when the turned picture sticks out of the unturned target.
    const int ox = static_cast<int>(std::floor(minX)), oy = static_cast<int>(std::floor(minY));
    const int bw = static_cast<int>(std::ceil(maxX)) - ox, bh = static_cast<int>(std::ceil(maxY)) - oy;
    std::vector<Uint32> out(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0);
    const Uint32 tr = Byte(inDraw.Tint.R), tg = Byte(inDraw.Tint.G), tb = Byte(inDraw.Tint.B),
                 ta = Byte(inDraw.Tint.A);
    bool solid = true;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            // Back from the screen pixel to the unturned target, then to the source (nearest texel).
            float tx = static_cast<float>(ox + x) + 0.5f, ty = static_cast<float>(oy + y) + 0.5f;
            // The inverse of the corner turn above, hence the opposite signs on the sine.
            if (degrees != 0) {
                const float dx = tx - pivotX, dy = ty - pivotY;
                tx = pivotX + dx * c + dy * sn;
                ty = pivotY - dx * sn + dy * c;
            }
            Uint32 px = 0;
            // Pixels of the box that fall outside the unturned target stay 0, fully clear.
            if (tx >= 0 && ty >= 0 && tx < static_cast<float>(w) && ty < static_cast<float>(h)) {
                float u = tx / static_cast<float>(w), v = ty / static_cast<float>(h);
                if (inFlip & SDL_FLIP_HORIZONTAL) u = 1 - u;
                if (inFlip & SDL_FLIP_VERTICAL) v = 1 - v;
                // With a source 8 wide at x 16 and a target 4 wide, pixel 1 has its centre at 1.5,
                // so u = 0.375 and texel 16 + 3 = 19 is read. The clamp keeps a source rectangle
                // that reaches past the image from reading outside it.
                const int sx = std::clamp(inSource.x + static_cast<int>(u * static_cast<float>(inSource.w)),
                                          0, original->Width - 1);
                const int sy = std::clamp(inSource.y + static_cast<int>(v * static_cast<float>(inSource.h)),
                                          0, original->Height - 1);
                const Uint32 s =
                    original
                        ->Pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(original->Width) +
                                 static_cast<std::size_t>(sx)];
                // The tint is multiplied in here, alpha included: 200 under a tint of 128 becomes
                // 200 * 128 / 255 = 100.
                const Uint32 a = ((s >> 24) & 0xFF) * ta / 255, r = ((s >> 16) & 0xFF) * tr / 255;
                const Uint32 g = ((s >> 8) & 0xFF) * tg / 255, b = (s & 0xFF) * tb / 255;
                px = (a << 24) | (r << 16) | (g << 8) | b;
            }
            // One pixel that is not opaque, such as an empty corner of a turned picture, is enough
            // to need blending.
            solid = solid && (px >> 24) == 255;
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(x)] =
                px;
        }
    // Masked means that each pixel is either clear or opaque, so the visible runs can be copied
    // without any blending.
    bool masked = !solid;
    for (std::size_t i = 0; masked && i < out.size(); ++i)
        masked = (out[i] >> 24) == 0 || (out[i] >> 24) == 255;
    // Baking again after a version change finds the old entry here. Its texture is dropped, since
    // the solid flag, and with it the format, may have changed.
    BakedEntry& made = *_baked.try_emplace(key).first;
    BakedImage& baked = made.second;
    if (baked.Texture) {
        SDL_DestroyTexture(baked.Texture);
        baked.Texture = nullptr;
    }
    baked.Runs.clear();
    // A solid picture is copied in whole rows and needs no runs.
    if (!solid && _straight) FindRuns(out, bw, bh, baked.Runs);
    baked.Width = bw;
    baked.Height = bh;
    baked.OffsetX = ox;
    baked.OffsetY = oy;
    baked.Solid = solid;
    baked.Masked = masked;
    baked.Version = inDraw.Image->Version();
    baked.Pixels = std::move(out);
    // A picture the target can take straight keeps its pixels instead of an SDL texture.
    if (!_straight && !TextureOf(baked)) {
        _baked.erase(key);
        // Other sprites may still hold a note of the erased entry; a new stamp makes all existing
        // notes void.
        _memoStamp = NextMemoStamp();
        return nullptr;
    }
    Touch(baked.LastUsed);
    Note(inDraw, &made);
    return &baked;
}

// Makes the texture of a baked picture when it is first needed. Where pixels can be written
// straight this may be late or not at all, for instance when the sprite is drawn into the kept
// start.
SDL_Texture* SdlRenderer::TextureOf(BakedImage& inBaked) {
    if (inBaked.Texture) return inBaked.Texture;
    inBaked.Texture = SDL_CreateTexture(
        _renderer, inBaked.Solid ? _solidFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888),
        SDL_TEXTUREACCESS_STATIC, inBaked.Width, inBaked.Height);
    if (!inBaked.Texture) return nullptr;
    SDL_UpdateTexture(inBaked.Texture, nullptr, inBaked.Pixels.data(), inBaked.Width * 4);
    SDL_SetTextureBlendMode(inBaked.Texture, inBaked.Solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Without straight writing, the texture is enough. Swapping with an empty vector gives the
    // memory back, which clear() need not do.
    if (!_straight) std::vector<std::uint32_t>().swap(inBaked.Pixels);
    return inBaked.Texture;
}

// Works as for baked pictures, but blends in each case, because glyphs have soft edges.
SDL_Texture* SdlRenderer::TextureOf(CachedText& inText) {
    if (inText.Texture) return inText.Texture;
    inText.Texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       inText.Width, inText.Height);
    if (!inText.Texture) return nullptr;
    SDL_UpdateTexture(inText.Texture, nullptr, inText.Pixels.data(), inText.Width * 4);
    SDL_SetTextureBlendMode(inText.Texture, SDL_BLENDMODE_BLEND);
    if (!_straight) std::vector<std::uint32_t>().swap(inText.Pixels);
    return inText.Texture;
}

// Sprites that would not show are dropped before they are recorded. While commands are held, the
// image and the sprite's note are followed later, at the latest in EndFrame, so both must live
// until then.
void SdlRenderer::DrawSprite(const SpriteDraw& inDraw) {
    if (!inDraw.Image || inDraw.Tint.A <= 0) return;
    if (!_recording) {
        DrawSpriteNow(inDraw);
        return;
    }
    Command c;
    c.Kind = Command::EKind::Sprite;
    c.Draw = inDraw;
    // Taken now, so that the comparison with the next frame does not have to ask the image.
    c.ImageId = inDraw.Image->Id();
    c.ImageVersion = inDraw.Image->Version();
    Submit(std::move(c));
}

void SdlRenderer::DrawSpriteNow(const SpriteDraw& inDraw) {
    const int flip = (inDraw.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (inDraw.FlipY ? SDL_FLIP_VERTICAL : 0);
    if (_software) {
        const SDL_Rect source{static_cast<int>(inDraw.Source.X), static_cast<int>(inDraw.Source.Y),
                              static_cast<int>(inDraw.Source.W), static_cast<int>(inDraw.Source.H)};
        if (BakedImage* baked = Bake(inDraw, source, flip)) {
            // Whole pixels, with the offset of the turned box added to the target's top left
            // corner.
            const SDL_Rect dst{
                static_cast<int>(std::lround(inDraw.Target.X)) + baked->OffsetX,
                static_cast<int>(std::lround(static_cast<float>(_outputHeight) - inDraw.Target.YMax())) +
                    baked->OffsetY,
                baked->Width, baked->Height};
            if (!baked->Pixels.empty() && PutStraight(baked->Pixels, baked->Width, baked->Height,
                                                      baked->Solid, baked->Masked, baked->Runs, dst.x, dst.y))
                return;
            // Reached when the pixels were released or the target cannot take them, as while the
            // kept start is drawn.
            if (SDL_Texture* texture = TextureOf(*baked)) SDL_RenderCopy(_renderer, texture, nullptr, &dst);
            return;
        }
    }
    // Without a turn, a mirrored picture is drawn from its mirrored copy.
    const bool premirrored = inDraw.Rotation == 0 && flip != 0;
    CachedImage* image = Upload(*inDraw.Image, premirrored ? flip : 0);
    if (!image) return;
    SDL_Texture* texture = image->Texture;
    // All draws of the image share this texture, which keeps its last tint, so both the colour and
    // the alpha are set each time.
    SDL_SetTextureColorMod(texture, Byte(inDraw.Tint.R), Byte(inDraw.Tint.G), Byte(inDraw.Tint.B));
    SDL_SetTextureAlphaMod(texture, Byte(inDraw.Tint.A));
    SDL_Rect src{static_cast<int>(inDraw.Source.X), static_cast<int>(inDraw.Source.Y),
                 static_cast<int>(inDraw.Source.W), static_cast<int>(inDraw.Source.H)};
    // The region moves to the other side in the mirrored copy: in an image 64 wide, x 8 with width
    // 16 becomes 64 - 8 - 16 = 40.
    if (premirrored && (flip & SDL_FLIP_HORIZONTAL)) src.x = image->Width - src.x - src.w;
    if (premirrored && (flip & SDL_FLIP_VERTICAL)) src.y = image->Height - src.y - src.h;
    // A solid region drawn solid is copied, not blended: much cheaper on the software renderer.
    const bool solid = Byte(inDraw.Tint.A) == 255 && image->Solid(src);
    SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const float top = static_cast<float>(_outputHeight) - inDraw.Target.YMax();
    const SDL_FRect dst{inDraw.Target.X, top, inDraw.Target.W, inDraw.Target.H};
    if (inDraw.Rotation == 0) {
        SDL_RenderCopyF(_renderer, texture, &src, &dst);
        return;
    }
    // SDL turns clockwise on a y-down screen, about a point inside the target.
    const SDL_FPoint center{inDraw.Pivot.X - inDraw.Target.X,
                            (static_cast<float>(_outputHeight) - inDraw.Pivot.Y) - top};
    SDL_RenderCopyExF(_renderer, texture, &src, &dst, -inDraw.Rotation, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

// A fill borrows the sprite's target and tint fields, which Same compares for each kind of
// command.
void SdlRenderer::FillRect(const Rect& inRect, Color inColor) {
    if (inColor.A <= 0) return;
    Command c;
    c.Kind = Command::EKind::Fill;
    c.Draw.Target = inRect;
    c.Draw.Tint = inColor;
    Submit(std::move(c));
}

void SdlRenderer::FillRectNow(const Rect& inRect, Color inColor) {
    // Only see-through fills try the direct blend; opaque ones, and those the target cannot take,
    // go to SDL.
    if (Byte(inColor.A) != 255 && BlendFill(inRect, inColor)) return;
    // Set for each fill, as an opaque one leaves blending off for the next.
    SDL_SetRenderDrawBlendMode(_renderer, Byte(inColor.A) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, Byte(inColor.R), Byte(inColor.G), Byte(inColor.B), Byte(inColor.A));
    const SDL_FRect r{inRect.X, static_cast<float>(_outputHeight) - inRect.YMax(), inRect.W, inRect.H};
    SDL_RenderFillRectF(_renderer, &r);
}

// Gives the surface that pixels may be written into, and in outOpen the part the clip leaves open.
// Null means the caller has to draw through SDL: the target is a texture, no surface can be
// reached, or its layout differs.
SDL_Surface* SdlRenderer::StraightTarget(SDL_Rect& outOpen) {
    if (!_straight || SDL_GetRenderTarget(_renderer)) return nullptr;
    // What is queued lands first (a resized window's new surface is made then); the write goes over it.
    SDL_RenderFlush(_renderer);
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    SDL_Surface* target = window ? SDL_GetWindowSurface(window) : _targetSurface;
    if (!target) return nullptr;
    const SDL_PixelFormat* f = target->format;
    // The direct writers assume 32-bit pixels with blue lowest, then green and red, and either
    // alpha or nothing in the top byte.
    if (f->BytesPerPixel != 4 || f->Rmask != 0x00FF0000u || f->Gmask != 0x0000FF00u ||
        f->Bmask != 0x000000FFu || (f->Amask != 0 && f->Amask != 0xFF000000u))
        return nullptr;
    outOpen = {0, 0, target->w, target->h};
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect set{};
        SDL_RenderGetClipRect(_renderer, &set);
        // A clip outside the surface leaves an empty area, so the callers find nothing to write
        // and report the draw as done.
        if (!SDL_IntersectRect(&outOpen, &set, &outOpen)) outOpen = {0, 0, 0, 0};
    }
    return target;
}

// Writes a prepared picture into the target surface, cut to the open area. True means the draw is
// finished, also when nothing of it was visible; false means that nothing was written and SDL has
// to draw it.
bool SdlRenderer::PutStraight(const std::vector<std::uint32_t>& inPixels, int inWidth, int inHeight,
                              bool inSolid, bool inMasked, const std::vector<PixelRun>& inRuns, int inX,
                              int inY) {
    SDL_Rect open{};
    SDL_Surface* target = StraightTarget(open);
    // A solid picture is copied byte for byte only into its own format; SDL would convert it.
    if (!target || (inSolid && target->format->format != _solidFormat)) return false;
    const SDL_Rect whole{inX, inY, inWidth, inHeight};
    SDL_Rect r{};
    if (!SDL_IntersectRect(&whole, &open, &r)) return true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    // The pitch is in bytes and may exceed the width of a row, so rows are stepped in bytes.
    auto row = [target](int inRow) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                         static_cast<std::ptrdiff_t>(inRow) * target->pitch);
    };
    const auto source = [&inPixels, inWidth](int inRow, int inColumn) {
        return inPixels.data() + static_cast<std::size_t>(inRow) * static_cast<std::size_t>(inWidth) +
               static_cast<std::size_t>(inColumn);
    };
    if (inSolid) {
        // The source start moves by what is cut off: a picture at x -3 starts at its own column 3.
        for (int y = r.y; y < r.y + r.h; ++y) std::copy_n(source(y - inY, r.x - inX), r.w, row(y) + r.x);
    } else {
        // SDL's blend puts an opaque pixel down as it is and leaves the target alone under a clear one.
        for (const PixelRun& run : inRuns) {
            const int y = inY + run.Y;
            if (y < r.y || y >= r.y + r.h) continue;
            // A run at column 2 of length 5, in a picture placed at x 10, covers 12 to 16. If the
            // open area starts at 14, the pixels 14 to 16 are written, read from column 4 on.
            const int from = std::max(inX + run.X, r.x), to = std::min(inX + run.X + run.Length, r.x + r.w);
            if (from >= to) continue;
            // With clear pixels outside the runs and opaque ones inside, copying gives the same
            // result as blending.
            if (inMasked)
                std::copy_n(source(run.Y, from - inX), to - from, row(y) + from);
            else
                BlendRow(row(y) + from, source(run.Y, from - inX), to - from);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

// Blends one colour over a rectangle of the target surface, with the result SDL's software fill
// would give. False means that SDL has to do it; true includes a rectangle cut away entirely.
bool SdlRenderer::BlendFill(const Rect& inRect, Color inColor) {
    SDL_Rect clip{};
    SDL_Surface* target = StraightTarget(clip);
    if (!target) return false;
    const bool withAlpha = target->format->Amask == 0xFF000000u;
    // The rectangle as SDL's software renderer makes it: truncated, at least one pixel.
    const float top = static_cast<float>(_outputHeight) - inRect.YMax();
    const SDL_Rect asked{static_cast<int>(inRect.X), static_cast<int>(top),
                         std::max(static_cast<int>(inRect.W), 1), std::max(static_cast<int>(inRect.H), 1)};
    SDL_Rect r{};
    if (!SDL_IntersectRect(&asked, &clip, &r)) return true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    // SDL's blend: the colour premultiplied once, then each channel (d * (255 - a)) / 255 + c, where
    // x / 255 is (x + 1 + (x >> 8)) >> 8 for every x up to 255 * 255. Two channels at a time, 16 bits
    // apart (red and blue, alpha and green); a target without alpha gets a zero top byte, as from SDL.
    const Uint32 a = Byte(inColor.A), inva = 255 - a;
    // With colour 200, a = 128 and d = 100: c = 200 * 128 / 255 = 100, d * 127 = 12700, and (12700
    // + 1 + 49) >> 8 = 49, so the pixel becomes 149.
    const Uint32 cr = Byte(inColor.R) * a / 255, cg = Byte(inColor.G) * a / 255,
                 cb = Byte(inColor.B) * a / 255;
    const Uint32 addRb = cr << 16 | cb, addAg = a << 16 | cg, keep = withAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    // LANES picks two channels 16 bits apart, and ONES adds the 1 of the division to both at once.
    constexpr Uint32 LANES = 0x00FF00FFu, ONES = 0x00010001u;
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * target->pitch) +
                    r.x;
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at a time, each channel in 16 bits: the same sums, eight channels per step.
        const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
        const __m128i scale = _mm_set1_epi16(static_cast<short>(inva));
        // Lanes go from the lowest byte up: blue, green, red, alpha, for two pixels.
        const __m128i add = _mm_setr_epi16(
            static_cast<short>(cb), static_cast<short>(cg), static_cast<short>(cr), static_cast<short>(a),
            static_cast<short>(cb), static_cast<short>(cg), static_cast<short>(cr), static_cast<short>(a));
        const __m128i mask = _mm_set1_epi32(static_cast<int>(keep));
        for (; x + 4 <= r.w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            // A product is at most 65025, and the 1 and the shifted part bring it to 65280 at
            // most, so the 16-bit lanes do not overflow.
            __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), scale);
            __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), scale);
            lo = _mm_add_epi16(
                _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8), add);
            hi = _mm_add_epi16(
                _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8), add);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                             _mm_and_si128(_mm_packus_epi16(lo, hi), mask));
        }
#endif
        // Finishes the last 0 to 3 pixels, or the whole row where SSE2 is missing.
        for (; x < r.w; ++x) {
            const Uint32 p = row[x];
            const Uint32 rb = (p & LANES) * inva, ag = ((p >> 8) & LANES) * inva;
            // The masks remove the bits that the shifts bring in from the neighbouring lane.
            // Adding the colour cannot carry over either: the first part is at most 255 - a, and
            // the premultiplied colour at most a.
            const Uint32 rbOut = (((rb + ONES + ((rb >> 8) & LANES)) >> 8) & LANES) + addRb;
            const Uint32 agOut = (((ag + ONES + ((ag >> 8) & LANES)) >> 8) & LANES) + addAg;
            row[x] = (rbOut | agOut << 8) & keep;
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

// Asking opens the font as a side effect, and if that fails, text stays off for this renderer.
bool SdlRenderer::HasFont() {
    return FontOfSize(16) != nullptr;
}

// Gives the one font object set to the asked size, opening it on first use. The size holds until a
// call asks for another. Any failure sets _fontFailed, so the error is logged once and later calls
// return null immediately.
TTF_Font* SdlRenderer::FontOfSize(int inPixelSize) {
    if (_fontFailed) return nullptr;
    if (_font) {
        if (_fontSize != inPixelSize) {
            if (TTF_SetFontSize(_font, inPixelSize) != 0) {
                Log::Error("[SdlRenderer] text is off, cannot size the font: " + std::string(TTF_GetError()));
                _fontFailed = true;
                return nullptr;
            }
            _fontSize = inPixelSize;
        }
        return _font;
    }
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("[SdlRenderer] text is off, SDL_ttf did not start: ") + TTF_GetError());
            _fontFailed = true;
            return nullptr;
        }
        // Remembered apart from the font, so the destructor shuts SDL_ttf down even if no font was
        // opened.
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
    _font = font;
    _fontSize = inPixelSize;
    return font;
}

// Gives the width from the font, and a line height fixed at 1.2 times the size whatever the font
// says; DrawTextNow centres glyphs in that same line. Without a font, or for an empty text, the
// size is approximated.
Vector2 SdlRenderer::MeasureText(std::string_view inText, float inPixelSize) {
    const int size = std::max(1, static_cast<int>(std::lround(inPixelSize)));
    TTF_Font* font = inText.empty() ? nullptr : FontOfSize(size);
    if (!font) return ApproximateTextSize(inText, inPixelSize);
    // The separator keeps the size and the text apart: without it, size 1 with "2a" and size 12
    // with "a" would share a key. The width belongs to the rounded size, so 15.6 and 16 share an
    // entry.
    std::string key = std::to_string(size) + '\x1f' + std::string(inText);
    if (auto it = _widths.find(key); it != _widths.end()) return {it->second, 1.2f * inPixelSize};
    int w = 0, h = 0;
    // The text is read from the key, which ends in a null character; a string_view need not.
    if (TTF_SizeUTF8(font, key.c_str() + key.find('\x1f') + 1, &w, &h) != 0)
        return ApproximateTextSize(inText, inPixelSize);
    // Labels are measured every frame; a counter that changes leaves a handful of entries a second.
    if (_widths.size() > 4096) _widths.clear();
    _widths.emplace(std::move(key), static_cast<float>(w));
    return {static_cast<float>(w), 1.2f * inPixelSize};
}

// The text is copied into the command, so the caller's characters need not outlive the call. The
// position is the bottom left corner of the line box, stored in the target with no size.
void SdlRenderer::DrawText(std::string_view inText, float inPixelSize, Color inColor, Vector2 inPosition) {
    if (inText.empty() || inColor.A <= 0) return;
    Command c;
    c.Kind = Command::EKind::Text;
    c.Draw.Target = {inPosition.X, inPosition.Y, 0, 0};
    c.Draw.Tint = inColor;
    c.PixelSize = inPixelSize;
    c.Text = inText;
    Submit(std::move(c));
}

void SdlRenderer::DrawTextNow(const std::string& inText, float inPixelSize, Color inColor,
                              Vector2 inPosition) {
    const int size = std::max(1, static_cast<int>(std::lround(inPixelSize)));
    // Rendered once in white, the colour applied when drawing, so one texture serves every colour;
    // the software renderer blends tinted text slowly, so there each colour gets its own texture.
    const SDL_Color ink = _software ? SDL_Color{Byte(inColor.R), Byte(inColor.G), Byte(inColor.B), 255}
                                    : SDL_Color{255, 255, 255, 255};
    // The ink is part of the key but the alpha is not, so a fading text keeps one entry.
    std::string key = std::to_string(size) + '\x1f' + std::to_string(ink.r) + ',' + std::to_string(ink.g) +
                      ',' + std::to_string(ink.b) + '\x1f' + inText;
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        TTF_Font* font = FontOfSize(size);
        if (!font) return;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, inText.c_str(), ink);
        if (!rendered) return;
        // The glyphs in the textures' own format, as SDL would upload them.
        SDL_Surface* surface = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                                   ? rendered
                                   : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        // If the conversion failed, the size is 0 and no pixels are copied; the check below then
        // gives up on the text.
        CachedText cached{nullptr, surface ? surface->w : 0, surface ? surface->h : 0, _frame, {}, {}};
        if (surface && SDL_LockSurface(surface) == 0) {
            cached.Pixels.resize(static_cast<std::size_t>(cached.Width) *
                                 static_cast<std::size_t>(cached.Height));
            // Copied row by row, because the surface's rows may be padded while the kept pixels
            // are packed tightly.
            for (int y = 0; y < cached.Height; ++y)
                std::copy_n(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                            static_cast<std::ptrdiff_t>(y) * surface->pitch),
                            cached.Width,
                            cached.Pixels.data() +
                                static_cast<std::size_t>(y) * static_cast<std::size_t>(cached.Width));
            SDL_UnlockSurface(surface);
        }
        // Without a conversion both names mean the same surface, which must be freed once.
        if (surface != rendered) SDL_FreeSurface(surface);
        SDL_FreeSurface(rendered);
        if (cached.Pixels.empty()) return;
        if (_straight) FindRuns(cached.Pixels, cached.Width, cached.Height, cached.Runs);
        it = _texts.emplace(std::move(key), std::move(cached)).first;
        if (!_straight && !TextureOf(it->second)) {
            // The entry is removed so that the next draw renders it again instead of finding one
            // that cannot be drawn.
            _texts.erase(it);
            return;
        }
    }
    CachedText& text = it->second;
    Touch(text.LastUsed);
    // The glyph box is centred on the line box the layout reserved.
    const float lineCenter = static_cast<float>(_outputHeight) - (inPosition.Y + 0.6f * inPixelSize);
    const SDL_FRect dst{inPosition.X, std::round(lineCenter - static_cast<float>(text.Height) / 2),
                        static_cast<float>(text.Width), static_cast<float>(text.Height)};
    // SDL's software renderer truncates where a picture lands.
    if (_software && Byte(inColor.A) == 255 && !text.Pixels.empty() &&
        PutStraight(text.Pixels, text.Width, text.Height, false, false, text.Runs, static_cast<int>(dst.x),
                    static_cast<int>(dst.y)))
        return;
    // Fading text comes here even on a software target, because PutStraight takes no extra alpha.
    SDL_Texture* texture = TextureOf(text);
    if (!texture) return;
    // On the software renderer the ink is already in the glyphs; tinting again would apply the
    // colour twice.
    if (!_software) SDL_SetTextureColorMod(texture, Byte(inColor.R), Byte(inColor.G), Byte(inColor.B));
    SDL_SetTextureAlphaMod(texture, Byte(inColor.A));
    SDL_RenderCopyF(_renderer, texture, nullptr, &dst);
}

// The clip is a command in the list like a draw, because it decides how those after it look: a
// changed clip ends the holding.
void SdlRenderer::SetClip(std::optional<Rect> inClip) {
    Command c;
    c.Kind = Command::EKind::Clip;
    c.None = !inClip;
    if (inClip) c.Draw.Target = *inClip;
    Submit(std::move(c));
}

// Leaves the entry's address with the sprite, so that the next Bake can skip the search. It holds
// as long as _memoStamp keeps its value.
void SdlRenderer::Note(const SpriteDraw& inDraw, BakedEntry* inEntry) const {
    if (!inDraw.Memo) return;
    inDraw.Memo->Entry = inEntry;
    inDraw.Memo->Stamp = _memoStamp;
}

// Marks a cache entry as used in this frame. While the kept start is being drawn, the address is
// stored too, and Release refreshes it in each frame that copies the picture.
void SdlRenderer::Touch(std::int64_t& inLastUsed) {
    inLastUsed = _frame;
    if (_pinning) _startUses.push_back(&inLastUsed);
}

void SdlRenderer::ApplyClip(const std::optional<Rect>& inClip) {
    if (!inClip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Rounded outward, so pixels that are partly inside stay visible. On an output 960 high, a
    // clip from y 10.5 to 30.5 covers the rows from 929 up to 950.
    const int x0 = static_cast<int>(std::floor(inClip->X)), x1 = static_cast<int>(std::ceil(inClip->XMax()));
    const int y0 = static_cast<int>(std::floor(static_cast<float>(_outputHeight) - inClip->YMax()));
    const int y1 = static_cast<int>(std::ceil(static_cast<float>(_outputHeight) - inClip->Y));
    // A rectangle with negative extent becomes an empty one.
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(_renderer, &r);
}

std::optional<FrameCapture> SdlRenderer::Capture() {
    // Commands still held are not on the target yet and would be missing from the picture.
    if (_holding) Release();
    const Vector2 size = OutputSize();
    FrameCapture frame;
    frame.Width = static_cast<int>(size.X);
    frame.Height = static_cast<int>(size.Y);
    frame.Pixels.resize(static_cast<std::size_t>(frame.Width) * static_cast<std::size_t>(frame.Height) * 4);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Four bytes per pixel in the order red, green, blue, alpha, with rows packed without padding.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.Pixels.data(),
                             frame.Width * 4) != 0) {
        Log::Error(std::string("[SdlRenderer] cannot read the frame back: ") + SDL_GetError());
        return std::nullopt;
    }
    return frame;
}

// Reads back part of the output. The rectangle has y going up; it is turned over, rounded outward
// to whole pixels and cut to the output. An empty result gives nullopt without a log entry, a
// failed read gives it with one.
std::optional<FrameCapture> SdlRenderer::CaptureRegion(const Rect& inRect) {
    const Vector2 size = OutputSize();
    const int w = static_cast<int>(size.X), h = static_cast<int>(size.Y);
    const int x0 = std::clamp(static_cast<int>(std::floor(inRect.X)), 0, w);
    const int x1 = std::clamp(static_cast<int>(std::ceil(inRect.XMax())), 0, w);
    const int y0 = std::clamp(static_cast<int>(std::floor(static_cast<float>(h) - inRect.YMax())), 0, h);
    const int y1 = std::clamp(static_cast<int>(std::ceil(static_cast<float>(h) - inRect.Y)), 0, h);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    FrameCapture region;
    region.Width = x1 - x0;
    region.Height = y1 - y0;
    region.Pixels.resize(static_cast<std::size_t>(region.Width) * static_cast<std::size_t>(region.Height) *
                         4);
    const SDL_Rect r{x0, y0, region.Width, region.Height};
    if (SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_RGBA32, region.Pixels.data(), region.Width * 4) !=
        0) {
        Log::Error(std::string("[SdlRenderer] cannot read a region back: ") + SDL_GetError());
        return std::nullopt;
    }
    return region;
}

// Frees the entries left unused for more than 180 frames. It runs every 60 frames, so an entry
// goes between 181 and 240 frames after its last use.
void SdlRenderer::Evict() {
    for (auto it = _texts.begin(); it != _texts.end();)
        if (_frame - it->second.LastUsed > EVICT_AFTER_FRAMES) {
            if (it->second.Texture) SDL_DestroyTexture(it->second.Texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    for (auto it = _baked.begin(); it != _baked.end();)
        if (_frame - it->second.LastUsed > EVICT_AFTER_FRAMES) {
            if (it->second.Texture) SDL_DestroyTexture(it->second.Texture);
            it = _baked.erase(it);
            // Sprites may hold notes with the address of the erased entry; the new stamp stops
            // Bake from following them.
            _memoStamp = NextMemoStamp();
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

// Finishes the frame and must follow the last draw. A frame equal to the last one is still held
// entirely at this point, so Release puts it on the target before it is shown.
void SdlRenderer::EndFrame() {
    if (_holding) Release();
    // This frame becomes the one to compare with. Swapping keeps the storage of both lists in use,
    // and BeginFrame empties the other one.
    if (_recording) _previous.swap(_current);
    _recording = false;
    SDL_RenderPresent(_renderer);
    if (_frame % 60 == 0) Evict();
}

}  // namespace dv
