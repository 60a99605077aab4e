/*
 * Turns each server operation into a request object and puts it in the manager's queue. The public
 * methods differ just in the server method, the choice of GET or POST and the parameters;
 * SendRequest does the shared work, and the outcome reaches the callback through GSRequestManager.
 */
#include "game/server/GSApi.h"

#include "engine/core/Log.h"
#include "game/server/GSRequestManager.h"

namespace deepvein {

void GSApi::Test(GSCallback inCallback) {
    SendRequest(std::move(inCallback), EServerMethod::GAME_TEST, false, {});
}

void GSApi::UserMe(GSCallback inCallback) {
    SendRequest(std::move(inCallback), EServerMethod::USER_ME, false, {});
}

void GSApi::UserToken(GSCallback inCallback, std::string inUsername, std::string inPassword) {
    SendRequest(std::move(inCallback), EServerMethod::USER_TOKEN, true,
                {{EGSRequestParameter::USERNAME, std::move(inUsername)},
                 {EGSRequestParameter::PASSWORD, std::move(inPassword)}});
}

void GSApi::UserRegister(GSCallback inCallback, std::string inUsername, std::string inPassword) {
    SendRequest(std::move(inCallback), EServerMethod::USER_REGISTER, true,
                {{EGSRequestParameter::EMAIL, std::move(inUsername)},
                 {EGSRequestParameter::PASSWORD, std::move(inPassword)}});
}

void GSApi::UserList(GSCallback inCallback) {
    SendRequest(std::move(inCallback), EServerMethod::USER_LIST, false, {});
}

// Takes an object from the pool, fills it and hands it over. Each parameter type may be listed
// once, since AddReqParamDic throws on a repeat, and DEVICE_ID is already on a new object.
void GSApi::SendRequest(GSCallback inCallback, EServerMethod inApi, bool inIsPost,
                        std::vector<GSRequestData::Parameter> inParameters) {
    GSRequestManager* manager = GSRequestManager::Instance();
    if (!manager) return;  // the application is quitting
    auto request = GSRequestDataPool::Get(std::move(inCallback), inApi, inIsPost);
    for (auto& [type, value] : inParameters) request->AddReqParamDic(type, std::move(value));
    manager->RequestAPI(std::move(request));
}

}  // namespace deepvein
