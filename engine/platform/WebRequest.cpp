#include "engine/platform/WebRequest.h"

namespace dv {

IWebRequestService* WebRequests::Service() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->SystemAs<WebRequestSystem>(ESystem::WebRequests).Service() : nullptr;
}

void WebRequests::SetService(IWebRequestService* inService) {
    Engine::Current().SystemAs<WebRequestSystem>(ESystem::WebRequests).SetService(inService);
}

}  // namespace dv
