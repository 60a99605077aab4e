/*
 * Builds and runs the help pages, from template to page turning. RegisterTemplate stores the
 * builder, which lays out the window, page view, bullets and arrows but leaves the texts empty and
 * the buttons unwired. Start then fills the title, has the page view create its cells and connects
 * the buttons; each cell draws its own picture and texts from its page index. Both arrows go
 * through GoToPage, which keeps the target in range. ShowOnFirstStart only queues the popup, and
 * the seen flag is written later, from the callback.
 */
#include "game/ui/HowToPlayPopup.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "game/assets/Art.h"
#include "game/assets/MineArt.h"
#include "game/data/GameDataManager.h"
#include "game/locale/LocaleExtensions.h"
#include "game/ui/PopupArt.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupTemplates.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;
using UiTemplates::Centered;
using UiTemplates::LabelAt;
using UiTemplates::Picture;

constexpr Vector2 PAGE_BOX{560, 760};
const Color CREAM = PopupArt::CREAM_INK;
const Color GOLD = PopupArt::GOLD_INK;
const Color SKY = Color::FromBytes(120, 170, 210);
const Color ROCK = Color::FromBytes(78, 58, 44);
const Color DARK = Color::FromBytes(40, 26, 16);

// Raycasts are off so that the pictures do not catch the touches meant for swiping the page. Flat
// backdrops such as Sky and Rock pass no sprite, only a tint.
void Art_(SceneObject* inParent, const char* inName, std::shared_ptr<const dv::Sprite> inSprite, Vector2 inAt,
          Vector2 inSize, Color inTint = Color::White()) {
    Picture(Centered(inName, inParent, inAt, inSize), std::move(inSprite), inTint)->RaycastTarget = false;
}

// The tutorial's hand, pointing where to tap.
void Tap(SceneObject* inParent, Vector2 inAt) {
    Art_(inParent, "Hand", UiArt::Hand(), inAt, {70, 80});
}

// The picture of a page, in a frame 500 x 330 centred on inParent's upper half.
void Illustrate(SceneObject* inFrame, int inPage) {
    // Pages count from 0, and the last one, index 5, is drawn by the default branch, as would be
    // any index past it. Pieces are made from back to front: backdrop first, the hand last where
    // there is one. Positions are offsets from the frame's centre, so its edges lie at x 250 and y
    // 165 either way.
    switch (inPage) {
        case 0:  // the three stages: a shaft, the elevator, the warehouse
            Art_(inFrame, "Sky", nullptr, {0, 110}, {500, 110}, SKY);
            Art_(inFrame, "Warehouse", MineArt::WarehouseBuilding(), {120, 95}, {190, 130});
            Art_(inFrame, "Elevator", MineArt::ElevatorShaft(), {-190, -40}, {60, 250});
            Art_(inFrame, "Cabin", MineArt::Cabin(), {-190, 20}, {70, 70});
            Art_(inFrame, "Shaft", MineArt::ShaftRoom(), {60, -90}, {340, 130});
            Art_(inFrame, "Miner", Art::Miner(), {-20, -95}, {60, 80});
            Art_(inFrame, "Ore", Art::Ore(), {60, -110}, {44, 36});
            Tap(inFrame, {150, -70});
            break;
        case 1:  // an upgrade button and more miners
            Art_(inFrame, "Shaft", MineArt::ShaftRoom(), {0, -40}, {460, 200});
            // The miners stand at x -120, -30 and 60.
            for (int i = 0; i < 3; ++i)
                Art_(inFrame, "Miner", Art::Miner(), {-120.f + 90.f * i, -60}, {62, 84});
            Art_(inFrame, "Level", Art::Button(), {0, 110}, {200, 70});
            Art_(inFrame, "Coin", Art::Coin(), {-60, 110}, {40, 40});
            Tap(inFrame, {80, 90});
            break;
        case 2:  // a new shaft opening below
            Art_(inFrame, "Rock", nullptr, {0, 0}, {500, 330}, ROCK);
            Art_(inFrame, "Open", MineArt::ShaftRoom(), {0, 80}, {420, 120});
            Art_(inFrame, "Closed", MineArt::ShaftBoarded(), {0, -70}, {420, 120});
            Art_(inFrame, "Buy", Art::Button(), {0, -70}, {220, 70});
            Art_(inFrame, "Coin", Art::Coin(), {-60, -70}, {40, 40});
            Tap(inFrame, {60, -90});
            break;
        case 3:  // a foreman at work, with the boost's glow
            Art_(inFrame, "Shaft", MineArt::ShaftRoom(), {0, -40}, {460, 200});
            Art_(inFrame, "Glow", MineArt::Glow(), {-80, -40}, {190, 190}, Color{1, 0.9f, 0.5f, 0.9f});
            // The foreman is the miner's sprite, made larger (80 x 108 against 62 x 84) and tinted
            // to tell him from the plain miner beside him.
            Art_(inFrame, "Foreman", Art::Miner(), {-80, -50}, {80, 108}, Color::FromBytes(255, 200, 150));
            Art_(inFrame, "Badge", UiArt::ForemanBadge(), {-80, 30}, {48, 48});
            Art_(inFrame, "Miner", Art::Miner(), {90, -60}, {62, 84});
            Art_(inFrame, "Boost", Art::Button(), {0, 120}, {220, 64});
            Tap(inFrame, {50, 100});
            break;
        case 4:  // the reward box opening
            Art_(inFrame, "Shaft", MineArt::ShaftRoom(), {0, -40}, {460, 200});
            Art_(inFrame, "Glow", MineArt::Glow(), {0, -20}, {220, 220});
            Art_(inFrame, "Box", MineArt::TreasureBox(true), {0, -50}, {120, 100});
            // The coins run from x -100 to 100 in steps of 50, with y going 60, 80, 60, 80, 60 for
            // a scattered look.
            for (int i = 0; i < 5; ++i)
                Art_(inFrame, "Coin", Art::Coin(), {-100.f + 50.f * i, 60.f + 20.f * (i % 2)}, {40, 40});
            Tap(inFrame, {40, -80});
            break;
        default:  // gold earned while away: a sleeping mine under the moon, coins piling up
            // Centred at 60 and 210 high, the night reaches from y -45 up to the frame's top edge
            // at 165.
            Art_(inFrame, "Night", nullptr, {0, 60}, {500, 210}, Color::FromBytes(36, 44, 88));
            Art_(inFrame, "Moon", Art::Coin(), {170, 120}, {70, 70}, Color::FromBytes(240, 240, 210));
            Art_(inFrame, "Warehouse", MineArt::WarehouseBuilding(), {-60, 40}, {220, 150},
                 Color{0.7f, 0.7f, 0.85f, 1});
            // Each coin sits 22 right of and 14 above the last, from (-130, -110) to (-20, -40),
            // so they overlap into a rising pile.
            for (int i = 0; i < 6; ++i)
                Art_(inFrame, "Coin", Art::Coin(), {-130.f + 22.f * i, -110.f + 14.f * i}, {50, 50});
            break;
    }
}

