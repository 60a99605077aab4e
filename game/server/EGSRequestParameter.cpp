/*
 * Maps each request parameter to the exact text sent to the server, written out by hand, so a new
 * parameter needs its own case here.
 */
#include "game/server/EGSRequestParameter.h"

namespace deepvein {

std::string RequestParameterName(EGSRequestParameter inParameter) {
    switch (inParameter) {
        case EGSRequestParameter::USERNAME:
            return "username";
        case EGSRequestParameter::PASSWORD:
            return "password";
        case EGSRequestParameter::EMAIL:
            return "email";
        case EGSRequestParameter::DEVICE_ID:
            return "device_id";
    }
    return "";
}

}  // namespace deepvein
