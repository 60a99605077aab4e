#pragma once
// The in-game interface over the mine: the player's gold, and the developer's
// menu bar and way back to the title, shown only while the overlay asks for them.
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/ButtonEventPlayer.h"

namespace dv {
class Button;
class Image;
class Text;
}  // namespace dv

namespace deepvein {

class InGameMenu;

/// The meaning of a menu button is its index; Home is the default.
enum class EInGameMenuType : int { Shop = 0, Boost = 1, Home = 2, Foreman = 3, Setting = 4 };

/// The gold counter and the hidden developer controls.
class InGameMainUI : public dv::Component {
public:
    dv::Handle<dv::Text> _txtTotalGold;
    dv::Handle<dv::Button> _btnGoToTitle;
    dv::Handle<InGameMenu> _menu;

protected:
    void Start() override;
    void OnEndOfFrame() override;
};

/// One button of the in-game menu: its index and its menu.
class InGameButtonEventPlayer : public ButtonEventPlayer {
public:
    int Index = 0;
    dv::Handle<InGameMenu> Menu;
};

/// The in-game menu bar: buttons that only click, and one highlight per type.
class InGameMenu : public dv::Component {
public:
    /// The buttons, in index order (template).
    std::vector<dv::Handle<InGameButtonEventPlayer>> _buttons;
    /// The highlight pictures, one per type (template).
    std::vector<dv::Handle<dv::SceneObject>> _highlights;

    /// Shows the highlight of a type, hiding the others.
    void SetButton(EInGameMenuType inType);
    EInGameMenuType Current() const { return _current; }

protected:
    void Awake() override;

private:
    EInGameMenuType _current = EInGameMenuType::Home;
};

}  // namespace deepvein