SceneObject* BuildHowToPlayPopup(SceneObject* inParent) {
    SceneObject* window = PopupTemplates::PopupFrame("HowToPlayPopup", inParent, {620, 1060});
    // PopupFrame hands back the inner window; the popup's root is two levels above it. The
    // component goes on that root, and the root is what the builder must return.
    SceneObject* root = window->Parent()->Parent();
    auto* popup = root->AddComponent<HowToPlayPopup>();
    popup->_txtTitle = LabelAt(window, "Title", "", {0, 470}, {440, 80}, 46, GOLD);
    popup->_txtTitle->BestFit = true;
    popup->_txtTitle->MinFontSize = 28;
    popup->_btnClose = PopupTemplates::CloseButton(window, {250, 470});

    // In a window reaching 530 up and down from its centre, the pages take y -370 to 390. That
    // leaves the title (430 to 510) and the arrows (-497 to -413) clear of the swiped area.
    auto* pages = Centered("Pages", window, {0, 10}, PAGE_BOX);
    BasePageView_Horizontal* view = MakePageView(pages);
    // The factory makes an empty cell, since the page index is not known here;
    // HowToPlayPage::Create adds the content.
    view->_temlplateCell = [](SceneObject* inContainer) -> BasePageViewCell* {
        auto* page = SceneObject::Create("Page", inContainer);
        page->AddComponent<dv::RectTransform>();
        return page->AddComponent<HowToPlayPage>();
    };
    auto* dots = UiTemplates::Rect("Dots", window, {0.5f, 0}, {0, 120}, {360, 30});
    auto* bullets = dots->AddComponent<BasePageView_Pagination>();
    bullets->_templateToggle = [](SceneObject* inParent) {
        auto* dot = SceneObject::Create("Dot", inParent);
        dot->AddComponent<dv::RectTransform>()->SizeDelta = {22, 22};
        dot->AddComponent<dv::Image>()->Picture = Art::Coin();
        return dot->AddComponent<dv::Toggle>();
    };
    bullets->_onColor = GOLD;
    bullets->_offColor = Color::FromBytes(120, 96, 74);
    // The bullets are linked in the template, so they are in place before Start creates the cells.
    view->_pagination = bullets;
    popup->_pageView = view;
    // Makes one arrow; the two differ in name, side and caption. Their click handlers are added in
    // Start.
    auto arrow = [&](const char* inName, float inX, const char* inCaption) {
        auto* b = UiTemplates::ClickButton(Centered(inName, window, {inX, -455}, {120, 84}), Art::Button());
        LabelAt(b->Owner(), "Text", inCaption, {0, 2}, {100, 70}, 44, DARK);
        return b;
    };
    popup->_btnPrev = arrow("BtnPrev", -200, "<");
    popup->_btnNext = arrow("BtnNext", 200, ">");
    return root;
}
}  // namespace

