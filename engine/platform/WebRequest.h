#pragma once
// Web requests. The game fills a WebRequest (method, address, form, headers,
// time-out) and hands it to the web-request service, which the platform backend
// polls once per frame; the request then reads as done with its outcome, status,
// response headers and body. The service also reads file:// addresses.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace dv {

/// How a web request ended.
enum class EWebRequestResult : std::uint8_t {
    InProgress,       ///< not sent yet or still under way
    Success,          ///< an answer with a status below 400 (or a file read)
    ConnectionError,  ///< no answer: refused, unreachable, bad certificate, aborted...
    TimeOut,          ///< the time-out ran out before the answer was complete
    HttpError,        ///< an answer with a status of 400 or more
};

/// The verb of a web request.
enum class EWebRequestMethod : std::uint8_t { Get, Post };

/// A name and a value, for headers and form fields.
using WebField = std::pair<std::string, std::string>;

/// Letter-case-blind equality of two header names.
inline bool WebNameEquals(std::string_view inA, std::string_view inB) {
    return std::equal(inA.begin(), inA.end(), inB.begin(), inB.end(), [](char inX, char inY) {
        auto lower = [](char inC) {
            return (inC >= 'A' && inC <= 'Z') ? static_cast<char>(inC - 'A' + 'a') : inC;
        };
        return lower(inX) == lower(inY);
    });
}

/// Percent-encodes a text for a query or a form value: every byte but the
/// unreserved ones (letters, digits, "-", ".", "_", "~") becomes %XX.
inline std::string UrlEncode(std::string_view inText) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(inText.size());
    for (char c : inText) {
        const auto b = static_cast<unsigned char>(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                                b == '-' || b == '.' || b == '_' || b == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += HEX[b >> 4];
            out += HEX[b & 0x0F];
        }
    }
    return out;
}

/// "name=value" pairs, each side percent-encoded, joined by "&" (a form body or a query).
inline std::string UrlEncodeFields(const std::vector<WebField>& inFields) {
    std::string out;
    for (const auto& [name, value] : inFields) {
        if (!out.empty()) out += '&';
        out += UrlEncode(name);
        out += '=';
        out += UrlEncode(value);
    }
    return out;
}

/// One web request and, once done, its answer.
class WebRequest {
public:
    /// A GET of the address.
    static std::shared_ptr<WebRequest> Get(std::string inUrl) {
        auto r = std::make_shared<WebRequest>();
        r->_url = std::move(inUrl);
        return r;
    }
    /// A POST of the fields as a URL-encoded form body.
    static std::shared_ptr<WebRequest> Post(std::string inUrl, const std::vector<WebField>& inForm) {
        auto r = std::make_shared<WebRequest>();
        r->_url = std::move(inUrl);
        r->_method = EWebRequestMethod::Post;
        r->_body = UrlEncodeFields(inForm);
        return r;
    }

    /// The address, query included.
    const std::string& Url() const { return _url; }
    /// GET or POST.
    EWebRequestMethod Method() const { return _method; }
    /// The encoded POST body ("" for a GET).
    const std::string& RequestBody() const { return _body; }

    /// Sets a request header; setting a name again replaces its value in its first place.
    void SetRequestHeader(std::string inName, std::string inValue) {
        for (auto& [name, value] : _requestHeaders)
            if (WebNameEquals(name, inName)) {
                value = std::move(inValue);
                return;
            }
        _requestHeaders.emplace_back(std::move(inName), std::move(inValue));
    }
    /// The request headers in the order they were first set.
    const std::vector<WebField>& RequestHeaders() const { return _requestHeaders; }

    /// Whole time for the request, in seconds; 0 waits without limit.
    void SetTimeout(double inSeconds) { _timeoutSeconds = inSeconds; }
    /// The time-out set, in seconds (0: none).
    double Timeout() const { return _timeoutSeconds; }

