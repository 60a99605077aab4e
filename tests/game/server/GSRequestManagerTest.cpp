/*
 * Drives the request pipeline from the API call to the callback against small HTTP servers on this
 * machine. Calls take request objects from a pool, at most five are in flight, and later ones wait
 * in a queue. An answer is unpacked, parsed and turned into one true or false for the caller, with
 * the details left in the shared error object. Requests advance only as engine frames run, so the
 * tests step frames until a condition holds.
 */
#include "game/server/GSRequestManager.h"

#include <gtest/gtest.h>

#include <semaphore>

#include "engine/compress/Compress.h"
#include "game/server/GSApi.h"
#include "game/server/GSDatas.h"
#include "tests/game/server/ServerTestFixture.h"

namespace deepvein::test {
namespace {

using dv::test::LocalHttpServer;
using dv::test::RawHttpServer;
using Code = ErrorMsgs::ErrorCodeType;

// Counts the outcomes a callback was given.
struct Outcomes {
    int Calls = 0;
    int Successes = 0;
    // The callback points back at this object, which must therefore outlive the requests it is
    // given to.
    GSCallback Callback() {
        return [this](bool inSuccess) {
            ++Calls;
            Successes += inSuccess ? 1 : 0;
        };
    }
};

// Each header passed in must bring its own line end, since the text is joined as it stands. The
// length is taken from the body, so binary gzip data is sent whole.
std::string RawAnswer(const std::string& inStatusLine, const std::string& inHeaders,
                      const std::string& inBody) {
    return "HTTP/1.1 " + inStatusLine + "\r\n" + inHeaders +
           "Content-Length: " + std::to_string(inBody.size()) + "\r\nConnection: close\r\n\r\n" + inBody;
}

// Searching from the end skips the colon after the scheme, and stoi stops at the first character
// that is not a digit.
int PortOf(const std::string& inUrl) {
    return std::stoi(inUrl.substr(inUrl.rfind(':') + 1));
}

// The request line and the body of a raw request.
std::string RequestLine(const std::string& inRaw) {
    return inRaw.substr(0, inRaw.find("\r\n"));
}
// The offset of 4 steps over the blank line that ends the headers, so the request must have one.
std::string RequestBody(const std::string& inRaw) {
    return inRaw.substr(inRaw.find("\r\n\r\n") + 4);
}

class GSRequestManagerTest : public ServerTest {};

TEST_F(GSRequestManagerTest, SixCallsInOneFrameSendFiveAndTheSixthWhenOneFinishes) {
    LocalHttpServer http;
    // Holds the server's handlers back, which keeps the first five requests in flight for as long
    // as the test needs.
    std::counting_semaphore<16> gate(0);
    std::atomic<int> arrived = 0;
    http.Server.Get("/game/test", [&](const httplib::Request&, httplib::Response& outRes) {
        ++arrived;
        (void)gate.try_acquire_for(std::chrono::seconds(5));  // bounded, should the test fail early
        outRes.set_content(R"({"success":true})", "application/json");
    });
    // Eight threads could serve all six calls at once, so if only five arrive, it is the manager
    // that holds the sixth back.
    http.Server.new_task_queue = [] { return new httplib::ThreadPool(8); };
    http.Start();
    UseServer(http.Port());

    Outcomes outcomes;
    for (int i = 0; i < 6; ++i) GSApi::Instance()->Test(outcomes.Callback());
    // The limit applies within the frame of the calls, before any of them has been answered.
    EXPECT_EQ(Manager->ActiveCount(), 5u);
    EXPECT_EQ(Manager->QueuedCount(), 1u);
    EXPECT_EQ(Service.ActiveCount(), 5u);

    ASSERT_TRUE(RunUntil([&] { return arrived == 5; }));
    // About 200 ms of real time in frames that wait for the network, so the sixth has had its
    // chance without the requests' time-out, on the engine clock, running out.
    for (int frame = 0; frame < 40; ++frame) {
        Service.WaitForActivity(5);
        TheEngine->Frame();
    }
    EXPECT_EQ(arrived.load(), 5) << "the sixth must wait while five are in flight";
    EXPECT_EQ(outcomes.Calls, 0);

    // One answer frees one place, and the sixth request must take it while the other four are
    // still held.
    gate.release(1);
    ASSERT_TRUE(RunUntil([&] { return arrived == 6; }));
    EXPECT_EQ(outcomes.Calls, 1);
    EXPECT_LE(Manager->ActiveCount(), 5u);

    gate.release(5);
    ASSERT_TRUE(RunUntil([&] { return outcomes.Calls == 6; }));
    EXPECT_EQ(outcomes.Successes, 6);
    // Extra frames give a repeated callback the chance to show itself.
    Frames(2);
    EXPECT_EQ(outcomes.Calls, 6) << "no callback runs twice";
    // Five active and one queued were alive together, so no object could be reused and the pool
    // ends up with six.
    EXPECT_EQ(GSRequestDataPool::IdleCount(), 6u) << "every object goes back once the pipeline is idle";
}

TEST_F(GSRequestManagerTest, NewAndPooledObjectsSendTheirExactQueryBodyAndHeaders) {
    RawHttpServer raw(RawAnswer("200 OK", "Content-Type: application/json\r\n", R"({"success":true})"));
    UseServer(PortOf(raw.Url("")));
    Outcomes outcomes;

    // A new object carries DEVICE_ID; the password never reaches the address or the log.
    GSApi::Instance()->UserToken(outcomes.Callback(), "ann&role=admin", "s3cret pass");
    ASSERT_TRUE(RunUntilIdle());
    Frames(1);
    // Proves that the second call below takes a used object from the pool, not a new one.
    ASSERT_EQ(GSRequestDataPool::IdleCount(), 1u);
    GSApi::Instance()->UserToken(outcomes.Callback(), "ann&role=admin", "s3cret pass");
    ASSERT_TRUE(RunUntilIdle());
    Frames(1);
    GSApi::Instance()->Test(outcomes.Callback());
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(outcomes.Calls, 3);
    EXPECT_EQ(outcomes.Successes, 3);

    const auto requests = raw.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // The & and = in the name are escaped, so the name cannot add a role parameter of its own.
    EXPECT_EQ(RequestLine(requests[0]),
              "POST /user/token?device_id=device-7&username=ann%26role%3Dadmin HTTP/1.1");
    EXPECT_EQ(
        RequestBody(requests[0]),
        "device_id=device-7&username=ann%26role%3Dadmin&password=s3cret%20pass&device_id=device-7&cver=" +
            dv::Application::Version());
    // The used object has dropped the leading device_id, while the device_id and cver at the end
    // of the body are still added.
    EXPECT_EQ(RequestLine(requests[1]), "POST /user/token?username=ann%26role%3Dadmin HTTP/1.1");
    EXPECT_EQ(RequestBody(requests[1]),
              "username=ann%26role%3Dadmin&password=s3cret%20pass&device_id=device-7&cver=" +
                  dv::Application::Version());
    EXPECT_EQ(RequestLine(requests[2]), "GET /game/test HTTP/1.1");

    const std::string& head = requests[2];
    const auto accept = head.find("Accept: application/json\r\n");
    const auto type = head.find("Content-Type: application/x-www-form-urlencoded\r\n");
    const auto did = head.find("did: device-7\r\n");
    const auto cver = head.find("cver: " + dv::Application::Version() + "\r\n");
    ASSERT_TRUE(accept != std::string::npos && type != std::string::npos && did != std::string::npos &&
                cver != std::string::npos)
        << head;
    // Compares positions in the raw text, so the order of the headers is checked as well as their
    // presence.
    EXPECT_LT(accept, type);
    EXPECT_LT(type, did);
    EXPECT_LT(did, cver);
    EXPECT_EQ(head.find("Authorization"), std::string::npos) << "no token is stored";

    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Info, "API: user/token"));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Info, "  username: ann&role=admin"));
    // Searches for the part before the space, so the escaped form s3cret%20pass would be caught as
    // well.
    for (const auto& line : Logs.Lines()) EXPECT_EQ(line.Text.find("s3cret"), std::string::npos) << line.Text;
}

