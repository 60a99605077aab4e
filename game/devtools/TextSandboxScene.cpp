#include "game/devtools/TextSandboxScene.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/assets/Art.h"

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

SceneObject* Box(const std::string& inName, SceneObject* inParent, Vector2 inTopLeft, Vector2 inSize) {
    auto* o = SceneObject::Create(inName, inParent);
    o->AddComponent<dv::RectTransform>()->Place({0, 1}, inTopLeft, inSize, {0, 1});
    auto* image = o->AddComponent<dv::Image>();
    image->Picture = Art::Panel();
    image->Type = dv::EImageType::Sliced;
    return o;
}

dv::Text* Label(SceneObject* inParent, const std::string& inText, float inSize, float inInset) {
    auto* o = SceneObject::Create("Label", inParent);
    auto* rect = o->AddComponent<dv::RectTransform>();
    rect->Stretch();
    rect->SizeDelta = {-2 * inInset, -2 * inInset};
    auto* text = o->AddComponent<dv::Text>();
    text->Content = inText;
    text->FontSize = inSize;
    text->Tint = Color::FromBytes(250, 236, 210);
    return text;
}
}  // namespace

void BuildTextSandboxScene() {
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<dv::Camera>();
    camera->IsMain = true;
    camera->BackgroundColor = Color::FromBytes(24, 18, 14);

    SceneObject::Create("EventSystem")->AddComponent<dv::EventSystem>();
    auto* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<dv::RectTransform>();
    auto* canvas = canvasObject->AddComponent<dv::Canvas>();
    canvas->ReferenceResolution = {1080, 1920};
    canvas->MatchWidthOrHeight = 1;

    constexpr float ROW = 460;
    for (int i = 0; i < 4; ++i) {
        const Sample& s = SAMPLES[i];
        const float top = -40 - ROW * static_cast<float>(i);
        auto* title = SceneObject::Create("Title", canvasObject);
        title->AddComponent<dv::RectTransform>()->Place({0, 1}, {40, top}, {1000, 50}, {0, 1});
        auto* caption = title->AddComponent<dv::Text>();
        caption->Content = s.Language;
        caption->FontSize = 36;
        caption->Align = dv::ETextAlign::Left;
        caption->Tint = Color::FromBytes(255, 226, 140);

        // Wrapped at its size in a wide box, aligned its own way.
        auto* wide =
            Label(Box("Wrapped " + std::string(s.Language), canvasObject, {40, top - 60}, {600, 340}),
                  s.Sentence, 40, 24);
        wide->Wrap = true;
        wide->Align = s.Align;
        wide->VerticalAlign = s.Vertical;

        // Shrunk until it fits a small box.
        auto* small =
            Label(Box("Fitted " + std::string(s.Language), canvasObject, {680, top - 60}, {360, 220}),
                  s.Sentence, 40, 20);
        small->Wrap = true;
        small->BestFit = true;
        small->MinFontSize = 14;
    }
}

}  // namespace deepvein
