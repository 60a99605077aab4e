#include "game/server/LoginHelper.h"

#include "engine/core/Log.h"
#include "game/common/CommonExtensions.h"
#include "game/data/GameDataManager.h"
#include "game/server/GSRequestManager.h"

namespace deepvein {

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
    if (GSRequestManager* manager = GSRequestManager::Instance()) manager->SetAccessToken();
}

}  // namespace deepvein
