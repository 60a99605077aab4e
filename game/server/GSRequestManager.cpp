/*
 * Sends queued server calls a few at a time and reports how each ended. RequestAPI builds the
 * form, queues the call and starts a dispatcher; the dispatchers share the waiting queue and the
 * active list, move calls from one to the other through Send, and collect finished ones. Finish
 * records the status and error object, lets GSDatas read the body and runs the callback.
 * Initialize must come before the first call, because it empties both lists and builds the headers
 * Send copies onto each request.
 */
#include "game/server/GSRequestManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/compress/Compress.h"
#include "engine/core/Log.h"
#include "game/common/BuildSettings.h"
#include "game/common/GameCommon.h"
#include "game/data/JsonDecoderExtensions.h"
#include "game/server/GSDatas.h"
#include "game/server/LoginHelper.h"

namespace deepvein {
namespace {

// The host of "host", "host:port" or "[v6]:port".
std::string_view HostOf(std::string_view inAddress) {
    inAddress = inAddress.substr(0, inAddress.find_first_of("/?#"));
    // The brackets stay, as IsLoopbackHost compares with "[::1]". With no ']' npos + 1 wraps to 0
    // and the host is empty, so it does not count as loopback.
    if (inAddress.starts_with('[')) return inAddress.substr(0, inAddress.find(']') + 1);
    return inAddress.substr(0, inAddress.find(':'));
}

// "localhost", "[::1]" or a dotted IPv4 address in 127.0.0.0/8 (not a name that merely starts with "127.").
bool IsLoopbackHost(std::string_view inHost) {
    if (inHost == "localhost" || inHost == "[::1]") return true;
    if (!inHost.starts_with("127.")) return false;
    int parts = 0;
    std::size_t digits = 0;
    for (char c : inHost) {
        if (c == '.') {
            if (digits == 0 || digits > 3) return false;
            ++parts;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0 && digits <= 3;
}

// Plain HTTP only for a local or development build talking to this machine; everything else goes over HTTPS.
std::string SchemeFor(std::string_view inServer) {
    return (BuildSettings::IsLocal() || BuildSettings::IsDev()) && IsLoopbackHost(HostOf(inServer))
               ? "http://"
               : "https://";
}

std::string TextOf(const nlohmann::json& inValue) {
    return inValue.is_string() ? inValue.get<std::string>() : inValue.dump();
}

// Reads from each lead byte how many bytes follow, gathers the code point and checks its range.
// For C3 A9, extra is 1 and code starts at 3; (3 << 6) | 0x29 gives 0xE9, which is at least 0x80,
// so it passes.
bool IsValidUtf8(std::string_view inText) {
    std::size_t i = 0;
    while (i < inText.size()) {
        const auto c = static_cast<unsigned char>(inText[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a text cut in mid-character fails
        // before a read past its end.
        if (i + extra >= inText.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(inText[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            code = (code << 6) | (cc & 0x3F);
        }
        static constexpr std::uint32_t MIN_CODE[] = {0, 0x80, 0x800, 0x10000};
        // Refuses longer forms than needed (C0 80 gives 0, below 0x80), values past the Unicode
        // range and surrogates.
        if (code < MIN_CODE[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

void GSRequestManager::Awake() {
    dv::SingletonMono<GSRequestManager>::Awake();
}

void GSRequestManager::Initialize() {
    _serverCallQue.clear();
    _activeRequests.clear();
    dv::Log::Info("[GSRequestManager.Initialize]");
    CreateBaseHeaders();
}

void GSRequestManager::CreateBaseHeaders() {
    dv::Log::Info("[GSRequestManager.CreateBaseHeaders]");
    _reqHeaderDic.clear();
    SetBaseHeader("did", GameCommon::DeviceUniqueIdentifier());
    SetAccessToken();
}

void GSRequestManager::SetBaseHeader(std::string inName, std::string inValue) {
    for (auto& [name, value] : _reqHeaderDic)
        if (name == inName) {
            value = std::move(inValue);
            return;
        }
    _reqHeaderDic.emplace_back(std::move(inName), std::move(inValue));
}

void GSRequestManager::SetAccessToken() {
    LoginHelper* login = LoginHelper::Instance();
    if (!login || !login->IsAccessToken()) return;
    SetBaseHeader("Authorization", "Bearer " + login->GetAccessToken());
}

// Parameters other than the password go into the query for GET and POST alike; a POST repeats them
// in its form.
std::string GSRequestManager::BuildUrl(const GSRequestData& inRequest) {
    const std::string server = BuildSettings::GetCurrentSeverUrl();
    std::string url = SchemeFor(server) + server + "/" + ServerMethodPath(inRequest.Api);
    std::vector<dv::WebField> query;
    for (const auto& [type, value] : inRequest.GetReqParamDic())
        if (type != EGSRequestParameter::PASSWORD) query.emplace_back(RequestParameterName(type), value);
    if (!query.empty()) url += "?" + dv::UrlEncodeFields(query);
    return url;
}

std::vector<dv::WebField> GSRequestManager::BuildForm(const GSRequestData& inRequest) {
    std::vector<dv::WebField> form;
    for (const auto& [type, value] : inRequest.GetReqParamDic())
        form.emplace_back(RequestParameterName(type), value);
    form.emplace_back("device_id", GameCommon::DeviceUniqueIdentifier());
    form.emplace_back("cver", GameCommon::ClientVersion());
    return form;
}

void GSRequestManager::RequestAPI(std::shared_ptr<GSRequestData> inRequest) {
    if (!inRequest) return;
    inRequest->Form = BuildForm(*inRequest);
    // Queued before the dispatcher starts, since one that finds both lists empty gives its object
    // back to the pool and ends.
    _serverCallQue.push_back(inRequest);
    const std::shared_ptr<GSRequestData> request = inRequest;
    if (StartRoutine(Co_Dispatch(std::move(inRequest)), "GSRequestManager.Dispatch").IsRunning()) return;
    // An inactive manager runs no routines: the call fails at once rather than never.
    dv::Log::Error("[GSRequestManager] Error in RequestAPI: the manager is inactive; " +
                   ServerMethodPath(request->Api) + " is not sent");
    std::erase(_serverCallQue, request);
    // Path and callback are taken out before Return, which wipes Api and Callback; the callback
    // may then take this same object from the pool for a new call.
    const std::string path = ServerMethodPath(request->Api);
    GSCallback callback = std::move(request->Callback);
    request->Callback = nullptr;
    GSRequestDataPool::Return(request);
    try {
        if (callback) callback(false);
    } catch (const std::exception& e) {
        dv::Log::Error("[GSRequestManager] Error in a callback of " + path + ": " + e.what());
    }
}

void GSRequestManager::OnEnable() {
    // Disabling ends the dispatchers; calls still queued or in flight get one back.
    if (!_serverCallQue.empty() || !_activeRequests.empty())
        StartRoutine(Co_Dispatch(nullptr), "GSRequestManager.Dispatch");
}

// RequestAPI starts one dispatcher per call, but it serves whichever calls are waiting or active,
// not just its own. It holds inOwnRequest until both lists are empty, so the object is not reused
// while the pipeline still works. With seven calls queued, five are sent, two wait, and a later
// pass sends them once slots are free. OnEnable passes null, which Return ignores.
dv::Routine GSRequestManager::Co_Dispatch(std::shared_ptr<GSRequestData> inOwnRequest) {
    for (;;) {
        if (_serverCallQue.empty() && _activeRequests.empty()) {
            GSRequestDataPool::Return(std::move(inOwnRequest));
            co_return;
        }
        while (_activeRequests.size() < static_cast<std::size_t>(MAX_CONCURRENT_REQUESTS) &&
               !_serverCallQue.empty()) {
            auto next = std::move(_serverCallQue.front());
            _serverCallQue.pop_front();
            _activeRequests.push_back(next);
            Send(*next);
        }
        FinishDoneRequests();
        co_await dv::NextFrame{};
    }
}

void GSRequestManager::Send(GSRequestData& inRequest) {
    // Overwritten by each send, so with several calls active this is the newest one's address, not
    // that of the last answer.
    _lastDestURL = BuildUrl(inRequest);
    if (BuildSettings::IsLocal() || BuildSettings::IsDev()) inRequest.ShowLog();

    auto web = inRequest.IsPost ? dv::WebRequest::Post(_lastDestURL, inRequest.Form)
                                : dv::WebRequest::Get(_lastDestURL);
    web->SetRequestHeader("Accept", "application/json");
    web->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    for (const auto& [name, value] : _reqHeaderDic) web->SetRequestHeader(name, value);
    web->SetRequestHeader("cver", GameCommon::ClientVersion());
    web->SetRequestHeader("did", GameCommon::DeviceUniqueIdentifier());
    web->SetTimeout(_timeoutSeconds);
    inRequest.CurrentRequest = web;

    // With no service the request is ended here with status 0, so FinishDoneRequests collects it
    // like another failed call and the callback still hears of it.
    if (dv::IWebRequestService* service = dv::WebRequests::Service())
        service->Send(web);
    else
        web->Finish(dv::EWebRequestResult::ConnectionError, 0, "no web-request service");
}

void GSRequestManager::FinishDoneRequests() {
    std::vector<std::shared_ptr<GSRequestData>> done;
    // A call without a web request counts as finished too, so it cannot hold a slot for good;
    // Finish reports it as failed.
    auto finished = [](const std::shared_ptr<GSRequestData>& inR) {
        return !inR->CurrentRequest || inR->CurrentRequest->IsDone();
    };
    for (const auto& r : _activeRequests)
        if (finished(r)) done.push_back(r);
    if (done.empty()) return;
    std::erase_if(_activeRequests, finished);
    // Callbacks may queue new calls, so the active list is settled before any runs.
    for (const auto& r : done) Finish(*r);
}

void GSRequestManager::Finish(GSRequestData& inRequest) {
    bool success = false;
    // An exception while the answer is read counts as a failure, so the code below still deals
    // with the callback.
    try {
        const std::shared_ptr<dv::WebRequest> web = inRequest.CurrentRequest;
        if (web) {
            LastAnswer = {inRequest.Api, web->StatusCode()};
            // A compressed answer, error answers included, is recorded from its decompressed text.
            const std::optional<std::string> text = AnswerText(*web);
            // When AnswerText gives none, the raw body still goes to ProcessResponse, but parsed
            // is false and the call fails, even with HTTP 200.
            _lastRequestText = text ? *text : web->BodyText();
            ProcessResponse(inRequest.Api, web->StatusCode(), _lastRequestText);
            const bool parsed = text && GSDatas::Instance()->ParseServerResponse(inRequest.Api, *text);
            success = web->IsDone() && parsed && web->Result() == dv::EWebRequestResult::Success;
            if (!success && web->Result() != dv::EWebRequestResult::Success)
                dv::Log::Warning("[GSRequestManager] " + ServerMethodPath(inRequest.Api) +
                                 " failed: " + web->Error());
        }
    } catch (const std::exception& e) {
        dv::Log::Error(std::string("[GSRequestManager] Error in Finish: ") + e.what());
        success = false;
    }
    // Taken out first, so the callback runs once even if it queues this object's next use.
    GSCallback callback = std::move(inRequest.Callback);
    inRequest.Callback = nullptr;
    // The finished transfer is let go now rather than when the whole pipeline idles.
    inRequest.CurrentRequest.reset();
    // A success skips CheckError; a failure for which it gives false ends without the callback.
    if (!callback || (!success && !CheckError())) return;
    // Caught here so that one throwing callback does not keep the other finished calls from their
    // outcome.
    try {
        callback(success);
    } catch (const std::exception& e) {
        dv::Log::Error(std::string("[GSRequestManager] Error in a callback of ") +
                       ServerMethodPath(inRequest.Api) + ": " + e.what());
    }
}

void GSRequestManager::ProcessResponse(EServerMethod inApi, long inStatusCode,
                                       const std::string& inBodyText) {
    // Each answer starts from a cleared record, so after one without an error DetailCodeType is
    // NONE; the period of an earlier error remains.
    LastErrorMsgs.Clear();
    if (inBodyText.empty()) return;
    nlohmann::json doc;
    try {
        doc = JsonDecoderExtensions::ParseJsonText<nlohmann::json>(inBodyText);
    } catch (const std::exception&) {
        return;  // not an error object; the answer's own reader says what is wrong with it
    }
    if (!doc.is_object()) return;
    const auto has = [&](const nlohmann::json& inObj, const char* inName) { return inObj.contains(inName); };

    // Tested ahead of the fields: an object with this text in it gets INTERNAL_SERVER_ERROR in
    // place of its own code, or the whole body as code and message when it lacks either field.
    if (inBodyText.find("Internal ") != std::string::npos) {
        if (has(doc, "code") && has(doc, "message"))
            LastErrorMsgs.SetError(inApi, inStatusCode, "INTERNAL_SERVER_ERROR", TextOf(doc["message"]));
        else
            LastErrorMsgs.SetError(inApi, inStatusCode, inBodyText, inBodyText);
        return;
    }
    if (has(doc, "detail") && doc["detail"].is_object() && has(doc["detail"], "code") &&
        has(doc["detail"], "message")) {
        LastErrorMsgs.SetError(inApi, inStatusCode, TextOf(doc["detail"]["code"]),
                               TextOf(doc["detail"]["message"]));
    } else if (has(doc, "code") && has(doc, "message") && has(doc, "start") && has(doc, "end")) {
        // This case comes before the one with two fields, which would match as well and lose the
        // period. A numeric start of 60 becomes the text "60", which ParseSeconds reads back.
        LastErrorMsgs.SetError(inApi, inStatusCode, TextOf(doc["code"]), TextOf(doc["message"]),
                               TextOf(doc["start"]), TextOf(doc["end"]));
    } else if (has(doc, "code") && has(doc, "message")) {
        LastErrorMsgs.SetError(inApi, inStatusCode, TextOf(doc["code"]), TextOf(doc["message"]));
    }
}

std::optional<std::string> GSRequestManager::AnswerText(const dv::WebRequest& inRequest) {
    const auto contentType = inRequest.GetResponseHeader("CONTENT-TYPE");
    if (!contentType || contentType->empty()) return std::nullopt;
    // Other content types are passed on as received, without the UTF-8 check below.
    if (contentType->find("custom/gzip") == std::string::npos) return inRequest.BodyText();
    dv::Bytes plain;
    try {
        plain = dv::Compress::GzipDecompress(inRequest.Body(), MAX_ANSWER_BYTES);
    } catch (const std::exception& e) {
        dv::Log::Error(std::string("[GSRequestManager] Error in ParseResponse: ") + e.what());
        return std::nullopt;
    }
    // An answer that unpacks to nothing gives none, whereas an empty plain body is returned as
    // empty text.
    if (plain.empty()) return std::nullopt;
    std::string text(plain.begin(), plain.end());
    if (!IsValidUtf8(text)) {
        dv::Log::Error("[GSRequestManager] Error in ParseResponse: the answer is not UTF-8 text");
        return std::nullopt;
    }
    return text;
}

// Does in one step what Finish does in two, as Finish also needs the text for ProcessResponse;
// LastErrorMsgs is not touched here.
bool GSRequestManager::ParseResponse(EServerMethod inApi, const dv::WebRequest& inRequest) {
    const std::optional<std::string> text = AnswerText(inRequest);
    return text && GSDatas::Instance()->ParseServerResponse(inApi, *text);
}

void GSRequestManager::OnDestroy() {
    // Calls still queued or in flight end with the manager; their transfers are stopped.
    if (dv::IWebRequestService* service = dv::WebRequests::Service())
        for (const auto& r : _activeRequests)
            if (r->CurrentRequest) service->Abort(r->CurrentRequest);
    _activeRequests.clear();
    _serverCallQue.clear();
}

}  // namespace deepvein
