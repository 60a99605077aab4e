/*
 * Lets a script drive the player's screens: opening a popup, choosing an overview row, turning the
 * help pages and changing a setting. Each action has a check, which returns an empty string for
 * good arguments and otherwise says what is wrong, and a run step that relies on that check having
 * passed. Which popup is open is looked up in the run step, since it can change after the check. A
 * run that cannot go ahead leaves a "refused" trace with the action, its arguments and the reason.
 */
#include "game/shell/ScreenActions.h"

#include <algorithm>

#include "engine/core/Script.h"
#include "engine/core/Trace.h"
#include "game/mine/scene/MineOverviewPopup.h"
#include "game/ui/HowToPlayPopup.h"
#include "game/ui/PlayerSettings.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SettingsPopup.h"

namespace deepvein {

void RegisterScreenActions() {
    dv::ScriptActions::Register(
        {"open", 1, 1,
         [](const std::vector<std::string>& inArgs) -> std::string {
             const std::string& a = inArgs.at(0);
             return a == "settings" || a == "help" || a == "overview"
                        ? ""
                        : "'" + a + "' is not settings, overview or help";
         },
         [](const std::vector<std::string>& inArgs) {
             PopupManager* popups = PopupManager::Instance();
             const std::string& a = inArgs.at(0);
             const bool help = a == "help", overview = a == "overview";
             // Each word looks for its own popup type, so another kind of popup being open does
             // not refuse it. Without a popup manager nothing counts as open.
             const bool open = popups && (help       ? popups->GetPopup<HowToPlayPopup>() != nullptr
                                          : overview ? popups->GetPopup<MineOverviewPopup>() != nullptr
                                                     : popups->GetPopup<SettingsPopup>() != nullptr);
             if (open) {
                 dv::Trace::Emit("refused",
                                 {{"action", "open"}, {"args", inArgs[0]}, {"reason", "already open"}});
                 return;
             }
             // The check lets three words through, so the last branch can only mean "settings".
             if (help)
                 HowToPlayPopup::Show();
             else if (overview)
                 MineOverviewPopup::Show();
             else
                 SettingsPopup::Show();
         }});
    dv::ScriptActions::Register(
        {"select-row", 1, 1,
         [](const std::vector<std::string>& inArgs) -> std::string {
             const std::string& a = inArgs.at(0);
             // At most five digits, so the largest value is 99999 and std::stoi in the run step
             // can neither overflow nor throw. An empty word, a sign or a space is turned down
             // here.
             const bool number = !a.empty() && a.size() < 6 &&
                                 std::all_of(a.begin(), a.end(), [](char c) { return c >= '0' && c <= '9'; });
             return number ? "" : "'" + a + "' is not a row number";
         },
         [](const std::vector<std::string>& inArgs) {
             PopupManager* popups = PopupManager::Instance();
             MineOverviewPopup* overview = popups ? popups->GetPopup<MineOverviewPopup>() : nullptr;
             // SelectRow is called inside this choice, and only with the overview open. Its result
             // picks the reason: null when the row was selected, which skips the trace below.
             const char* reason = !overview                                   ? "the overview is not open"
                                  : overview->SelectRow(std::stoi(inArgs[0])) ? nullptr
                                                                              : "no such row";
             if (reason)
                 dv::Trace::Emit("refused",
                                 {{"action", "select-row"}, {"args", inArgs[0]}, {"reason", reason}});
         }});
    dv::ScriptActions::Register(
        {"page", 1, 1,
         [](const std::vector<std::string>& inArgs) -> std::string {
             const std::string& a = inArgs.at(0);
             if (a == "next" || a == "prev") return "";
             // One to three digits, 0 to 999, for the same reason as the row number: std::stoi
             // must not throw.
             const bool number = !a.empty() && a.size() < 4 &&
                                 std::all_of(a.begin(), a.end(), [](char c) { return c >= '0' && c <= '9'; });
             return number ? "" : "'" + a + "' is not next, prev or a page number";
         },
         [](const std::vector<std::string>& inArgs) {
             PopupManager* popups = PopupManager::Instance();
             HowToPlayPopup* help = popups ? popups->GetPopup<HowToPlayPopup>() : nullptr;
             if (!help) {
                 dv::Trace::Emit(
                     "refused",
                     {{"action", "page"}, {"args", inArgs[0]}, {"reason", "how to play is not open"}});
                 return;
             }
             const std::string& a = inArgs[0];
             // The two words count from the page now visible: on page 2, "next" asks for 3 and
             // "prev" for 1. A number goes straight through, without being clamped here.
             help->GoToPage(a == "next"   ? help->VisiblePage() + 1
                            : a == "prev" ? help->VisiblePage() - 1
                                          : std::stoi(a));
         }});
    dv::ScriptActions::Register({"set-setting", 2, 2,
                                 [](const std::vector<std::string>& inArgs) {
                                     // The accepted names and values are left to PlayerSettings,
                                     // so a new setting needs no change here.
                                     return PlayerSettings::Check(inArgs.at(0), inArgs.at(1));
                                 },
                                 [](const std::vector<std::string>& inArgs) {
                                     if (!PlayerSettings::Set(inArgs.at(0), inArgs.at(1))) {
                                         // Names and values were checked before, so a false from
                                         // Set is reported as missing player data. The two
                                         // arguments are joined by a space to fill the single
                                         // "args" field.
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
