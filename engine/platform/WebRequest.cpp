/*
 * Routes web requests to the service held by the running engine's WebRequestSystem. With no engine
 * or no service, Send finishes the request itself, so code waiting on IsDone() does not wait
 * forever.
 */
#include "engine/platform/WebRequest.h"

namespace dv {

IWebRequestService* WebRequests::Service() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->SystemAs<WebRequestSystem>(ESystem::WebRequests).Service() : nullptr;
}

void WebRequests::Send(std::shared_ptr<WebRequest> inRequest) {
    if (IWebRequestService* service = Service())
        service->Send(std::move(inRequest));
    else
        inRequest->Finish(EWebRequestResult::ConnectionError, 0, "no web request service");
}

void WebRequests::SetService(IWebRequestService* inService) {
    Engine::Current().SystemAs<WebRequestSystem>(ESystem::WebRequests).SetService(inService);
}

}  // namespace dv
