#pragma once
// Web requests in the browser: the page's fetch for http and https, and the preloaded file
// system for the shipped data folder's "file://" addresses. Answers are taken once a frame.
#include <memory>
#include <vector>

#include "engine/platform/WebRequest.h"

namespace dv {

/// The web player's web-request backend.
class FetchWebRequestService final : public IWebRequestService {
public:
    FetchWebRequestService();
    ~FetchWebRequestService() override;
    void Send(std::shared_ptr<WebRequest> inRequest) override;
    void Abort(const std::shared_ptr<WebRequest>& inRequest) override;
    std::size_t ActiveCount() const override { return _active.size(); }
    /// Finishes the requests whose answers came since the last frame.
    void Poll() override;

    /// A request under way, with the fetch that carries it.
    struct Active;

private:
    std::vector<std::unique_ptr<Active>> _active;
};

}  // namespace dv