// Builds the page's objects and leaves the wording to Refresh, which can then run again without
// adding children a second time.
void HowToPlayPage::Create(int inPageIndex, std::shared_ptr<IBasePageViewParam> /*inParam*/) {
    SceneObject* page = Owner();
    auto* frame = Centered("Picture", page, {0, 150}, {500, 330});
    Picture(frame, Art::Panel(), Color::White(), dv::EImageType::Sliced)->RaycastTarget = false;
    Illustrate(frame, inPageIndex);
    _txtTitle = LabelAt(page, "PageTitle", "", {0, -70}, {520, 64}, 38, GOLD);
    _txtTitle->BestFit = true;
    _txtTitle->MinFontSize = 24;
    _txtBody = LabelAt(page, "PageText", "", {0, -210}, {500, 200}, 32, CREAM);
    // A long translation wraps and may shrink from size 32 down to 22 to stay inside the 500 x 200
    // box.
    _txtBody->Wrap = _txtBody->BestFit = true;
    _txtBody->MinFontSize = 22;
    Refresh(inPageIndex);
}

void HowToPlayPage::Refresh(int inPageIndex) {
    // Text keys count from 1: page 0 reads HELP_1_T and HELP_1_B, page 5 reads HELP_6_T and
    // HELP_6_B. A further page needs both keys as well as a picture in Illustrate.
    const std::string n = std::to_string(inPageIndex + 1);
    if (dv::Text* t = _txtTitle.Get()) t->Content = LocaleExtensions::Locale("HELP_" + n + "_T");
    if (dv::Text* t = _txtBody.Get()) t->Content = LocaleExtensions::Locale("HELP_" + n + "_B");
}

void HowToPlayPopup::RegisterTemplate() {
    dv::Templates::Register(BUNDLE_PATH, BuildHowToPlayPopup);
}

void HowToPlayPopup::Show() {
    if (PopupManager* manager = PopupManager::Instance())
        manager->Show<HowToPlayPopup>(nullptr, nullptr, nullptr, false);
}

bool HowToPlayPopup::ShowOnFirstStart() {
    GameDataManager* facade = GameDataManager::Instance();
    PopupManager* manager = PopupManager::Instance();
    // The tutorial manager is checked before the tutorial data is read below. Without any of the
    // three nothing is queued and no flag changes, so a later call can try again.
    if (!facade || !facade->TutorialManager() || !manager) return false;
    // A player who has tapped the mine knows it already, whether or not the pages ever showed.
    const LocalTutorialData& tutorial = facade->GetTutorialData();
    if (tutorial.IsHowToPlaySeen || !tutorial.IsUntouched()) return false;
    manager->Reserve<HowToPlayPopup>(
        [](HowToPlayPopup* inPopup) {
            // The callback can run well after this function has returned, so it looks the data
            // manager up again and does not capture the pointer from above. With no popup the flag
            // stays unset and the pages remain due.
            GameDataManager* data = GameDataManager::Instance();
            if (!inPopup || !data || !data->TutorialManager()) return;
            data->TutorialManager()->UpdateTutorialData(
                [](LocalTutorialData& ioData) { ioData.IsHowToPlaySeen = true; });
            // Kept at once: a run that ends before the next autosave must not show the pages again.
            data->SaveAllData(false);
        },
        nullptr, nullptr);
    return true;
}

void HowToPlayPopup::Start() {
    if (dv::Text* t = _txtTitle.Get()) t->Content = LocaleExtensions::Locale("HELP_TITLE");
    if (BasePageView_Horizontal* view = _pageView.Get()) {
        // The view is initialized before its cells are created; the page count comes from
        // PAGE_COUNT, which must match the pictures and texts.
        view->Initialize({}, 0);
        view->CreateCells(PAGE_COUNT);
        view->SetBeforePageChangeAction([](int inPage) { dv::Trace::Emit("page", {{"index", inPage}}); });
    }
    // The click handlers hold a handle, not a bare this, so a click arriving after the popup is
    // gone finds it empty and does nothing.
    dv::Handle<HowToPlayPopup> self(this);
    if (dv::Button* b = _btnPrev.Get())
        b->OnClick.Add([self] {
            if (self) self->GoToPage(self->VisiblePage() - 1);
        });
    if (dv::Button* b = _btnNext.Get())
        b->OnClick.Add([self] {
            if (self) self->GoToPage(self->VisiblePage() + 1);
        });
    if (dv::Button* b = _btnClose.Get())
        b->OnClick.Add([self] {
            if (self) self->Exit();
        });
}

// Reads the page from the scroll itself, so swipes count as well as arrow taps. Without a view or
// a scroll it answers 0.
int HowToPlayPopup::VisiblePage() const {
    const BasePageView_Horizontal* view = _pageView.Get();
    const dv::PageSnapScroll* scroll = view ? view->ScrollRect() : nullptr;
    return scroll ? scroll->CurrentPage() : 0;
}

// With six pages the range is 0 to 5: the back arrow on the first page asks for -1 and stays at 0,
// the next arrow on the last asks for 6 and stays at 5. The inner max keeps the upper bound at 0
// for an empty view, because std::clamp is undefined when the upper bound is below the lower.
void HowToPlayPopup::GoToPage(int inPage) {
    if (BasePageView_Horizontal* view = _pageView.Get())
        view->GoToScreen(std::clamp(inPage, 0, std::max(0, view->PageCount() - 1)));
}

}  // namespace deepvein
