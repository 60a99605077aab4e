/*
 * Walks the top-level members of an answer and hands access_token to LoginHelper, a string as it
 * is, another value as JSON text.
 */
#include "game/server/GSDatas.h"

#include "game/server/LoginHelper.h"

namespace deepvein {
void GSDatas::Parse(EServerMethod /*inApi*/, const nlohmann::json& inNode) {
    for (const auto& [name, value] : inNode.items()) {
        if (name != "access_token") continue;
        if (LoginHelper* login = LoginHelper::Instance())
            login->SetAccessToken(value.is_string() ? value.get<std::string>() : value.dump());
    }
}

}  // namespace deepvein
