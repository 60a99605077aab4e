#pragma once
// The developer overlay: a panel toggled by F1 or a three-finger tap with the switches
// developers use on a running game. Shipped builds leave it out.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/ProjectDevEditor.h"

namespace deepvein {

/// The overlay; one per run, kept across scenes.
class DevOverlay final : public ProjectDevEditor {
public:
    /// The switches, by the names the runner's "overlay" action uses.
    static const std::vector<std::string>& SwitchNames();
    /// Sets a switch; "delete-all-data" on asks first (AskDeleteAllData). False for an unknown name.
    static bool SetSwitch(const std::string& inName, bool inOn);
    /// The confirm popup before every save is reset and the game quits; cancel keeps the data.
    static void AskDeleteAllData();
    /// A switch's state now.
    static bool IsOn(const std::string& inName);

    /// Shows or hides the panel.
    void Toggle();
    bool IsPanelShown() const;
    /// Takes the overlay out of the run for good.
    void SetProductionMode() override;

    /// The live overlay, made under a fresh root object when there is none.
    static DevOverlay* Make();

    // --- template fields ------------------------------------------------------
    dv::Handle<dv::SceneObject> _panel;
    std::vector<std::pair<std::string, dv::Handle<dv::Text>>> _labels;

protected:
    void Update() override;

private:
    void Refresh();
    int _touchesLastFrame = 0;
};

}  // namespace deepvein