TEST_F(GSRequestManagerTest, AnswersDecideTheOutcomeAndTheErrorObject) {
    const auto gzip = [](const std::string& inJson) {
        auto packed = dv::Compress::GzipCompress(dv::Bytes(inJson.begin(), inJson.end()));
        return std::string(packed.begin(), packed.end());
    };
    const std::string gzipped = gzip(R"({"success":true,"X-Server-Tm":1700000000})");
    struct Case {
        const char* Name;
        std::string Answer;
        bool Success;
        Code CodeType;
        // Stays 0 when no error object was recorded, even if the call itself failed.
        std::int64_t ResponseCode;
        const char* ErrorLogFragment;  // an error line that must be written, or null
    };
    // The status decides, not the success member: a 200 with false in it still succeeds. A 200
    // fails when its content type is missing or its body cannot be unpacked or parsed. The spaces
    // unpack to 20,000,000 bytes against a limit of 8,388,608, so unpacking is refused.
    const std::vector<Case> cases = {
        {"success member false still succeeds",
         RawAnswer("200 OK", "Content-Type: application/json\r\n", R"({"success":false})"), true, Code::NONE,
         0, nullptr},
        {"status 500 with the internal error code",
         RawAnswer("500 Internal Server Error", "Content-Type: application/json\r\n",
                   R"({"code":"INTERNAL_SERVER_ERROR","message":"boom"})"),
         false, Code::ERROR, 500, nullptr},
        {"detail code that names no member",
         RawAnswer("400 Bad Request", "Content-Type: application/json\r\n",
                   R"({"detail":{"code":"BRAND_NEW_CODE","message":"m"}})"),
         false, Code::NONE, 400, "[ErrorMsgs.SetError] DetailCode: BRAND_NEW_CODE"},
        {"known detail code",
         RawAnswer("401 Unauthorized", "Content-Type: application/json\r\n",
                   R"({"detail":{"code":"UNAUTHORIZED","message":"m"}})"),
         false, Code::UNAUTHORIZED, 401, nullptr},
        {"no content type", RawAnswer("200 OK", "", R"({"success":true})"), false, Code::NONE, 0, nullptr},
        {"body that is not JSON",
         RawAnswer("200 OK", "Content-Type: application/json\r\n", "<html>oops</html>"), false, Code::NONE, 0,
         "Error parsing JSON: "},
        {"JSON that is not an object", RawAnswer("200 OK", "Content-Type: application/json\r\n", "[1,2]"),
         false, Code::NONE, 0, "Error parsing JSON: "},
        {"gzip answer", RawAnswer("200 OK", "Content-Type: custom/gzip\r\n", gzipped), true, Code::NONE, 0,
         nullptr},
        {"gzip error answer",
         RawAnswer("409 Conflict", "Content-Type: custom/gzip\r\n",
                   gzip(R"({"success":false,"detail":{"code":"USER_ALREADY_EXISTS","message":"m"}})")),
         false, Code::USER_ALREADY_EXISTS, 409, nullptr},
        {"gzip internal error answer",
         RawAnswer("500 Internal Server Error", "Content-Type: custom/gzip\r\n",
                   gzip(R"({"code":"INTERNAL_SERVER_ERROR","message":"Internal failure"})")),
         false, Code::ERROR, 500, nullptr},
        {"error object nested too deep to write back",
         RawAnswer(
             "400 Bad Request", "Content-Type: application/json\r\n",
             R"({"code":)" + std::string(50'000, '[') + std::string(50'000, ']') + R"(,"message":"m"})"),
         false, Code::NONE, 0, "Error parsing JSON: JSON nested deeper than 16 levels"},
        // A few kilobytes that would unpack to 20 MB of spaces.
        {"gzip answer that unpacks beyond the limit",
         RawAnswer("200 OK", "Content-Type: custom/gzip\r\n",
                   gzip(R"({"success":true,"pad":")" + std::string(20'000'000, ' ') + R"("})")),
         false, Code::NONE, 0, "unpacks to more than 8388608 bytes"},
        {"gzip type over plain bytes",
         RawAnswer("200 OK", "Content-Type: custom/gzip\r\n", R"({"success":true})"), false, Code::NONE, 0,
         "[GSRequestManager] Error in ParseResponse: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh server, and thus its own port, so UseServer must be called again
        // before the request.
        RawHttpServer raw(c.Answer);
        UseServer(PortOf(raw.Url("")));
        Logs.Clear();
        Outcomes outcomes;
        GSApi::Instance()->UserMe(outcomes.Callback());
        ASSERT_TRUE(RunUntilIdle());
        Frames(1);
        EXPECT_EQ(outcomes.Calls, 1);
        EXPECT_EQ(outcomes.Successes, c.Success ? 1 : 0);
        // The error object is shared between calls, so the cases that expect NONE and 0 also show
        // that nothing is left over from the case before.
        EXPECT_EQ(Manager->LastErrorMsgs.DetailCodeType, c.CodeType);
        EXPECT_EQ(Manager->LastErrorMsgs.ResponseCode, c.ResponseCode);
        if (c.ErrorLogFragment) {
            EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, c.ErrorLogFragment));
        }
    }
    // The plain gzip case alone carries a stamp, so this value can only come from its unpacked
    // body.
    EXPECT_DOUBLE_EQ(GSDatas::Instance()->LatestServerTime, 1700000000.0) << "the gzip answer was parsed";
}

