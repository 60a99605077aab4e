#pragma once
// How to play: six illustrated pages swiped one at a time with bullets under
// them: the three stages, upgrades, new shafts, foremen and boosts, the reward
// box, and gold earned while away. Opened from the top bar's help button.
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/PageView.h"
#include "game/ui/Popup.h"

namespace deepvein {

/// One page: its picture drawn from the game's art, a title and a sentence.
class HowToPlayPage final : public BasePageViewCell {
public:
    void Create(int inPageIndex, std::shared_ptr<IBasePageViewParam> inParam) override;
    /// Rewrites the texts in the current language.
    void Refresh(int inPageIndex) override;

private:
    dv::Handle<dv::Text> _txtTitle;
    dv::Handle<dv::Text> _txtBody;
};

/// The how-to-play popup.
class HowToPlayPopup final : public Popup {
public:
    /// Where the popup's template lives.
    static constexpr const char* BUNDLE_PATH = "Popups/HowToPlayPopup";
    static constexpr int PAGE_COUNT = 6;

    // --- template fields ------------------------------------------------------
    dv::Handle<BasePageView_Horizontal> _pageView;
    dv::Handle<dv::Text> _txtTitle;
    dv::Handle<dv::Button> _btnClose, _btnPrev, _btnNext;

    /// Shows the pages from the first.
    static void Show();
    /// At a brand-new player's first start in the mine: queues the pages behind any popup
    /// already up, once; the flag is saved when they show. True when queued.
    static bool ShowOnFirstStart();
    /// Goes to a page (clamped); the page reached is traced as "page".
    void GoToPage(int inPage);
    int VisiblePage() const;
    /// Registers the template.
    static void RegisterTemplate();

protected:
    void Start() override;
};

}  // namespace deepvein
