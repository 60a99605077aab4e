#pragma once
// The access token of the signed-in player: read from and stored in the saved
// user record, and put into the base headers of every later server call.
#include <functional>
#include <string>

#include "engine/core/SingletonMono.h"
#include "engine/routine/Routine.h"
#include "game/common/WaitForSignal.h"

namespace deepvein {

/// Token login during the start sequence.
class LoginHelper : public dv::SingletonMono<LoginHelper> {
public:
    /// A token is stored (the texts "null" and "none" count as none).
    bool IsAccessToken() const;
    /// The stored token ("" when none).
    std::string GetAccessToken() const;
    /// Stores a token from the server and sends it with the next calls.
    void SetAccessToken(const std::string& inAccessToken);

    /// The scene a successful login opens.
    static constexpr const char* LOBBY_SCENE = "LobbyScene";
    /// The alert of a failed login; closing it quits.
    static constexpr const char* PI_TEXT = "Cannot find the account data.\nPlease try to login again. (pi)";
    /// Seconds the login's overlay holds at most (longer than the request's own 15 s).
    static constexpr float OVERLAY_TIMEOUT = 20;

    /// How a login ended.
    enum class EResult { None, Success, Refused, Unreachable };

    /// Asks the server for the stored token's user under the loading overlay. Success opens the lobby.
    /// A failure shows the (pi) alert, which quits when closed. The saved progress is never touched: a
    /// token the server refused is forgotten (so the next start opens the title on the same save),
    /// a lost connection or a time-out keeps it for the next try.
    dv::Routine Co_Login();
    /// The outcome of the last login of this run.
    EResult LastResult() const { return _lastResult; }
    /// "success", "refused", "unreachable" or "none".
    static const char* ResultName(EResult inResult);

    /// The loading overlay as the login reaches it (the popup kit above installs the real one).
    using ShowOverlayFn = std::function<void(float inTimeout)>;
    static void InstallOverlay(ShowOverlayFn inShow) { _showOverlay = std::move(inShow); }

private:
    void OnUserMe(bool inSuccess);

    WaitForSignal _flag;
    EResult _lastResult = EResult::None;
    static inline ShowOverlayFn _showOverlay;
};

}  // namespace deepvein