TEST_F(GSRequestManagerTest, TransferFailuresCallBackOnceWithFalse) {
    // A server that never answers runs into the time-out; a closed port refuses.
    RawHttpServer silent("", true);
    UseServer(PortOf(silent.Url("")));
    // Shortened so the silent server fails the call well inside the 5 s that RunUntil is given.
    Manager->SetTimeoutSeconds(0.3);
    Outcomes timedOut;
    GSApi::Instance()->Test(timedOut.Callback());
    ASSERT_TRUE(RunUntil([&] { return timedOut.Calls > 0; }, 5));
    Frames(3);
    EXPECT_EQ(timedOut.Calls, 1);
    EXPECT_EQ(timedOut.Successes, 0);

    int closedPort = 0;
    {
        // Started just to be given a free port. Once the block ends nothing listens there, and a
        // connection is refused.
        RawHttpServer gone("");
        closedPort = PortOf(gone.Url(""));
    }
    UseServer(closedPort);
    Outcomes refused;
    GSApi::Instance()->Test(refused.Callback());
    ASSERT_TRUE(RunUntil([&] { return refused.Calls > 0; }, 5));
    Frames(3);
    EXPECT_EQ(refused.Calls, 1);
    EXPECT_EQ(refused.Successes, 0);

    // Without a web-request service the call still ends, as failed.
    dv::WebRequests::SetService(nullptr);
    Outcomes noService;
    GSApi::Instance()->Test(noService.Callback());
    Frames(3);
    EXPECT_EQ(noService.Calls, 1);
    EXPECT_EQ(noService.Successes, 0);
}

