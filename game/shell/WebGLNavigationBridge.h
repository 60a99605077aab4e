#pragma once
// The page's way into the game's addresses: address parameters and cookies delivered as an
// event, navigation, the browser's back button and page storage. The page calls the
// operations by name ("WebGLNavigationBridge.ParseUrl").
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/SingletonMono.h"
#include "game/shell/WebParametersEventArgs.h"

namespace deepvein {

/// One per run; survives scene changes.
class WebGLNavigationBridge final : public dv::SingletonMono<WebGLNavigationBridge> {
public:
    /// The private key of the page storage cipher.
    static constexpr const char* STORAGE_KEY = "deepvein-page-storage";

    /// Raised with the page's address parameters or cookies; emptied when the bridge goes.
    static dv::Event<const WebParametersEventArgs&>& OnWebParametersReceived();

    /// Logs that the bridge is ready.
    void Initialize();
    /// Hands the address's parameters to the event; false off the web player.
    bool ParseUrl();
    /// Kept for the page's flow: the token and deploy level need no change here.
    bool ParseTokensFromURL() { return true; }
    bool ChangeDeployAndServerUrl() { return true; }
    /// One parameter of the address; empty when missing or off the web player.
    std::string GetURLParameterValue(const std::string& inKey) const;
    /// The address the page came from; empty off the web player.
    std::string GetPrevUrl() const;
    /// Lets the browser's back button reach the game, or gives it back to the browser.
    void UseBrowserBackButton();
    void ResetBackNav();

    /// "a=1&b=x%20y" as a map; pieces that are not exactly key=value are skipped, a later key wins.
    static std::map<std::string, std::string> ParseQueryString(const std::string& inQueryString);
    /// Hands a copy of the parameters to the handlers; an empty map or no listener does nothing.
    /// A handler's error is logged and the others still run.
    static void InvokeWebParametersEvent(const std::map<std::string, std::string>* inParameters,
                                         ParameterSource inSource);
    /// The page's cookies; empty off the web player.
    std::map<std::string, std::string> ReadAllCookies() const;
    /// Reads the cookies, logs them and hands them to the event.
    void ProcessCookies();
    /// Deletes every saved game data (and quits).
    void ClearCookies();
    /// Opens an http or https address; any other is refused with a log line.
    void NavigateTo(const std::string& inUrl, bool inOpenInNewTab, bool inKeepHistory);
    /// The page's answer to the back button: "Cancel" or "Confirm".
    void OnBackButtonPressed(const std::string& inAction);
    /// Page storage under the cipher: names and values are stored enciphered.
    void SaveData(const std::string& inKey, const std::string& inValue);
    std::optional<std::string> LoadData(const std::string& inKey);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace deepvein
