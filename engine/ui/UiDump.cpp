/*
 * Records the images and texts drawn in one frame of the interface and turns that record into
 * JSON. Request hands RenderSystem two callbacks: the first installs a watcher on Canvas that
 * appends an element for each visible graphic, the second removes the watcher, adds the screen
 * size and game time and calls the handler. Both hold the same UiDumpFrame through a shared_ptr,
 * because they can run after Request has returned. The small helpers walk up the parents for
 * paths, controls and panels, and do the colour arithmetic. ToJson works from the stored values
 * alone, contrast included.
 */
#include "engine/ui/UiDump.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace dv {
namespace {

std::string PathOf(const SceneObject& inObject) {
    std::vector<const SceneObject*> chain;
    // Collected from the object up to the root, then joined in reverse so that the root's name
    // comes first.
    for (const SceneObject* o = &inObject; o; o = o->Parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    return path;
}

// A control on the element's object or above it that a tap would press.
bool ReachesControl(const SceneObject& inObject) {
    // A control that is disabled or not interactable does not end the walk, since one further up
    // may still take the tap. Controls are looked for before the canvas test on the same object,
    // so one sitting beside the canvas component counts, while anything above that canvas does
    // not.
    for (const SceneObject* o = &inObject; o; o = o->Parent()) {
        for (auto& c : o->Components())
            if (auto* s = dynamic_cast<const Selectable*>(c.get());
                s && s->IsActiveAndEnabled() && s->IsInteractable())
                return true;
        for (auto& c : o->Components())
            if (c->HasRole(Component::ROLE_CANVAS)) return false;
    }
    return false;
}

// The first enabled image on the object whose colour is not fully transparent, or null. An
// invisible image therefore never passes for a panel.
const Image* DrawnImage(const SceneObject& inObject) {
    for (auto& c : inObject.Components())
        if (auto* image = dynamic_cast<const Image*>(c.get());
            image && image->IsActiveAndEnabled() && image->DrawnColor().A > 0)
            return image;
    return nullptr;
}

// The mean of the pixels read back; the eye averages a textured backdrop much the same way.
std::optional<Color> MeanColor(const std::optional<FrameCapture>& inRegion) {
    if (!inRegion || inRegion->Pixels.empty()) return std::nullopt;
    double sum[3] = {0, 0, 0};
    // Four bytes make a pixel; the fourth is not summed and the result is opaque. Two pixels with
    // red 0 and 255 sum to 255, which gives 255 / 2 / 255 = 0.5.
    const std::size_t n = inRegion->Pixels.size() / 4;
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) sum[k] += inRegion->Pixels[i * 4 + static_cast<std::size_t>(k)];
    auto channel = [&](int k) { return static_cast<float>(sum[k] / static_cast<double>(n) / 255.0); };
    return Color{channel(0), channel(1), channel(2), 1};
}

float Linear(float inChannel) {
    return inChannel <= 0.04045f ? inChannel / 12.92f : std::pow((inChannel + 0.055f) / 1.055f, 2.4f);
}
float Luminance(Color inC) {
    return 0.2126f * Linear(inC.R) + 0.7152f * Linear(inC.G) + 0.0722f * Linear(inC.B);
}

nlohmann::ordered_json RectJson(const Rect& inR) {
    // Two decimals keep the lists short and comparable: 12.3456 is written as 12.35.
    auto round = [](float v) { return std::round(v * 100.f) / 100.f; };
    return {round(inR.X), round(inR.Y), round(inR.W), round(inR.H)};
}
std::string ColorText(Color inC, bool inAlpha) {
    auto byte = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    // Room for '#', eight hex digits and the closing zero. The clamp in byte keeps each channel to
    // two digits; 0.5 becomes 128, written 80.
    char text[10];
    if (inAlpha)
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(inC.R), byte(inC.G), byte(inC.B),
                      byte(inC.A));
    else
        std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(inC.R), byte(inC.G), byte(inC.B));
    return text;
}

}  // namespace

