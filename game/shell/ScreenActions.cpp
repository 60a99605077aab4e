#include "game/shell/ScreenActions.h"

#include "engine/core/Script.h"
#include "engine/core/Trace.h"
#include "game/ui/PlayerSettings.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SettingsPopup.h"

namespace deepvein {

void RegisterScreenActions() {
    dv::ScriptActions::Register(
        {"open", 1, 1,
         [](const std::vector<std::string>& inArgs) -> std::string {
             return inArgs.at(0) == "settings" ? "" : "'" + inArgs[0] + "' is not settings";
         },
         [](const std::vector<std::string>& inArgs) {
             PopupManager* popups = PopupManager::Instance();
             if (popups && popups->GetPopup<SettingsPopup>()) {
                 dv::Trace::Emit("refused",
                                 {{"action", "open"}, {"args", inArgs[0]}, {"reason", "already open"}});
                 return;
             }
             SettingsPopup::Show();
         }});
    dv::ScriptActions::Register({"set-setting", 2, 2,
                                 [](const std::vector<std::string>& inArgs) {
                                     return PlayerSettings::Check(inArgs.at(0), inArgs.at(1));
                                 },
                                 [](const std::vector<std::string>& inArgs) {
                                     if (!PlayerSettings::Set(inArgs.at(0), inArgs.at(1))) {
                                         dv::Trace::Emit("refused", {{"action", "set-setting"},
                                                                     {"args", inArgs[0] + " " + inArgs[1]},
                                                                     {"reason", "no player data"}});
                                         return;
                                     }
                                     // An open settings screen shows the change.
                                     if (PopupManager* popups = PopupManager::Instance())
                                         if (auto* settings = popups->GetPopup<SettingsPopup>())
                                             settings->Refresh();
                                 }});
}

}  // namespace deepvein
