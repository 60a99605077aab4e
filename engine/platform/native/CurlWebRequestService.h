#pragma once
// The web-request service over libcurl's multi interface. It is an engine system:
// OnInput advances every transfer without blocking and finishes the ones that ended,
// so requests complete on the main thread at the start of a frame.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/WebRequest.h"

namespace dv {

/// Sends requests over HTTP, HTTPS (certificates checked) and file://.
class CurlWebRequestService final : public IWebRequestService, public IEngineSystem {
public:
    CurlWebRequestService();
    ~CurlWebRequestService() override;
    CurlWebRequestService(const CurlWebRequestService&) = delete;
    CurlWebRequestService& operator=(const CurlWebRequestService&) = delete;

    void Send(std::shared_ptr<WebRequest> inRequest) override;
    void Abort(const std::shared_ptr<WebRequest>& inRequest) override;
    std::size_t ActiveCount() const override { return _transfers.size(); }

    /// Advances the transfers and finishes those that ended.
    void OnInput() override { Poll(); }
    void Poll();
    /// Sleeps until a transfer has something to do or the time passes, for loops
    /// that have nothing else to run (headless runs and tests).
    void WaitForActivity(int inMaxMilliseconds);

private:
    struct Transfer;
    void Finish(Transfer& inTransfer, int inCurlCode);

    void* _multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> _transfers;
};

}  // namespace dv
