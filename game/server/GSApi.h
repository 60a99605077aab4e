#pragma once
// One operation per game-server method; each takes the outcome callback first.
#include <string>

#include "engine/core/SingletonMono.h"
#include "game/server/GSRequestData.h"

namespace deepvein {

/// The game's calls to the server, all through the request queue.
class GSApi : public dv::SingletonMono<GSApi> {
public:
    /// GET game/test: is the server there.
    void Test(GSCallback inCallback);
    /// GET user/me: the account of the stored token.
    void UserMe(GSCallback inCallback);
    /// POST user/token: signs in; the answer's token is stored.
    void UserToken(GSCallback inCallback, std::string inUsername, std::string inPassword);
    /// POST user/register: makes an account (the user name is sent as the email).
    void UserRegister(GSCallback inCallback, std::string inUsername, std::string inPassword);
    /// GET user/list.
    void UserList(GSCallback inCallback);

private:
    void SendRequest(GSCallback inCallback, EServerMethod inApi, bool inIsPost,
                     std::vector<GSRequestData::Parameter> inParameters);
};

}  // namespace deepvein