TEST_F(GSRequestManagerTest, ACallbackThatThrowsDoesNotStopThePipeline) {
    RawHttpServer raw(RawAnswer("200 OK", "Content-Type: application/json\r\n", "{}"));
    UseServer(PortOf(raw.Url("")));
    Outcomes after;
    // The exception must be caught around this one callback. Let through, it would unwind the
    // frame and the second call might not finish.
    GSApi::Instance()->Test([](bool) { throw std::runtime_error("caller bug"); });
    GSApi::Instance()->Test(after.Callback());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(after.Calls, 1);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error,
                              "[GSRequestManager] Error in a callback of game/test: caller bug"));
}

TEST_F(GSRequestManagerTest, AnInactiveManagerFailsCallsAndPicksUpItsQueueWhenEnabledAgain) {
    RawHttpServer raw(RawAnswer("200 OK", "Content-Type: application/json\r\n", "{}"));
    UseServer(PortOf(raw.Url("")));
    Outcomes early, refused;
    // Seven calls are more than the five places, so two are waiting in the queue when the manager
    // is switched off.
    for (int i = 0; i < 7; ++i) GSApi::Instance()->Test(early.Callback());
    Manager->SetEnabled(false);
    GSApi::Instance()->Test(refused.Callback());
    // Checked before another frame runs: the refusal reaches the caller inside the call itself.
    EXPECT_EQ(refused.Calls, 1);
    EXPECT_EQ(refused.Successes, 0);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error,
                              "[GSRequestManager] Error in RequestAPI: the manager is inactive"));
    Frames(5);
    // The queue is not served while the manager is off, so the seven cannot all have finished.
    EXPECT_LT(early.Calls, 7);

    Manager->SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return early.Calls == 7; }));
    Frames(2);
    EXPECT_EQ(early.Calls, 7);
    EXPECT_EQ(early.Successes, 7);
    // Seven requests at the server for seven calls: being switched off neither lost a queued one
    // nor sent one twice.
    EXPECT_EQ(raw.Requests().size(), 7u);
}

