#include "game/mine/offline/OfflineEarningsPopup.h"

#include <chrono>
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/assets/Art.h"
#include "game/server/TimeManager.h"
#include "game/ui/PopupArt.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;

// Every text of the popup shrinks to its box (down to two thirds of its size): the languages' lengths differ.
dv::Text* FittedLabel(SceneObject* inParent, const std::string& inName, Vector2 inPosition, Vector2 inSize,
                      float inFont, Color inColor) {
    dv::Text* text = UiTemplates::LabelAt(inParent, inName, "", inPosition, inSize, inFont, inColor);
    text->BestFit = true;
    text->MinFontSize = inFont * 2 / 3;
    return text;
}

SceneObject* Build(SceneObject* inParent) {
    auto* root = SceneObject::Create("OfflineEarningsPopup", inParent);
    root->SetActive(false);
    UiTemplates::AddCanvas(root, {720, 1280})->SortingLayerName = "Popup";
    auto* background = UiTemplates::Stretched("Background", root);
    background->AddComponent<dv::CanvasGroup>();
    auto* window = UiTemplates::Centered("Window", background, {0, 0}, {620, 520});
    UiTemplates::Picture(window, PopupArt::Window(), Color::White(), dv::EImageType::Sliced);
    auto* popup = root->AddComponent<OfflineEarningsPopup>();
    popup->_txtTitle = FittedLabel(window, "Title", {0, 190}, {560, 70}, 44, PopupArt::GOLD_INK);
    auto* time = FittedLabel(window, "Time", {0, 100}, {560, 90}, 30, PopupArt::CREAM_INK);
    time->Wrap = true;  // a sentence
    popup->_txtTime = time;
    UiTemplates::Picture(UiTemplates::Centered("Coin", window, {-170, 0}, {72, 72}), Art::Coin())
        ->RaycastTarget = false;
    popup->_txtAmount = FittedLabel(window, "Amount", {40, 0}, {400, 90}, 64, PopupArt::GOLD_INK);
    auto* buttonObject = UiTemplates::Centered("BtnCollect", window, {0, -170}, {300, 104});
    popup->_btnCollect = UiTemplates::ClickButton(buttonObject, PopupArt::ConfirmButton());
    popup->_txtButton =
        FittedLabel(buttonObject, "Text", {0, 4}, {280, 86}, 40, Color::FromBytes(24, 60, 16));
    return root;
}

}  // namespace

const OfflineEarningsPopup::Texts& OfflineEarningsPopup::TextsFor(const std::string& inLanguage) {
    static const Texts KO{
        "다시 오셨군요!",
        "자리를 비운 {0} 동안 반장들이 벌었습니다",
        "받기",
        "최대 {0}까지 지급",
        "자리를 비운 동안 일한 반장이 없어 번 것이 없습니다. 반장을 고용하면 자리를 비워도 법니다.",
        "반장들이 아무것도 팔지 못했습니다. 엘리베이터와 창고에도 반장이 필요합니다.",
        "확인"};
    static const Texts JA{
        "おかえりなさい！",
        "留守の {0} の間に親方たちが稼ぎました",
        "受け取る",
        "支払いは最大 {0} まで",
        "留守の間に働いた親方がいないため、何も稼げませんでした。親方を雇うと留守の間も稼げます。",
        "親方たちは何も売れませんでした。エレベーターと倉庫にも親方が必要です。",
        "OK"};
    static const Texts PT{
        "Bem-vindo de volta!",
        "Em {0} fora, seus capatazes ganharam",
        "Coletar",
        "no máximo {0} pagos",
        "Nenhum capataz trabalhou enquanto você esteve fora, então nada foi ganho. Contrate "
        "capatazes para ganhar mesmo fora.",
        "Seus capatazes não venderam nada: o elevador e o armazém também precisam de capatazes.",
        "OK"};
    static const Texts EN{
        "Welcome back!",
        "In {0} away, your foremen earned",
        "Collect",
        "at most {0} paid",
        "No foreman was at work while you were away, so nothing was earned. Hire foremen to earn "
        "while you are away.",
        "Your foremen sold nothing while you were away: the elevator and the warehouse need "
        "foremen too.",
        "OK"};
    if (inLanguage == "ko") return KO;
    if (inLanguage == "ja") return JA;
    if (inLanguage == "pt") return PT;
    return EN;
}

void OfflineEarningsPopup::Awake() {
    Popup::Awake();
    const dv::Handle<OfflineEarningsPopup> self(this);
    if (dv::Button* button = _btnCollect.Get())
        button->OnClick.Add([self] {
            if (OfflineEarningsPopup* popup = self.Get()) popup->Exit();
        });
}

namespace {

std::string WithTime(std::string inText, double inSeconds) {
    const auto span = std::chrono::duration_cast<TimeSpan>(
        std::chrono::seconds(static_cast<long long>(std::floor(inSeconds))));
    if (const auto at = inText.find("{0}"); at != std::string::npos)
        inText.replace(at, 3, TimeManager::GetRemainTimeString(span));
    return inText;
}

}  // namespace

void OfflineEarningsPopup::Set(const std::string& inLanguage, double inAwaySeconds, double inPaidSeconds,
                               const BigNumber& inAmount, EReason inReason, std::function<void()> inOnPaid) {
    const Texts& texts = TextsFor(inLanguage);
    std::string away;
    switch (inReason) {
        case EReason::Paid:
            away = WithTime(texts.Away, inAwaySeconds);
            if (inPaidSeconds < inAwaySeconds) away += " (" + WithTime(texts.Capped, inPaidSeconds) + ")";
            break;
        case EReason::NoForeman:
            away = texts.NoForeman;
            break;
        case EReason::NothingSold:
            away = texts.NothingSold;
            break;
    }
    if (dv::Text* t = _txtTitle.Get()) t->Content = texts.Title;
    if (dv::Text* t = _txtTime.Get()) t->Content = away;
    if (dv::Text* t = _txtAmount.Get()) t->Content = inAmount.ToString();
    if (dv::Text* t = _txtButton.Get()) t->Content = inReason == EReason::Paid ? texts.Button : texts.Close;
    _onPaid = std::move(inOnPaid);
}

void OfflineEarningsPopup::PayOnce() {
    if (!_onPaid) return;
    auto pay = std::move(_onPaid);
    _onPaid = nullptr;
    pay();
}

void OfflineEarningsPopup::PostClose() {
    PayOnce();
}

void OfflineEarningsPopup::OnDestroy() {
    // Cleared away with the rest of the stack (no close ran): the player is still paid.
    PayOnce();
}

void OfflineEarningsPopup::RegisterTemplate() {
    dv::Templates::Register(BUNDLE_PATH, Build);
}

}  // namespace deepvein
