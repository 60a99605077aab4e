/*
 * The registration hook is empty, so calling it changes nothing.
 */
#include "game/common/CommonModule.h"

namespace deepvein {

void RegisterCommonModule() {}

}  // namespace deepvein
