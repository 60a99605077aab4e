#pragma once
// The game server's methods; a method's address path comes from its member name.
#include <cstdint>
#include <string>
#include <string_view>

namespace deepvein {

/// One method of the game server; the path is the name in lower case with "_" as "/".
enum class EServerMethod : std::int32_t {
    NONE = 0,
    GAME_TEST = 1,
    USER_ME = 2,
    USER_TOKEN = 3,
    USER_REGISTER = 4,
    USER_LIST = 5,
};

/// The member name of a method ("USER_ME"); "" for a value with no name.
std::string_view ServerMethodName(EServerMethod inMethod);
/// The address path of a method ("user/me").
std::string ServerMethodPath(EServerMethod inMethod);

}  // namespace deepvein
