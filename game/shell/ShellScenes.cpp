/*
 * Builds the start, title and lobby scenes in code. Each builder makes a camera and a canvas, adds
 * pictures, labels and buttons, and hands the parts to the scene's main components through their
 * template fields. Register only stores the builders under their scene names, along with the
 * overlay maker, which waits in a static slot until the start scene is built. RegisterDirectStart
 * registers another start scene builder under the same name, so it has to come after Register.
 */
#include "game/shell/ShellScenes.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/assets/Art.h"
#include "game/locale/LocaleExtensions.h"
#include "game/shell/AppStartMain.h"
#include "game/shell/EScene.h"
#include "game/shell/LobbyMain.h"
#include "game/shell/TitleMain.h"
#include "game/shell/WaterMark.h"
#include "game/ui/ButtonEventPlayer.h"
#include "game/ui/PopupArt.h"
#include "game/ui/PopupTemplates.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;
using UiTemplates::Centered;
using UiTemplates::LabelAt;
using UiTemplates::Picture;

const Color CREAM = PopupArt::CREAM_INK;
const Color GOLD = PopupArt::GOLD_INK;
const Color DEEP = Color::FromBytes(28, 20, 16);

// Returns a reference so that Register can assign through it. The slot is made on first use and
// stays empty when Register is given nullptr.
DevEditorMaker& DevEditorMakerSlot() {
    static DevEditorMaker maker;
    return maker;
}

// A green button with its caption.
dv::Button* CaptionButton(SceneObject* inParent, const std::string& inName, const std::string& inText,
                          Vector2 inPosition, Vector2 inSize) {
    // The caption's box is 20 narrower and 16 lower than the button and sits 4 above its middle: a
    // button of 360 by 120 gets a text box of 340 by 104.
    auto* o = Centered(inName, inParent, inPosition, inSize);
    Picture(o, PopupArt::ConfirmButton(), Color::White(), dv::EImageType::Sliced);
    LabelAt(o, "Text", inText, {0, 4}, {inSize.X - 20, inSize.Y - 16}, 44, Color::FromBytes(24, 60, 16));
    auto* button = o->AddComponent<dv::Button>();
    o->AddComponent<ButtonEventPlayer>();  // the click sound every button of the game makes
    return button;
}

// Camera, event system and a portrait canvas: what every shell scene starts with.
SceneObject* SceneCanvas(Color inBackground) {
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<dv::Camera>();
    camera->IsMain = true;
    // Half the canvas height of 1280.
    camera->OrthographicSize = 640;
    camera->BackgroundColor = inBackground;
    auto* canvasObject = UiTemplates::InterfaceRoot("Canvas", {720, 1280});
    // Called for its effect, the result is not needed. The template must be registered by then,
    // which Register sees to.
    WaterMark::Instance();
    return canvasObject;
}

// The scale grows from 0.6, overshoots to 1.08 at 0.5 and is back to 1 at 0.8; the clip itself
// runs on to 1.2.
dv::AnimationClip StartClip() {
    dv::AnimationClip clip(AppStartMain::START_ANIMATION, 1.2f);
    clip.ScaleCurve = {{0, {0.6f, 0.6f, 1}}, {0.5f, {1.08f, 1.08f, 1}}, {0.8f, {1, 1, 1}}};
    return clip;
}

void BuildAppStart(bool inSkipAnimation, const std::string& inNextScene) {
    auto* canvas = SceneCanvas(DEEP);
    // The logo grows in about the screen's middle and settles where the curtain and the title show it.
    using namespace PopupTemplates;
    // The logo's parent sits halfway between miner and title, so scaling it grows both about that
    // point. The children subtract the middle to keep their canvas places: were the miner at
    // height 200 and the title at 100, the middle would be 150 and the offsets 50 and -50.
    const dv::Vector2 middle{0, (LOGO_MINER_AT.Y + LOGO_TITLE_AT.Y) / 2};
    auto* logo = Centered("Logo", canvas, middle, {LOGO_TITLE_BOX.X, 460});
    Picture(Centered("Miner", logo, LOGO_MINER_AT - middle, LOGO_MINER_SIZE), Art::Miner())->PreserveAspect =
        true;
    LabelAt(logo, "Title", "DEEPVEIN", LOGO_TITLE_AT - middle, LOGO_TITLE_BOX, LOGO_TITLE_SIZE, GOLD);
    auto* animator = logo->AddComponent<dv::Animator>();
    animator->AddState(AppStartMain::START_ANIMATION, StartClip());
    // Switched off as built, so the clip does not play by itself; AppStartMain gets the animator
    // and the skip flag below.
    animator->SetEnabled(false);

    auto* main = canvas->AddComponent<AppStartMain>();
    main->_animator = animator;
    main->_skipAnimation = inSkipAnimation;
    // Empty for a normal start; a direct start puts the requested scene's name here.
    main->_nextScene = inNextScene;
    // The log viewer of this build is the log file and the trace; its object only marks the slot.
    main->_reporter = SceneObject::Create("Reporter");
    // Both an empty slot and a maker that returns null leave the field unset, so a build without
    // the overlay takes the same path.
    if (const auto& maker = DevEditorMakerSlot())
        if (ProjectDevEditor* editor = maker(nullptr)) main->_projectDevEditor = editor;
}

