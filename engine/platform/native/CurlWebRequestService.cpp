#include "engine/platform/native/CurlWebRequestService.h"
#include "engine/platform/native/NativeWebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace dv {

struct CurlWebRequestService::Transfer {
    std::shared_ptr<WebRequest> Request;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
    // When the time-out runs out, in the engine's unscaled seconds; below 0, none is kept here.
    double Deadline = -1;

    ~Transfer() {
        if (Easy) curl_easy_cleanup(Easy);
        if (Headers) curl_slist_free_all(Headers);
    }
};

namespace {

std::size_t OnBody(char* inData, std::size_t inSize, std::size_t inCount, void* inUser) {
    static_cast<WebRequest*>(inUser)->AppendBody(inData, inSize * inCount);
    return inSize * inCount;
}

std::string Trim(std::string_view inText) {
    const auto first = inText.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = inText.find_last_not_of(" \t\r\n");
    return std::string(inText.substr(first, last - first + 1));
}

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
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
}

CurlWebRequestService::~CurlWebRequestService() {
    for (auto& t : _transfers) {
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), t->Easy);
        t->Request->Finish(EWebRequestResult::ConnectionError, 0, "the web-request service shut down");
    }
    _transfers.clear();
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
    curl_global_cleanup();
}

void CurlWebRequestService::Send(std::shared_ptr<WebRequest> inRequest) {
    if (!inRequest || inRequest->IsDone()) return;
    auto t = std::make_unique<Transfer>();
    t->Request = std::move(inRequest);
    WebRequest& r = *t->Request;
    t->Easy = curl_easy_init();
    if (!t->Easy || !_multi) {
        r.Finish(EWebRequestResult::ConnectionError, 0, "cannot create a transfer");
        return;
    }
    CURL* e = t->Easy;
    curl_easy_setopt(e, CURLOPT_URL, r.Url().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->ErrorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
    // The time-out runs on the engine clock, so a headless run on game time times out at the same
    // frame on any machine; without an engine, curl keeps it on real time.
    if (r.Timeout() > 0) {
        if (Engine::CurrentOrNull())
            t->Deadline = Time::UnscaledTime() + r.Timeout();
        else
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(r.Timeout() * 1000.0)));
    }
    if (r.Method() == EWebRequestMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.RequestBody().size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.RequestBody().c_str());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    bool hasExpect = false;
    for (const auto& [name, value] : r.RequestHeaders()) {
        hasExpect = hasExpect || WebNameEquals(name, "Expect");
        // "Name;" is how curl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->Headers = curl_slist_append(t->Headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip before larger form bodies.
    if (!hasExpect) t->Headers = curl_slist_append(t->Headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->Headers);

    if (curl_multi_add_handle(static_cast<CURLM*>(_multi), e) != CURLM_OK) {
        r.Finish(EWebRequestResult::ConnectionError, 0, "cannot start the transfer");
        return;
    }
    _transfers.push_back(std::move(t));
}

void CurlWebRequestService::Abort(const std::shared_ptr<WebRequest>& inRequest) {
    auto it = std::find_if(_transfers.begin(), _transfers.end(),
                           [&](const auto& inT) { return inT->Request == inRequest; });
    if (it == _transfers.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), (*it)->Easy);
    (*it)->Request->Finish(EWebRequestResult::ConnectionError, 0, "aborted");
    _transfers.erase(it);
}

void CurlWebRequestService::Finish(Transfer& inTransfer, int inCurlCode) {
    WebRequest& r = *inTransfer.Request;
    long status = 0;
    curl_easy_getinfo(inTransfer.Easy, CURLINFO_RESPONSE_CODE, &status);
    const auto code = static_cast<CURLcode>(inCurlCode);
    if (code == CURLE_OK) {
        if (status >= 400)
            r.Finish(EWebRequestResult::HttpError, status, "HTTP status " + std::to_string(status));
        else
            r.Finish(EWebRequestResult::Success, status, "");
        return;
    }
    std::string message = inTransfer.ErrorBuffer[0] ? inTransfer.ErrorBuffer : curl_easy_strerror(code);
    r.Finish(
        code == CURLE_OPERATION_TIMEDOUT ? EWebRequestResult::TimeOut : EWebRequestResult::ConnectionError,
        status, std::move(message));
}

void CurlWebRequestService::Poll() {
    if (_transfers.empty()) return;
    auto* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const int code = msg->data.result;
        auto it = std::find_if(_transfers.begin(), _transfers.end(),
                               [&](const auto& inT) { return inT->Easy == easy; });
        if (it == _transfers.end()) continue;
        curl_multi_remove_handle(multi, easy);
        std::unique_ptr<Transfer> done = std::move(*it);
        _transfers.erase(it);
        Finish(*done, code);
    }
    ExpireDeadlines();
}

void CurlWebRequestService::ExpireDeadlines() {
    if (_transfers.empty() || !Engine::CurrentOrNull()) return;
    const double now = Time::UnscaledTime();
    for (std::size_t i = 0; i < _transfers.size();) {
        Transfer& t = *_transfers[i];
        if (t.Deadline < 0 || now < t.Deadline) {
            ++i;
            continue;
        }
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), t.Easy);
        std::unique_ptr<Transfer> done = std::move(_transfers[i]);
        _transfers.erase(_transfers.begin() + static_cast<std::ptrdiff_t>(i));
        done->Request->Finish(EWebRequestResult::TimeOut, 0,
                              "no answer within " + std::to_string(done->Request->Timeout()) + " s");
    }
}

void CurlWebRequestService::WaitForActivity(int inMaxMilliseconds) {
    if (_transfers.empty() || inMaxMilliseconds <= 0) return;
    curl_multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, inMaxMilliseconds, nullptr);
}

}  // namespace dv

namespace dv {

std::unique_ptr<IWebRequestService> MakeNativeWebRequestService() {
    return std::make_unique<CurlWebRequestService>();
}

}  // namespace dv
