#pragma once
// The parameters a server call can carry; each is sent under its member name in lower case.
#include <cstdint>
#include <string>

namespace deepvein {

/// A named parameter of a server call; sent under its name in lower case.
enum class EGSRequestParameter : std::int32_t {
    USERNAME = 0,
    PASSWORD = 1,
    EMAIL = 2,
    DEVICE_ID = 10,
};

/// The wire name of a parameter ("device_id").
std::string RequestParameterName(EGSRequestParameter inParameter);

}  // namespace deepvein
