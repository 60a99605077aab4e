/*
 * Registers three developer scenes by name and, when DEEPVEIN_PROD_BUILD is not defined, a script
 * action that sets the overlay's switches. The action has two parts: the first checks the
 * arguments and returns an error text, empty when they are fine, and the second sets the switch.
 * DevOverlayMaker separately hands out a function that yields the overlay.
 */
#include "game/devtools/DevtoolsModule.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "game/devtools/DevOverlay.h"
#include "game/devtools/SandboxScene.h"
#include "game/devtools/ShellUiScene.h"
#include "game/devtools/UiKitScene.h"

namespace deepvein {

void RegisterDevtoolsModule() {
    dv::SceneManager::Register("Sandbox", BuildSandboxScene);
    dv::SceneManager::Register("UiKit", BuildUiKitScene);
    dv::SceneManager::Register("ShellUi", BuildShellUiScene);
#ifndef DEEPVEIN_PROD_BUILD
    // overlay SWITCH on|off
    dv::ScriptActions::Register({"overlay", 2, 2,
                                 [](const std::vector<std::string>& inArgs) -> std::string {
                                     const auto& names = DevOverlay::SwitchNames();
                                     // A switch added to SwitchNames passes this check by itself,
                                     // but the list in the message is fixed text and needs its own
                                     // edit.
                                     if (std::find(names.begin(), names.end(), inArgs.at(0)) == names.end())
                                         return "unknown switch '" + inArgs[0] +
                                                "' (delete-all-data, collapse, zero-elevator, hidden-menus)";
                                     if (inArgs.at(1) != "on" && inArgs[1] != "off")
                                         return "'" + inArgs[1] + "' is not on or off";
                                     return {};
                                 },
                                 [](const std::vector<std::string>& inArgs) {
                                     // Every word other than "on" would mean off here, which is
                                     // why the check above admits just the two.
                                     DevOverlay::SetSwitch(inArgs.at(0), inArgs.at(1) == "on");
                                 }});
#endif
}

DevEditorMaker DevOverlayMaker() {
    // The object passed in is not used, because Make puts the overlay under a root of its own.
    return [](dv::SceneObject*) -> ProjectDevEditor* { return DevOverlay::Make(); };
}

}  // namespace deepvein