void BuildTitle() {
    auto* canvas = SceneCanvas(DEEP);
    // The wall covers the whole canvas and is only decoration, so it takes no touches; the same
    // goes for the miner.
    Picture(Centered("Wall", canvas, {0, 0}, {720, 1280}), PopupArt::Curtain())->RaycastTarget = false;
    auto* miner =
        Picture(Centered("Miner", canvas, PopupTemplates::LOGO_MINER_AT, PopupTemplates::LOGO_MINER_SIZE),
                Art::Miner());
    miner->PreserveAspect = true;
    miner->RaycastTarget = false;
    LabelAt(canvas, "Title", "DEEPVEIN", PopupTemplates::LOGO_TITLE_AT, PopupTemplates::LOGO_TITLE_BOX,
            PopupTemplates::LOGO_TITLE_SIZE, GOLD);
    // Texts are looked up while the scene is built, so the language has to be settled before that;
    // StartGame applies the device's language first.
    LabelAt(canvas, "Subtitle", LocaleExtensions::Locale("TITLE_SUBTITLE"), {0, -40}, {660, 60}, 36, CREAM);
    auto* title = canvas->AddComponent<TitleMain>();
    title->_btnStart =
        CaptionButton(canvas, "BtnStart", LocaleExtensions::Locale("TITLE_START"), {0, -300}, {360, 120});
}

void BuildLobby() {
    auto* canvas = SceneCanvas(DEEP);
    auto* bar = Centered("Top Bar", canvas, {0, 560}, {680, 110});
    Picture(bar, Art::Panel(), Color::White(), dv::EImageType::Sliced);
    Picture(Centered("Coin", bar, {-280, 0}, {72, 72}), Art::Coin());
    auto* gold = LabelAt(bar, "TotalGold", "0", {40, 0}, {520, 80}, 48, GOLD);

    auto* list = Centered("TableView", canvas, {0, -20}, {640, 900});
    Picture(list, Art::Panel(), Color::White(), dv::EImageType::Sliced);
    auto* table = MakeTableView<LobbyTableView>(list);
    // The maker receives the list's content object and must parent the cell to it, or the search
    // below would not find the cell.
    table->SetTemplateCell([](dv::SceneObject* inContent) -> BaseTableViewCell* {
        auto* cellObject = Centered("Cell", inContent, {0, 0}, {600, 120});
        Picture(cellObject, nullptr, Color::FromBytes(92, 68, 50));
        return cellObject->AddComponent<LobbyTableViewCell>();
    });
    // Has to follow SetTemplateCell, which brings the cell into being. The true includes inactive
    // objects; without it the hidden template would be missed.
    table->_cellTemplate = list->GetComponentInChildren<LobbyTableViewCell>(true);

    auto* ui = canvas->AddComponent<LobbyMainUI>();
    // LobbyMainUI reads both fields behind null checks, so a forgotten assignment shows up as a
    // dead button or a frozen gold label, not as an error.
    ui->_txtTotalGold = gold;
    ui->_btnGoToTitle =
        CaptionButton(canvas, "BtnGoToTitle", LocaleExtensions::Locale("MENU_TITLE"), {0, -540}, {300, 100});
    auto* main = canvas->AddComponent<LobbyMain>();
    main->_tableView = table;
}

}  // namespace

void ShellScenes::Register(DevEditorMaker inDevEditorMaker) {
    DevEditorMakerSlot() = std::move(inDevEditorMaker);
    // Must be done before any builder runs, because every shell scene asks for the watermark.
    WaterMark::RegisterTemplate();
    dv::SceneManager::Register(EScene::APP_START, [] { BuildAppStart(false, {}); });
    dv::SceneManager::Register(EScene::TITLE, BuildTitle);
    dv::SceneManager::Register(EScene::LOBBY, BuildLobby);
}

void ShellScenes::RegisterDirectStart(const std::string& inSceneName) {
    // The name is captured by copy: the builder runs later, when the caller's string may be gone.
    dv::SceneManager::Register(EScene::APP_START, [inSceneName] { BuildAppStart(true, inSceneName); });
}

}  // namespace deepvein