float UiDump::Contrast(Color inA, Color inB) {
    const float a = Luminance(inA), b = Luminance(inB);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

void UiDump::Request(double inAtGameTime, std::function<void(const UiDumpFrame&)> inDone) {
    RenderSystem* render = RenderSystem::Current();
    // Without a render system nothing is scheduled and the handler is never called.
    if (!render) return;
    auto found = std::make_shared<UiDumpFrame>();
    auto before = [found] {
        Canvas::SetDrawWatcher([found](const Canvas::PlacedGraphic& inPlaced, IRenderer& inRenderer) {
            const SceneObject* owner = inPlaced.Target->Owner();
            if (!owner) return;
            UiElement e;
            e.Path = PathOf(*owner);
            e.Screen = inPlaced.Place.Screen;
            e.Clip = inPlaced.Clip;
            e.Drawn = inPlaced.Target->ColorWithAlpha(inPlaced.Place.Alpha);
            e.Tappable = inPlaced.TakesPointer && ReachesControl(*owner);
            // The search starts at the parent, so an image is not its own panel. It follows the
            // hierarchy and not the screen: an image drawn behind the element from a sibling
            // object is not found.
            for (const SceneObject* o = owner->Parent(); o; o = o->Parent())
                if (DrawnImage(*o)) {
                    e.Panel = PathOf(*o);
                    e.PanelRect = o->GetComponent<RectTransform>()
                                      ? std::optional(o->GetComponent<RectTransform>()->ScreenRect())
                                      : std::nullopt;
                    break;
                }
            if (auto* text = dynamic_cast<Text*>(inPlaced.Target)) {
                e.Kind = "text";
                e.Glyphs = text->LayOutGlyphBox(inRenderer, inPlaced.Place);
                // Leaves out a text with no glyphs or no visible colour before the pixels are read
                // back for it.
                if (e.Glyphs.W <= 0 || e.Drawn.A <= 0) return;
                e.Content = text->Content;
                e.FontPixels = text->LaidOutPixelSize();
                // Read before the text goes on: what shows through between its glyphs.
                e.Behind = MeanColor(inRenderer.CaptureRegion(e.Glyphs));
            } else {
                e.Kind = "image";
                if (e.Drawn.A <= 0) return;
            }
            found->Elements.push_back(std::move(e));
        });
    };
    auto after = [found, done = std::move(inDone)] {
        // The watcher goes first, so later frames add nothing to the record. The handler gets a
        // reference to the shared frame and must copy what it wants to keep.
        Canvas::SetDrawWatcher({});
        found->Width = Screen::Width();
        found->Height = Screen::Height();
        found->GameTime = Time::GameTime();
        done(*found);
    };
    render->RequestOverlayWatch(inAtGameTime, std::move(before), std::move(after));
}

nlohmann::ordered_json UiDumpFrame::ToJson() const {
    nlohmann::ordered_json out;
    out["width"] = Width;
    out["height"] = Height;
    out["t"] = GameTime;
    out["origin"] = "bottom-left";
    // This reference points into out, whose ordered storage may move when a key is added, so
    // further top-level keys belong above this line.
    auto& list = out["elements"] = nlohmann::ordered_json::array();
    for (const UiElement& e : Elements) {
        nlohmann::ordered_json j;
        j["path"] = e.Path;
        j["kind"] = e.Kind;
        if (e.Kind == "text") {
            j["text"] = e.Content;
            j["font_px"] = std::round(e.FontPixels * 100.f) / 100.f;
        }
        j["rect"] = RectJson(e.Screen);
        if (e.Kind == "text") j["glyphs"] = RectJson(e.Glyphs);
        // An empty JSON value is written as null, so the key is present even when no mask applies.
        // The contrast key, by comparison, is left out when the background could not be read.
        j["clip"] = e.Clip ? RectJson(*e.Clip) : nlohmann::ordered_json();
        j["color"] = ColorText(e.Drawn, true);
        if (e.Kind == "text") {
            j["behind"] =
                e.Behind ? nlohmann::ordered_json(ColorText(*e.Behind, false)) : nlohmann::ordered_json();
            if (e.Behind) {
                // The text's own alpha lets the backdrop through.
                const Color a = e.Drawn, b = *e.Behind;
                // Half-transparent white over black is seen as 0.5 grey, so its contrast comes out
                // near 5.28 and not 21.
                const Color seen{a.R * a.A + b.R * (1 - a.A), a.G * a.A + b.G * (1 - a.A),
                                 a.B * a.A + b.B * (1 - a.A), 1};
                j["contrast"] = std::round(UiDump::Contrast(seen, b) * 100.f) / 100.f;
            }
        }
        j["panel"] = e.Panel.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(e.Panel);
        j["panel_rect"] = e.PanelRect ? RectJson(*e.PanelRect) : nlohmann::ordered_json();
        j["tappable"] = e.Tappable;
        list.push_back(std::move(j));
    }
    return out;
}

}  // namespace dv
