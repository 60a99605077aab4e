/*
 * Derives a server method's address path from its name: the switch gives the name, Lower changes
 * its case, and underscores become slashes. Renaming a case's text therefore changes the address
 * that is called.
 */
#include "game/server/EServerMethod.h"

#include <algorithm>

namespace deepvein {
namespace {

std::string Lower(std::string_view inText) {
    std::string out(inText);
    std::transform(out.begin(), out.end(), out.begin(), [](char inC) {
        // Changes only A to Z, so the locale cannot alter a path.
        return (inC >= 'A' && inC <= 'Z') ? static_cast<char>(inC - 'A' + 'a') : inC;
    });
    return out;
}

}  // namespace

std::string_view ServerMethodName(EServerMethod inMethod) {
    switch (inMethod) {
        case EServerMethod::NONE:
            return "NONE";
        case EServerMethod::GAME_TEST:
            return "GAME_TEST";
        case EServerMethod::USER_ME:
            return "USER_ME";
        case EServerMethod::USER_TOKEN:
            return "USER_TOKEN";
        case EServerMethod::USER_REGISTER:
            return "USER_REGISTER";
        case EServerMethod::USER_LIST:
            return "USER_LIST";
    }
    return "";
}

std::string ServerMethodPath(EServerMethod inMethod) {
    std::string path = Lower(ServerMethodName(inMethod));
    // USER_ME becomes user_me, then user/me; a value without a name gives an empty path.
    std::replace(path.begin(), path.end(), '_', '/');
    return path;
}

}  // namespace deepvein
