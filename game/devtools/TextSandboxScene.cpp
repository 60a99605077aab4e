/*
 * Lays out one row per language sample on a 1080 by 1920 canvas, each with a title, a wide box of
 * wrapped text and a small box of shrunk text. Both boxes show the same sentence, so wrapping and
 * best fit can be compared side by side. The samples are a constant table, and the builder walks
 * it top to bottom, going through Box for the panel and Sentence for the label inside.
 */
#include "game/devtools/TextSandboxScene.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/assets/Art.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;

struct Sample {
    const char* Language;
    const char* Sentence;
    dv::ETextAlign Align;
    dv::ETextVerticalAlign Vertical;
};

// The welcome-back message, as long as a popup's text gets.
constexpr Sample SAMPLES[] = {
    {"English",
     "While you were away, your miners dug without rest and the warehouse sold everything they brought up.",
     dv::ETextAlign::Left, dv::ETextVerticalAlign::Top},
    {"Português",
     "Enquanto você estava fora, seus mineiros cavaram sem parar e o armazém vendeu tudo o que eles "
     "trouxeram.",
     dv::ETextAlign::Center, dv::ETextVerticalAlign::Middle},
    {"한국어", "당신이 없는 동안 광부들은 쉬지 않고 땅을 팠고 창고는 그들이 가져온 모든 것을 팔았습니다.",
     dv::ETextAlign::Right, dv::ETextVerticalAlign::Bottom},
    {"日本語", "あなたがいない間、鉱夫たちは休まずに掘り続け、倉庫は運ばれてきた鉱石をすべて売りました。",
     dv::ETextAlign::Left, dv::ETextVerticalAlign::Middle},
};

// A panel hung from the canvas's top left corner.
SceneObject* Box(const std::string& inName, SceneObject* inParent, Vector2 inTopLeft, Vector2 inSize) {
    // Anchor and pivot are both {0, 1}, the top left corner, so positions further down the canvas
    // have a more negative y.
    auto* o = UiTemplates::Rect(inName, inParent, {0, 1}, inTopLeft, inSize, {0, 1});
    UiTemplates::Picture(o, Art::Panel(), Color::White(), dv::EImageType::Sliced);
    return o;
}

// The sentence inside a box, kept inInset from its edges.
dv::Text* Sentence(SceneObject* inBox, const std::string& inText, float inSize, float inInset) {
    dv::Text* text = UiTemplates::Label(inBox, inText, inSize, Color::FromBytes(250, 236, 210));
    // The size is relative to the box, so the inset is taken off twice, once for each side: 24 in
    // a 600 by 340 box leaves 552 by 292.
    text->Owner()->GetComponent<dv::RectTransform>()->SizeDelta = {-2 * inInset, -2 * inInset};
    return text;
}
}  // namespace

void BuildTextSandboxScene() {
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<dv::Camera>();
    camera->IsMain = true;
    camera->BackgroundColor = Color::FromBytes(24, 18, 14);

    auto* canvasObject = UiTemplates::InterfaceRoot("Canvas", {1080, 1920});

    // A row uses 60 units down to its boxes and 340 for the taller one, which leaves a gap of 60.
    // The last row starts at -1420 and ends at -1820, still inside the canvas.
    constexpr float ROW = 460;
    // The count must follow the number of entries in SAMPLES.
    for (int i = 0; i < 4; ++i) {
        const Sample& s = SAMPLES[i];
        const float top = -40 - ROW * static_cast<float>(i);
        UiTemplates::AddText(UiTemplates::Rect("Title", canvasObject, {0, 1}, {40, top}, {1000, 50}, {0, 1}),
                             s.Language, 36, Color::FromBytes(255, 226, 140), dv::ETextAlign::Left);

        // Wrapped at its size in a wide box, aligned its own way.
        auto* wide =
            Sentence(Box("Wrapped " + std::string(s.Language), canvasObject, {40, top - 60}, {600, 340}),
                     s.Sentence, 40, 24);
        wide->Wrap = true;
        wide->Align = s.Align;
        wide->VerticalAlign = s.Vertical;

        // Shrunk until it fits a small box.
        auto* small =
            Sentence(Box("Fitted " + std::string(s.Language), canvasObject, {680, top - 60}, {360, 220}),
                     s.Sentence, 40, 20);
        small->Wrap = true;
        small->BestFit = true;
        // Shrinking from 40 stops at this size, so a much longer sentence may not fit even then.
        small->MinFontSize = 14;
    }
}

}  // namespace deepvein
