/*
 * Logs a warning and returns null, so callers must cope without a service.
 */
#include "engine/core/Log.h"
#include "engine/platform/native/NativeWebRequests.h"

namespace dv {

std::unique_ptr<IWebRequestService> MakeNativeWebRequestService() {
    Log::Warning("[WebRequests] this build sends no web requests");
    return nullptr;
}

}  // namespace dv