TEST_F(GSRequestManagerTest, AnAccessTokenInAnAnswerIsStoredAndSentWithTheNextCall) {
    RawHttpServer raw(RawAnswer("200 OK", "Content-Type: application/json\r\n",
                                R"({"success":true,"access_token":"tok-9f"})"));
    UseServer(PortOf(raw.Url("")));
    Outcomes outcomes;
    GSApi::Instance()->UserToken(outcomes.Callback(), "ann", "pw");
    // The token is stored while the answer is processed, so the next call must wait for this one
    // to finish.
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(LoginHelper::Instance()->GetAccessToken(), "tok-9f");
    GSApi::Instance()->UserMe(outcomes.Callback());
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(outcomes.Calls, 2);

    const auto requests = raw.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].find("Authorization"), std::string::npos);
    EXPECT_NE(requests[1].find("Authorization: Bearer tok-9f\r\n"), std::string::npos) << requests[1];
    // That a token was set may be logged, its value may not; the loop below searches the lines for
    // it.
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Info, "[LoginHelper.SetAccessToken]"));
    for (const auto& line : Logs.Lines()) EXPECT_EQ(line.Text.find("tok-9f"), std::string::npos) << line.Text;
}

TEST_F(GSRequestManagerTest, PlainHttpOnlyForALocalBuildOnLoopback) {
    struct Case {
        std::string Server;
        std::string Deploy;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1:8787", "TEST", "http://127.0.0.1:8787/user/me"},
        {"localhost:8787", "TEST", "http://localhost:8787/user/me"},
        {"[::1]:8787", "TEST", "http://[::1]:8787/user/me"},
        {"api.example:8787", "TEST", "https://api.example:8787/user/me"},
        {"127.0.0.1.evil.example", "TEST", "https://127.0.0.1.evil.example/user/me"},
    };
    GSRequestData request;
    // The address depends on the request's method and the build settings alone, so no callback and
    // no running pipeline are needed.
    request.Reset(nullptr, EServerMethod::USER_ME, false);
    for (const auto& c : cases) {
        BuildSettings::Load(SettingsFor(c.Server, c.Deploy));
        EXPECT_EQ(GSRequestManager::BuildUrl(request), c.Expected) << c.Server;
    }
    // With DEV the loopback address given here is not used at all; the request goes to that
    // deployment's own host over https.
    BuildSettings::Load(SettingsFor("127.0.0.1:8787", "DEV"));
    EXPECT_EQ(GSRequestManager::BuildUrl(request), "https://dev.example/user/me");
}

}  // namespace
}  // namespace deepvein::test
