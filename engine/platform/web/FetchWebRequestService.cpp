/*
 * Carries web requests over the browser's fetch and answers file addresses straight from the
 * preloaded file system. Send starts a fetch and keeps it in a list; the fetch's callback merely
 * marks it as ended, and a later Poll passes the answer to the request and drops the entry.
 * Without regular calls to Poll, fetched requests stay unfinished.
 */
#include "engine/platform/web/FetchWebRequestService.h"

#include <emscripten/fetch.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace dv {

// Lives on the heap behind a unique_ptr because the fetch holds its address as user data: it must
// not move when the list grows or shrinks.
struct FetchWebRequestService::Active {
    std::shared_ptr<WebRequest> Request;
    emscripten_fetch_t* Fetch = nullptr;
    bool Ended = false;
    std::string HeaderText;  // keeps the header strings alive for the fetch
    std::vector<const char*> Headers;
};

namespace {

// Serves success and error alike, since Poll tells them apart by the status.
void OnEnded(emscripten_fetch_t* inFetch) {
    static_cast<FetchWebRequestService::Active*>(inFetch->userData)->Ended = true;
}

// A shipped file is read from the preloaded file system at once.
void ReadFile(WebRequest& ioRequest, const std::string& inPath) {
    FILE* file = std::fopen(inPath.c_str(), "rb");
    if (!file) {
        ioRequest.Finish(EWebRequestResult::ConnectionError, 0, "no such file: " + inPath);
        return;
    }
    char buffer[1 << 14];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) ioRequest.AppendBody(buffer, got);
    std::fclose(file);
    ioRequest.Finish(EWebRequestResult::Success, 0, "");
}

}  // namespace

FetchWebRequestService::FetchWebRequestService() = default;

FetchWebRequestService::~FetchWebRequestService() {
    for (auto& active : _active)
        if (active->Fetch) emscripten_fetch_close(active->Fetch);
}

void FetchWebRequestService::Send(std::shared_ptr<WebRequest> inRequest) {
    const std::string& url = inRequest->Url();
    if (url.rfind("file://", 0) == 0) {
        ReadFile(*inRequest, url.substr(7));
        return;
    }
    auto active = std::make_unique<Active>();
    active->Request = inRequest;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, inRequest->Method() == EWebRequestMethod::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = OnEnded;
    attr.onerror = OnEnded;
    attr.userData = active.get();
    // Seconds to milliseconds: 2.5 becomes 2500.
    attr.timeoutMSecs = static_cast<unsigned long>(inRequest->Timeout() * 1000);
    for (const auto& [name, value] : inRequest->RequestHeaders()) {
        active->HeaderText += name + '\0' + value + '\0';
    }
    // Pointers are taken only once the text is complete, since growing it could move it. For
    // Accept and text/plain the text is Accept, zero, text/plain, zero: the entries start at 0 and
    // 7, and the next step lands on 18, the end. The list alternates name and value and closes
    // with a null.
    for (std::size_t at = 0; at < active->HeaderText.size(); at += std::strlen(&active->HeaderText[at]) + 1)
        active->Headers.push_back(&active->HeaderText[at]);
    active->Headers.push_back(nullptr);
    attr.requestHeaders = active->Headers.data();
    if (inRequest->Method() == EWebRequestMethod::Post) {
        attr.requestData = inRequest->RequestBody().data();
        attr.requestDataSize = inRequest->RequestBody().size();
    }
    active->Fetch = emscripten_fetch(&attr, url.c_str());
    _active.push_back(std::move(active));
}

// Does nothing for a request that is not active, such as one already finished.
void FetchWebRequestService::Abort(const std::shared_ptr<WebRequest>& inRequest) {
    for (auto it = _active.begin(); it != _active.end(); ++it)
        if ((*it)->Request == inRequest) {
            // Closed while the entry still exists, because the fetch points to it.
            emscripten_fetch_close((*it)->Fetch);
            inRequest->Finish(EWebRequestResult::ConnectionError, 0, "aborted");
            _active.erase(it);
            return;
        }
}

void FetchWebRequestService::Poll() {
    for (auto it = _active.begin(); it != _active.end();) {
        Active& active = **it;
        if (!active.Ended) {
            ++it;
            continue;
        }
        emscripten_fetch_t* fetch = active.Fetch;
        WebRequest& request = *active.Request;
        // Added before the status is examined, so an error answer such as a 404 page keeps its
        // body too.
        request.AppendBody(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        // Status 0 means no HTTP status arrived, so it is sorted out first; otherwise it would
        // fall through to Success.
        if (fetch->status == 0 && fetch->readyState != 4)
            request.Finish(EWebRequestResult::ConnectionError, 0, fetch->statusText);
        else if (fetch->status == 0)
            request.Finish(EWebRequestResult::TimeOut, 0, "timed out");
        else if (fetch->status >= 400)
            request.Finish(EWebRequestResult::HttpError, fetch->status, fetch->statusText);
        else
            request.Finish(EWebRequestResult::Success, fetch->status, "");
        // Closing frees the fetch with its data and status text, so it comes after their last use.
        emscripten_fetch_close(fetch);
        // erase returns the following entry, so the loop must not advance as well.
        it = _active.erase(it);
    }
}

}  // namespace dv
