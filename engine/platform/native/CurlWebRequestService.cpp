/*
 * Runs web requests through libcurl's multi interface, calling curl through a table of function
 * pointers. Send wraps a request in a Transfer and adds its easy handle to the multi handle; from
 * then on the transfer advances when Poll is called. Curl's callbacks write headers and body
 * straight into the WebRequest, and Poll, Abort, a passed deadline or the destructor finishes it.
 * The table is filled on a worker thread, and the first Send that needs it waits for that worker.
 */
#include "engine/platform/native/CurlWebRequestService.h"
#include "engine/platform/native/NativeWebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#ifdef DEEPVEIN_CURL_SONAME
#include "engine/platform/native/SharedLibrary.h"
#endif

namespace dv {

// The libcurl functions the service calls, each as its field and the library's name.
#define DV_CURL_FUNCTIONS(X)                       \
    X(GlobalInit, curl_global_init)                \
    X(GlobalCleanup, curl_global_cleanup)          \
    X(EasyInit, curl_easy_init)                    \
    X(EasyCleanup, curl_easy_cleanup)              \
    X(EasySetopt, curl_easy_setopt)                \
    X(EasyGetinfo, curl_easy_getinfo)              \
    X(EasyStrerror, curl_easy_strerror)            \
    X(MultiInit, curl_multi_init)                  \
    X(MultiCleanup, curl_multi_cleanup)            \
    X(MultiAddHandle, curl_multi_add_handle)       \
    X(MultiRemoveHandle, curl_multi_remove_handle) \
    X(MultiPerform, curl_multi_perform)            \
    X(MultiInfoRead, curl_multi_info_read)         \
    X(MultiPoll, curl_multi_poll)                  \
    X(SlistAppend, curl_slist_append)              \
    X(SlistFreeAll, curl_slist_free_all)

// Each pointer takes its type from curl's own header through decltype, so a call through the table
// is checked like a direct one.
struct CurlWebRequestService::Library {
#define DV_CURL_FIELD(inField, inFunction) decltype(&::inFunction) inField = nullptr;
    DV_CURL_FUNCTIONS(DV_CURL_FIELD)
#undef DV_CURL_FIELD
    // Why the library cannot be used; empty once every function is found.
    std::string Error;
};

// Owns one request's curl handle and header list. The shared pointer keeps the WebRequest alive
// while the callbacks hold its raw address. Curl also keeps the address of ErrorBuffer, so a
// Transfer must stay where it was allocated; the service therefore stores unique_ptrs, which can
// move within the vector.
struct CurlWebRequestService::Transfer {
    std::shared_ptr<WebRequest> Request;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
    // When the time-out runs out, in the engine's unscaled seconds; below 0, none is kept here.
    double Deadline = -1;

    // Must be set before Easy or Headers, because the destructor frees both through it.
    const Library* Curl = nullptr;

