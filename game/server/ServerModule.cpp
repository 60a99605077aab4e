/*
 * Defines the server module's registration hook, which has an empty body and registers nothing.
 */
#include "game/server/ServerModule.h"

namespace deepvein {

void RegisterServerModule() {}

}  // namespace deepvein
