#pragma once
// The one queue of all game-server calls. At most five are in flight; each
// answer's error object is recorded, its body handed to the server data holder,
// and the call's callback told the outcome exactly once. No call is retried.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SingletonMono.h"
#include "engine/platform/WebRequest.h"
#include "game/server/ErrorMsgs.h"
#include "game/server/GSRequestData.h"

namespace deepvein {

/// Sends the server calls, five at a time, in the order they were asked for.
class GSRequestManager : public dv::SingletonMono<GSRequestManager> {
public:
    /// Seconds a request may take in all.
    static constexpr int TIME_OUT_SEC = 15;
    /// Requests in flight at most.
    static constexpr int MAX_CONCURRENT_REQUESTS = 5;
    /// The most a gzip answer may unpack to; the account calls answer a few kilobytes.
    static constexpr std::size_t MAX_ANSWER_BYTES = std::size_t{8} * 1024 * 1024;

    /// The callback shape of every server call.
    using Callback = GSCallback;

    /// Makes the queue and the base headers; runs once at start-up before any call.
    void Initialize();
    /// Puts "Authorization: Bearer <token>" into the base headers when a token is stored.
    void SetAccessToken();
    /// Queues a call taken from GSRequestDataPool; its callback hears the outcome once.
    void RequestAPI(std::shared_ptr<GSRequestData> inRequest);
    /// The body of the last answer, as text (unpacked when it came compressed).
    const std::string& GetLastRequestText() const { return _lastRequestText; }
    /// The address of the last request sent.
    const std::string& GetLastDestURL() const { return _lastDestURL; }
    /// Consulted before a failure is reported; a failure callback runs only when it gives true.
    virtual bool CheckError() { return true; }

    /// The error object of the last answer.
    ErrorMsgs LastErrorMsgs;
    /// The method and HTTP status of the last call that ended, whatever its body held;
    /// status 0 when no answer came (a time-out, a refused connection).
    struct AnswerStatus {
        EServerMethod Api = EServerMethod::NONE;
        long StatusCode = 0;
    };
    AnswerStatus LastAnswer;

    /// Shortens the time-out of later requests (tests); the game keeps TIME_OUT_SEC.
    void SetTimeoutSeconds(double inSeconds) { _timeoutSeconds = inSeconds; }
    /// Calls waiting to be sent.
    std::size_t QueuedCount() const { return _serverCallQue.size(); }
    /// Calls in flight.
    std::size_t ActiveCount() const { return _activeRequests.size(); }
    /// The base headers, in the order set.
    const std::vector<dv::WebField>& BaseHeaders() const { return _reqHeaderDic; }

    /// The full address of a call, with its query (the password is never put there).
    static std::string BuildUrl(const GSRequestData& inRequest);
    /// The form body: the parameters, then device_id and cver.
    static std::vector<dv::WebField> BuildForm(const GSRequestData& inRequest);
    /// Records the error object of an answer in LastErrorMsgs.
    void ProcessResponse(EServerMethod inApi, long inStatusCode, const std::string& inBodyText);
    /// Unpacks and parses a finished answer; false when it has no content type or cannot be read.
    static bool ParseResponse(EServerMethod inApi, const dv::WebRequest& inRequest);
    /// The text of a finished answer, unpacked when it is "custom/gzip"; none when it has no
    /// content type or does not unpack to UTF-8 text (the reason is logged).
    static std::optional<std::string> AnswerText(const dv::WebRequest& inRequest);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CreateBaseHeaders();
    void SetBaseHeader(std::string inName, std::string inValue);
    void Send(GSRequestData& inRequest);
    void FinishDoneRequests();
    void Finish(GSRequestData& inRequest);
    /// One per call; goes back to the pool with its own object (if any) once the pipeline is idle.
    dv::Routine Co_Dispatch(std::shared_ptr<GSRequestData> inOwnRequest);

    std::deque<std::shared_ptr<GSRequestData>> _serverCallQue;
    std::vector<std::shared_ptr<GSRequestData>> _activeRequests;
    std::vector<dv::WebField> _reqHeaderDic;
    std::string _lastDestURL;
    std::string _lastRequestText;
    double _timeoutSeconds = TIME_OUT_SEC;
};

}  // namespace deepvein