    // The handle goes before the header list, which curl refers to without copying. A handle that
    // was added to the multi handle must have been removed from it by now.
    ~Transfer() {
        if (Easy) Curl->EasyCleanup(Easy);
        if (Headers) Curl->SlistFreeAll(Headers);
    }
};

namespace {

CurlWebRequestService::Library LoadLibrary() {
    CurlWebRequestService::Library found;
#ifdef DEEPVEIN_CURL_SONAME
    // Static, so the library stays open after this function returns and the pointers bound from it
    // remain valid.
    static SharedLibrary library(DEEPVEIN_CURL_SONAME);
#define DV_CURL_BIND(inField, inFunction) library.Bind(found.inField, #inFunction);
    DV_CURL_FUNCTIONS(DV_CURL_BIND)
#undef DV_CURL_BIND
    if (!library.IsOpen()) found.Error = library.Error();
#else
#define DV_CURL_TAKE(inField, inFunction) found.inField = &::inFunction;
    DV_CURL_FUNCTIONS(DV_CURL_TAKE)
#undef DV_CURL_TAKE
#endif
    return found;
}

// The library, loaded once per process on a worker started by the first service made: a Linux
// build opens libcurl (and its TLS, name and compression libraries) beside the engine's start
// instead of before main, and the first request waits for it only if it is still loading.
const std::shared_future<CurlWebRequestService::Library>& TheLibrary() {
    static const std::shared_future<CurlWebRequestService::Library> library = [] {
        try {
            return std::async(std::launch::async, &LoadLibrary).share();
        } catch (const std::system_error&) {
            return std::async(std::launch::deferred, &LoadLibrary).share();  // no threads: on first use
        }
    }();
    return library;
}

// Curl treats a return value other than the byte count it passed as a write error and ends the
// transfer, so the full count is returned.
std::size_t OnBody(char* inData, std::size_t inSize, std::size_t inCount, void* inUser) {
    static_cast<WebRequest*>(inUser)->AppendBody(inData, inSize * inCount);
    return inSize * inCount;
}

// Strips blanks and line ends from both sides: " text/html\r\n" becomes "text/html", and text of
// blanks alone becomes empty.
std::string Trim(std::string_view inText) {
    const auto first = inText.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = inText.find_last_not_of(" \t\r\n");
    return std::string(inText.substr(first, last - first + 1));
}

// Curl passes one complete header line per call. The first colon splits it, so "X-Time: 10:30"
// gives the name "X-Time" and the value "10:30". The blank line that ends the headers has no colon
// and is skipped.
std::size_t OnHeader(char* inData, std::size_t inSize, std::size_t inCount, void* inUser) {
    auto* request = static_cast<WebRequest*>(inUser);
    const std::string_view line(inData, inSize * inCount);
    // Every status line starts a response of its own (1xx answers and redirects come first).
    if (line.starts_with("HTTP/")) {
        request->ClearResponseHeaders();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        request->AddResponseHeader(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return inSize * inCount;
}

}  // namespace

CurlWebRequestService::CurlWebRequestService() {
    TheLibrary();
}

// A transfer is in the list only if Curl() succeeded, so the loop can use _curl ahead of the null
// check. Easy handles are detached and freed first, then the multi handle, then curl's global
// state.
CurlWebRequestService::~CurlWebRequestService() {
    for (auto& t : _transfers) {
        _curl->MultiRemoveHandle(static_cast<CURLM*>(_multi), t->Easy);
        t->Request->Finish(EWebRequestResult::ConnectionError, 0, "the web-request service shut down");
    }
    _transfers.clear();
    if (!_curl) return;
    if (_multi) _curl->MultiCleanup(static_cast<CURLM*>(_multi));
    _curl->GlobalCleanup();
}

// Blocks until the worker has loaded the library. The outcome is remembered in _curl or _missing,
// so later calls return at once.
const CurlWebRequestService::Library* CurlWebRequestService::Curl() {
    if (_curl || _missing) return _curl;
    const Library& library = TheLibrary().get();
    if (!library.Error.empty()) {
        _missing = true;
        Log::Warning("[WebRequests] " + library.Error + "; this run sends no web requests");
        return nullptr;
    }
    _curl = &library;
    _curl->GlobalInit(CURL_GLOBAL_DEFAULT);
    _multi = _curl->MultiInit();
    return _curl;
}

// A null or already finished request is ignored. A request that cannot be started is finished here
// as a ConnectionError and never enters _transfers.
void CurlWebRequestService::Send(std::shared_ptr<WebRequest> inRequest) {
    if (!inRequest || inRequest->IsDone()) return;
    const Library* curl = Curl();
    if (!curl) {
        inRequest->Finish(EWebRequestResult::ConnectionError, 0, "no web request service");
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->Request = std::move(inRequest);
    t->Curl = curl;
    WebRequest& r = *t->Request;
    t->Easy = curl->EasyInit();
    if (!t->Easy || !_multi) {
        r.Finish(EWebRequestResult::ConnectionError, 0, "cannot create a transfer");
        return;
    }
    CURL* e = t->Easy;
    curl->EasySetopt(e, CURLOPT_URL, r.Url().c_str());
    curl->EasySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Keeps curl from using signals for its time-outs, which would be unreliable in a process with
    // several threads.
    curl->EasySetopt(e, CURLOPT_NOSIGNAL, 1L);
    curl->EasySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->EasySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->EasySetopt(e, CURLOPT_ERRORBUFFER, t->ErrorBuffer);
    curl->EasySetopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl->EasySetopt(e, CURLOPT_WRITEDATA, &r);
    curl->EasySetopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl->EasySetopt(e, CURLOPT_HEADERDATA, &r);
    // The time-out runs on the engine clock, so a headless run on game time times out at the same
    // frame on any machine; without an engine, curl keeps it on real time.
    if (r.Timeout() > 0) {
        // The fallback rounds up to whole milliseconds: 0.0004 s becomes 1, where truncation would
        // give 0, which curl reads as no time-out.
        if (Engine::CurrentOrNull())
            t->Deadline = Time::UnscaledTime() + r.Timeout();
        else
            curl->EasySetopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(r.Timeout() * 1000.0)));
    }
    if (r.Method() == EWebRequestMethod::Post) {
        // The size must be set before the body is copied: curl then copies exactly that many
        // bytes, including zero bytes, instead of stopping at the first one.
        curl->EasySetopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.RequestBody().size()));
        curl->EasySetopt(e, CURLOPT_COPYPOSTFIELDS, r.RequestBody().c_str());
    } else {
        curl->EasySetopt(e, CURLOPT_HTTPGET, 1L);
    }
    bool hasExpect = false;
    for (const auto& [name, value] : r.RequestHeaders()) {
        hasExpect = hasExpect || WebNameEquals(name, "Expect");
        // "Name;" is how curl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->Headers = curl->SlistAppend(t->Headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip before larger form bodies.
    if (!hasExpect) t->Headers = curl->SlistAppend(t->Headers, "Expect:");
    // Curl keeps only the pointer, so the list belongs to the Transfer and lives as long as the
    // handle.
    curl->EasySetopt(e, CURLOPT_HTTPHEADER, t->Headers);

    if (curl->MultiAddHandle(static_cast<CURLM*>(_multi), e) != CURLM_OK) {
        r.Finish(EWebRequestResult::ConnectionError, 0, "cannot start the transfer");
        return;
    }
    _transfers.push_back(std::move(t));
}

// Does nothing for a request that is not in the list, such as one that has already finished.
void CurlWebRequestService::Abort(const std::shared_ptr<WebRequest>& inRequest) {
    auto it = std::find_if(_transfers.begin(), _transfers.end(),
                           [&](const auto& inT) { return inT->Request == inRequest; });
    if (it == _transfers.end()) return;
    // Detached before the erase, which destroys the Transfer and with it the easy handle.
    _curl->MultiRemoveHandle(static_cast<CURLM*>(_multi), (*it)->Easy);
    (*it)->Request->Finish(EWebRequestResult::ConnectionError, 0, "aborted");
    _transfers.erase(it);
}

// CURLE_OK only means that the exchange completed, so the status still decides: 404 becomes
// HttpError, while 302, or the 0 of a file transfer, is a Success.
void CurlWebRequestService::Finish(Transfer& inTransfer, int inCurlCode) {
    WebRequest& r = *inTransfer.Request;
    long status = 0;
    _curl->EasyGetinfo(inTransfer.Easy, CURLINFO_RESPONSE_CODE, &status);
    const auto code = static_cast<CURLcode>(inCurlCode);
    if (code == CURLE_OK) {
        if (status >= 400)
            r.Finish(EWebRequestResult::HttpError, status, "HTTP status " + std::to_string(status));
        else
            r.Finish(EWebRequestResult::Success, status, "");
        return;
    }
    // Curl's detailed message is preferred; when it wrote none, the general text for the code is
    // used.
    std::string message = inTransfer.ErrorBuffer[0] ? inTransfer.ErrorBuffer : _curl->EasyStrerror(code);
    r.Finish(
        code == CURLE_OPERATION_TIMEDOUT ? EWebRequestResult::TimeOut : EWebRequestResult::ConnectionError,
        status, std::move(message));
}

void CurlWebRequestService::Poll() {
    if (_transfers.empty()) return;
    auto* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    _curl->MultiPerform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = _curl->MultiInfoRead(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // Copied now because the message is no longer valid once its handle is removed from the
        // multi handle.
        const int code = msg->data.result;
        auto it = std::find_if(_transfers.begin(), _transfers.end(),
                               [&](const auto& inT) { return inT->Easy == easy; });
        if (it == _transfers.end()) continue;
        _curl->MultiRemoveHandle(multi, easy);
        // Taken out of the list before finishing, so ActiveCount no longer includes it when its
        // request ends.
        std::unique_ptr<Transfer> done = std::move(*it);
        _transfers.erase(it);
        Finish(*done, code);
    }
    // Runs after the completed transfers are collected, so an answer that arrives in the same poll
    // as its deadline still counts.
    ExpireDeadlines();
}

// A request sent at 10 s with a time-out of 2 s has the deadline 12 and expires at the first poll
// where the clock reads 12 or more. After an erase the next transfer slides into slot i, so i
// advances only past those that are kept.
void CurlWebRequestService::ExpireDeadlines() {
    if (_transfers.empty() || !Engine::CurrentOrNull()) return;
    const double now = Time::UnscaledTime();
    for (std::size_t i = 0; i < _transfers.size();) {
        Transfer& t = *_transfers[i];
        if (t.Deadline < 0 || now < t.Deadline) {
            ++i;
            continue;
        }
        _curl->MultiRemoveHandle(static_cast<CURLM*>(_multi), t.Easy);
        std::unique_ptr<Transfer> done = std::move(_transfers[i]);
        _transfers.erase(_transfers.begin() + static_cast<std::ptrdiff_t>(i));
        done->Request->Finish(EWebRequestResult::TimeOut, 0,
                              "no answer within " + std::to_string(done->Request->Timeout()) + " s");
    }
}

// Only waits; a Poll must follow to advance the transfers. Without transfers it returns at once,
// as no activity could end the wait early.
void CurlWebRequestService::WaitForActivity(int inMaxMilliseconds) {
    if (_transfers.empty() || inMaxMilliseconds <= 0) return;
    _curl->MultiPoll(static_cast<CURLM*>(_multi), nullptr, 0, inMaxMilliseconds, nullptr);
}

}  // namespace dv

namespace dv {

std::unique_ptr<IWebRequestService> MakeNativeWebRequestService() {
    return std::make_unique<CurlWebRequestService>();
}

}  // namespace dv
