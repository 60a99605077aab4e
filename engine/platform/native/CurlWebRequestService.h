#pragma once
// The web-request service over libcurl's multi interface. The engine's web-request
// system polls it at the start of every frame: each poll advances every transfer
// without blocking and finishes the ones that ended.
#include <memory>
#include <vector>

#include "engine/platform/WebRequest.h"

namespace dv {

/// Sends requests over HTTP, HTTPS (certificates checked) and file://.
class CurlWebRequestService final : public IWebRequestService {
public:
    CurlWebRequestService();
    ~CurlWebRequestService() override;
    CurlWebRequestService(const CurlWebRequestService&) = delete;
    CurlWebRequestService& operator=(const CurlWebRequestService&) = delete;

    void Send(std::shared_ptr<WebRequest> inRequest) override;
    void Abort(const std::shared_ptr<WebRequest>& inRequest) override;
    std::size_t ActiveCount() const override { return _transfers.size(); }

    /// Advances the transfers and finishes those that ended.
    void Poll() override;
    /// Sleeps until a transfer has something to do or the time passes, for loops
    /// that have nothing else to run (headless runs and tests).
    void WaitForActivity(int inMaxMilliseconds);

    /// The libcurl functions the service calls; opened at run time in a Linux build.
    struct Library;

private:
    struct Transfer;
    // The library once the first request needed it, or null (logged once) when it cannot be loaded.
    const Library* Curl();
    void Finish(Transfer& inTransfer, int inCurlCode);
    // Ends, as timed out, the transfers whose time-out on the engine clock has run out.
    void ExpireDeadlines();

    const Library* _curl = nullptr;
    bool _missing = false;
    void* _multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> _transfers;
};

}  // namespace dv
