/*
 * Reads and changes the access token in the local user record and runs the login that checks it
 * with the server. Co_Login sends the request and waits on _flag; the answer comes back through
 * OnUserMe, which signals _flag, sorts the outcome into _lastResult and then loads the lobby or
 * shows the alert that quits. Both halves rely on _flag and on the request manager's last error
 * and answer, so Co_Login resets these before it sends.
 */
#include "game/server/LoginHelper.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "game/common/CommonExtensions.h"
#include "game/common/PlayerAlerts.h"
#include "game/data/GameDataManager.h"
#include "game/server/GSApi.h"
#include "game/server/GSRequestManager.h"

namespace deepvein {

// With no user record GetAccessToken gives an empty text, so a missing record counts as no token.
bool LoginHelper::IsAccessToken() const {
    return !CommonExtensions::IsNullOrEmpty(GetAccessToken());
}

std::string LoginHelper::GetAccessToken() const {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !data->UserManager()) return {};
    return data->GetUserData().AccessToken;
}

void LoginHelper::SetAccessToken(const std::string& inAccessToken) {
    dv::Log::Info("[LoginHelper.SetAccessToken]");
    GameDataManager* data = GameDataManager::Instance();
    if (data && data->UserManager()) {
        // Changed in place; the record's next save writes it.
        data->UpdateUserData([&](LocalUserData& ioUser) { ioUser.AccessToken = inAccessToken; });
    } else {
        dv::Log::Error("[LoginHelper] Error in SetAccessToken: the user record is not available");
    }
    // Runs on both branches. The call passes no token, so it has to come after the record has been
    // changed.
    if (GSRequestManager* manager = GSRequestManager::Instance()) manager->SetAccessToken();
}

const char* LoginHelper::ResultName(EResult inResult) {
    switch (inResult) {
        case EResult::Success:
            return "success";
        case EResult::Refused:
            return "refused";
        case EResult::Unreachable:
            return "unreachable";
        case EResult::None:
            break;
    }
    return "none";
}

dv::Routine LoginHelper::Co_Login() {
    if (_showOverlay) _showOverlay(OVERLAY_TIMEOUT);
    // Reset before the request goes out: a signal left from an earlier login would end the wait
    // below at once.
    _flag.Reset();
    // An earlier call's error must not be read as this one's.
    if (GSRequestManager* manager = GSRequestManager::Instance()) {
        manager->LastErrorMsgs.Clear();
        manager->LastAnswer = {};
    }
    // The answer can arrive after this object is gone; the handle then gives null and the answer
    // is dropped.
    const dv::Handle<LoginHelper> self(this);
    GSApi::Instance()->UserMe([self](bool inSuccess) {
        if (LoginHelper* helper = self.Get()) helper->OnUserMe(inSuccess);
    });
    co_await _flag.Wait(0);
}

void LoginHelper::OnUserMe(bool inSuccess) {
    PlayerAlerts::HideSimpleLoading(false);
    _flag.Signal();
    if (inSuccess) {
        _lastResult = EResult::Success;
    } else {
        // Only an answer that turns the token down is a refusal; no answer at all (a lost connection,
        // a time-out) says nothing about the account. The status decides whatever the body holds
        // (servers and proxies answer 401 and 403 in shapes the error object does not know).
        const GSRequestManager* manager = GSRequestManager::Instance();
        const auto& answer = manager->LastAnswer;
        const ErrorMsgs& error = manager->LastErrorMsgs;
        // The answer must belong to this request and carry a status. A 401 with an unreadable body
        // is Refused, a 500 without a matching detail code is Unreachable, and a status of 0 is
        // Unreachable whatever the error holds.
        const bool answered = answer.Api == EServerMethod::USER_ME && answer.StatusCode > 0;
        const bool refused = answered && (answer.StatusCode == 401 || answer.StatusCode == 403 ||
                                          error.DetailCodeType == ErrorMsgs::ErrorCodeType::UNAUTHORIZED ||
                                          error.DetailCodeType == ErrorMsgs::ErrorCodeType::NOT_FOUND);
        _lastResult = refused ? EResult::Refused : EResult::Unreachable;
    }
    if (dv::Trace::Enabled()) dv::Trace::Emit("login", {{"result", ResultName(_lastResult)}});
    if (_lastResult == EResult::Success) {
        dv::SceneManager::LoadSceneAsync(LOBBY_SCENE);
        return;
    }
    if (_lastResult == EResult::Refused) {
        dv::Log::Warning(
            "[LoginHelper] the server refused the stored token; it is forgotten, the progress stays");
        if (GameDataManager* data = GameDataManager::Instance(); data && data->UserManager()) {
            data->UpdateUserData([](LocalUserData& ioUser) { ioUser.AccessToken.clear(); });
            // Saved at once, because closing the alert below quits the application.
            data->ForceSave();
        }
    }
    PlayerAlerts::Alert("ERROR", PI_TEXT, "OK", [] { dv::Application::Quit(); });
}

}  // namespace deepvein