    /// Finished, however it ended.
    bool IsDone() const { return _result != EWebRequestResult::InProgress; }
    /// How it ended (InProgress until done).
    EWebRequestResult Result() const { return _result; }
    /// The answer's HTTP status (0 when none came, or for a file).
    long StatusCode() const { return _statusCode; }
    /// What went wrong, for logs ("" on success).
    const std::string& Error() const { return _error; }
    /// A response header by name, without regard to letter case; absent when not sent.
    std::optional<std::string> GetResponseHeader(std::string_view inName) const {
        for (const auto& [name, value] : _responseHeaders)
            if (WebNameEquals(name, inName)) return value;
        return std::nullopt;
    }
    /// Every response header as sent, in order.
    const std::vector<WebField>& ResponseHeaders() const { return _responseHeaders; }
    /// The answer's body bytes (also for an HTTP error).
    const std::vector<std::uint8_t>& Body() const { return _responseBody; }
    /// The body bytes as text.
    std::string BodyText() const { return {_responseBody.begin(), _responseBody.end()}; }

    // --- filled by the service backend ------------------------------------
    /// Backends append answer data here while the request runs.
    void AppendBody(const char* inData, std::size_t inSize) {
        _responseBody.insert(_responseBody.end(), inData, inData + inSize);
    }
    /// Backends add each response header as it arrives.
    void AddResponseHeader(std::string inName, std::string inValue) {
        _responseHeaders.emplace_back(std::move(inName), std::move(inValue));
    }
    /// A new response began (after an interim 1xx answer): forget the earlier headers.
    void ClearResponseHeaders() { _responseHeaders.clear(); }
    /// Ends the request with its outcome.
    void Finish(EWebRequestResult inResult, long inStatusCode, std::string inError) {
        _result = inResult;
        _statusCode = inStatusCode;
        _error = std::move(inError);
    }

private:
    std::string _url;
    EWebRequestMethod _method = EWebRequestMethod::Get;
    std::string _body;
    std::vector<WebField> _requestHeaders;
    double _timeoutSeconds = 0;

    EWebRequestResult _result = EWebRequestResult::InProgress;
    long _statusCode = 0;
    std::string _error;
    std::vector<WebField> _responseHeaders;
    std::vector<std::uint8_t> _responseBody;
};

/// Sends web requests; a platform backend polls them once per frame.
class IWebRequestService {
public:
    virtual ~IWebRequestService() = default;
    /// Starts the request; it reads as done in a later frame (or at once when it cannot start).
    virtual void Send(std::shared_ptr<WebRequest> inRequest) = 0;
    /// Ends a running request as a connection error; a finished one is left as it is.
    virtual void Abort(const std::shared_ptr<WebRequest>& inRequest) = 0;
    /// Requests started and not yet done.
    virtual std::size_t ActiveCount() const = 0;
    /// Advances the transfers without blocking and finishes those that ended; once per frame.
    virtual void Poll() {}
};

/// The engine's web-request system: holds the platform's service and polls it at the
/// start of every frame, so requests complete on the main thread.
class WebRequestSystem final : public IEngineSystem {
public:
    IWebRequestService* Service() const { return _service; }
    /// Installs the service (null removes it); the caller keeps it alive while installed.
    void SetService(IWebRequestService* inService) { _service = inService; }
    void OnInput() override {
        if (_service) _service->Poll();
    }

private:
    IWebRequestService* _service = nullptr;
};

/// Where the game finds the running engine's web-request service; the platform (or a test) installs it.
class WebRequests {
public:
    /// The installed service, or null when none is (or no engine runs).
    static IWebRequestService* Service();
    /// Installs the service in the running engine (null removes it); the caller keeps it alive while
    /// installed.
    static void SetService(IWebRequestService* inService);
    /// Sends the request through the installed service; without one it ends at once as a
    /// connection error ("no web request service").
    static void Send(std::shared_ptr<WebRequest> inRequest);
};

}  // namespace dv
