#pragma once
// The web-request service of a native build: libcurl when the build has it
// (DEEPVEIN_WEB_REQUESTS=curl), none otherwise.
#include <memory>

#include "engine/platform/WebRequest.h"

namespace dv {

/// A new service for one run, or null when this build sends no web requests.
std::unique_ptr<IWebRequestService> MakeNativeWebRequestService();

}  // namespace dv
