/*
 * Sends real requests through CurlWebRequestService to loopback servers and local files, then
 * checks what each request reports. The usual path is to build a WebRequest, hand it to
 * Service.Send and let Await run engine frames until it is done; results are read only after that.
 * LocalHttpServer serves the tests that need routes and parsed requests, RawHttpServer those that
 * need the exact bytes sent or a server that stays silent. The fixture owns the service and lends
 * the engine a plain pointer to it, so the two must be parted before the service is destroyed.
 */
#include "engine/platform/WebRequest.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/platform/native/CurlWebRequestService.h"
#include "tests/engine/platform/LocalHttpServer.h"
#include "tests/support/EngineFixture.h"

namespace dv::test {
namespace {

class WebRequestTest : public EngineTest {
protected:
    WebRequestTest() { WebRequests::SetService(&Service); }
    ~WebRequestTest() override {
        // Service is destroyed before the base fixture, so an engine still running must drop its
        // pointer first. The check covers a test that ends with its engine already gone.
        if (TheEngine) WebRequests::SetService(nullptr);
    }

    // The limit is in real seconds, not engine time. False means the request was still running
    // when it passed, so callers assert the result before reading anything from the request.
    bool Await(const std::shared_ptr<WebRequest>& inRequest, double inLimit = 10) {
        return RunFramesUntil(
            *TheEngine, Service, [&] { return inRequest->IsDone(); }, inLimit);
    }

    CurlWebRequestService Service;
};

TEST_F(WebRequestTest, GetReadsStatusHeadersWithoutCaseAndBinaryBody) {
    LocalHttpServer http;
    http.Server.Get("/bin", [](const httplib::Request&, httplib::Response& outRes) {
        outRes.set_header("X-Server-Tm", "1700000000");
        // The explicit length of 4 keeps the zero byte and what follows; built from the bare
        // literal, the string would end after the first letter.
        outRes.set_content(std::string("a\0b\xff", 4), "application/octet-stream");
    });
    http.Start();

    auto request = WebRequest::Get(http.Url("/bin"));
    Service.Send(request);
    // No frame has run since Send, so even a very quick answer may not show yet.
    EXPECT_FALSE(request->IsDone()) << "a request finishes in a later frame, not inside Send";
    ASSERT_TRUE(Await(request));

    EXPECT_EQ(request->Result(), EWebRequestResult::Success);
    EXPECT_EQ(request->StatusCode(), 200);
    // Both lookups differ in case from the names the server wrote, such as X-Server-Tm.
    EXPECT_EQ(request->GetResponseHeader("x-server-tm"), "1700000000");
    EXPECT_EQ(request->GetResponseHeader("CONTENT-TYPE"), "application/octet-stream");
    EXPECT_FALSE(request->GetResponseHeader("X-Absent").has_value());
    EXPECT_EQ(request->Body(), (std::vector<std::uint8_t>{'a', 0, 'b', 0xff}));
    EXPECT_EQ(Service.ActiveCount(), 0u);
}

TEST_F(WebRequestTest, HeadersGoOutInTheOrderSetAndALaterSetReplacesTheValue) {
    // A raw server, since the order and spelling of the header lines are the point here.
    // Content-Length matches the two bytes of the body.
    RawHttpServer raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    auto request = WebRequest::Get(raw.Url("/h"));
    request->SetRequestHeader("Accept", "application/json");
    request->SetRequestHeader("did", "first");
    request->SetRequestHeader("Authorization", "Bearer t");
    request->SetRequestHeader("cver", "1.0");
    // Same name as "did" but for case, so it replaces that value. The first spelling and place
    // stay: "did: second" is expected between Accept and Authorization.
    request->SetRequestHeader("DID", "second");
    Service.Send(request);
    ASSERT_TRUE(Await(request));
    // The server records a request before it answers, so a finished request is already in the
    // list.
    ASSERT_EQ(raw.Requests().size(), 1u);
    const std::string sent = raw.Requests()[0];

    const auto accept = sent.find("Accept: application/json\r\n");
    // The line end in each search pins the whole value, so a longer one starting the same way
    // would not match.
    const auto did = sent.find("did: second\r\n");
    const auto auth = sent.find("Authorization: Bearer t\r\n");
    const auto cver = sent.find("cver: 1.0\r\n");
    ASSERT_NE(accept, std::string::npos) << sent;
    ASSERT_NE(did, std::string::npos) << sent;
    ASSERT_NE(auth, std::string::npos) << sent;
    ASSERT_NE(cver, std::string::npos) << sent;
    EXPECT_LT(accept, did);
    EXPECT_LT(did, auth);
    EXPECT_LT(auth, cver);
    EXPECT_EQ(sent.find("first"), std::string::npos) << "the replaced value must not be sent";
    EXPECT_EQ(sent.find("Accept: */*"), std::string::npos) << "the set Accept replaces the library default";
}

TEST_F(WebRequestTest, PostSendsAnEncodedFormThatCannotAddFields) {
    LocalHttpServer http;
    // Filled on the server's thread by the handler and read only after Await, when the answer it
    // produced has arrived.
    std::string body, contentType;
    httplib::Params params;
    http.Server.Post("/form", [&](const httplib::Request& inReq, httplib::Response& outRes) {
        body = inReq.body;
        contentType = inReq.get_header_value("Content-Type");
        params = inReq.params;
        outRes.set_content("{}", "application/json");
    });
    http.Start();

    // Sent as it stands, this user name would split into username=ann and admin=1, giving three
    // fields. With & as %26 and = as %3D the server counts two and gets the original text back.
    auto request = WebRequest::Post(http.Url("/form"), {{"username", "ann&admin=1"}, {"password", "p w=%"}});
    request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    Service.Send(request);
    ASSERT_TRUE(Await(request));

    EXPECT_EQ(request->Result(), EWebRequestResult::Success);
    EXPECT_EQ(body, "username=ann%26admin%3D1&password=p%20w%3D%25");
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params.find("username")->second, "ann&admin=1");
    EXPECT_EQ(params.find("password")->second, "p w=%");
}

TEST_F(WebRequestTest, EncodingKeepsOnlyUnreservedBytes) {
    // A space becomes %20, not a plus sign, and text beyond ASCII is encoded byte by byte: one
    // three-byte character gives three escapes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"AZaz09-._~", "AZaz09-._~"},  {"a b", "a%20b"}, {"+&=?#/", "%2B%26%3D%3F%23%2F"},
        {"\xea\xb8\x88", "%EA%B8%88"}, {"", ""},
    };
    for (const auto& [plain, encoded] : cases) EXPECT_EQ(UrlEncode(plain), encoded) << plain;
}

TEST_F(WebRequestTest, FailuresAreTold) {
    // An HTTP error keeps its body; a closed port is a connection error.
    LocalHttpServer http;
    http.Server.Get("/missing", [](const httplib::Request&, httplib::Response& outRes) {
        outRes.status = 404;
        outRes.set_content(R"({"detail":{"code":"NOT_FOUND","message":"no"}})", "application/json");
    });
    http.Start();
    auto notFound = WebRequest::Get(http.Url("/missing"));
    Service.Send(notFound);
    ASSERT_TRUE(Await(notFound));
    // The exchange itself worked, so status and body stay readable although the result is an
    // error.
    EXPECT_EQ(notFound->Result(), EWebRequestResult::HttpError);
    EXPECT_EQ(notFound->StatusCode(), 404);
    EXPECT_NE(notFound->BodyText().find("NOT_FOUND"), std::string::npos);

    // The port just served a request; once Stop has closed it, nothing listens there and the
    // connection is refused.
    const int closedPort = http.Port();
    http.Stop();
    auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/missing");
    Service.Send(refused);
    ASSERT_TRUE(Await(refused));
    EXPECT_EQ(refused->Result(), EWebRequestResult::ConnectionError);
    EXPECT_FALSE(refused->Error().empty());

    // An address scheme that cannot be fetched ends the request like a failed connection, instead
    // of throwing from Send.
    auto unsupported = WebRequest::Get("gopher://127.0.0.1/");
    Service.Send(unsupported);
    ASSERT_TRUE(Await(unsupported));
    EXPECT_EQ(unsupported->Result(), EWebRequestResult::ConnectionError);
}

TEST_F(WebRequestTest, ASilentServerRunsIntoTheTimeOutOnTheEngineClock) {
    // Ten seconds of the simulated clock pass in far less real time, so a time-out on real
    // time would not have run out yet; one on the engine clock ends at its frame.
    RawHttpServer silent("", true);
    auto request = WebRequest::Get(silent.Url("/never"));
    request->SetTimeout(10);
    const double sent = Time::UnscaledTime();
    Service.Send(request);
    // The limit of 8 real seconds is below the 10 of the time-out, so a time-out counted in real
    // time would make Await give up first.
    ASSERT_TRUE(Await(request, 8)) << "the time-out ran on real time";
    EXPECT_EQ(request->Result(), EWebRequestResult::TimeOut);
    const double waited = Time::UnscaledTime() - sent;
    EXPECT_GE(waited, 10.0);
    // The upper bound shows the request ends promptly once its time is up, within a tenth of a
    // second on the engine clock.
    EXPECT_LT(waited, 10.1);
    EXPECT_EQ(Service.ActiveCount(), 0u);
}

TEST_F(WebRequestTest, AbortEndsARunningRequestOnce) {
    RawHttpServer silent("", true);
    auto request = WebRequest::Get(silent.Url("/never"));
    Service.Send(request);
    Frames(2);
    Service.Abort(request);
    // Checked with no frame in between: Abort finishes the request itself, unlike Send.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), EWebRequestResult::ConnectionError);
    EXPECT_EQ(Service.ActiveCount(), 0u);
    // Aborting a request that is already done must leave its result as it was.
    Service.Abort(request);
    EXPECT_EQ(request->Result(), EWebRequestResult::ConnectionError);
}

TEST_F(WebRequestTest, AServerWithAnUntrustedCertificateIsRefused) {
    // A self-signed certificate made for this test: no trusted authority vouches for it.
    EVP_PKEY* key = EVP_RSA_gen(2048);
    ASSERT_NE(key, nullptr);
    X509* cert = X509_new();
    // Versions count from zero, so 2 stands for X.509 version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from now for an hour, so the dates are not what gets the certificate refused.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // The subject is its own issuer and the signature below uses its own key, which makes the
    // certificate self-signed.
    X509_set_issuer_name(cert, name);
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);

    httplib::SSLServer https(cert, key);
    // The server's TLS context holds its own references to both, so the local ones can be released
    // before it runs.
    X509_free(cert);
    EVP_PKEY_free(key);
    ASSERT_TRUE(https.is_valid());
    // Atomic because the handler counts on the server's thread while the test reads it here.
    std::atomic<int> served = 0;
    https.Get("/secret", [&](const httplib::Request&, httplib::Response& outRes) {
        ++served;
        outRes.set_content("{}", "application/json");
    });
    const int port = https.bind_to_any_port("127.0.0.1");
    std::thread loop([&] { https.listen_after_bind(); });

    auto request = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/secret");
    request->SetTimeout(5);
    Service.Send(request);
    // The outcome is kept and asserted only after the join. A failed assert returns at once, and
    // destroying a thread that is still joinable would end the program.
    const bool done = Await(request);
    https.stop();
    loop.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(request->Result(), EWebRequestResult::ConnectionError) << request->Error();
    EXPECT_EQ(served.load(), 0) << "no request may reach a server whose certificate failed";
}

TEST_F(WebRequestTest, ReadsFileAddresses) {
    // The process id in the name keeps test runs going on at the same time from sharing the file.
    const auto path =
        std::filesystem::temp_directory_path() / ("deepvein_webrequest_" + std::to_string(::getpid()));
    {
        // The inner block closes the stream, so the text is on disk before the request reads it.
        std::ofstream out(path, std::ios::binary);
        out << "shipped\n";
    }
    auto request = WebRequest::Get("file://" + path.string());
    Service.Send(request);
    ASSERT_TRUE(Await(request));
    EXPECT_EQ(request->Result(), EWebRequestResult::Success);
    EXPECT_EQ(request->BodyText(), "shipped\n");
    std::filesystem::remove(path);

    // The same address again after the removal, so the missing file is the only difference from
    // the request that succeeded.
    auto missing = WebRequest::Get("file://" + path.string());
    Service.Send(missing);
    ASSERT_TRUE(Await(missing));
    EXPECT_EQ(missing->Result(), EWebRequestResult::ConnectionError);
}

TEST_F(WebRequestTest, LocatorHandsOutTheInstalledServiceOfTheRunningEngine) {
    EXPECT_EQ(WebRequests::Service(), &Service);
    WebRequests::SetService(nullptr);
    EXPECT_EQ(WebRequests::Service(), nullptr);
    WebRequests::SetService(&Service);
    EXPECT_EQ(WebRequests::Service(), &Service);
    // The service belongs to the engine: a new one starts without it.
    TheEngine.reset();
    // With no engine at all the locator gives null rather than throwing, unlike the file and
    // preference services.
    EXPECT_EQ(WebRequests::Service(), nullptr);
    TheEngine = std::make_unique<Engine>();
    // The fixture's Service object is still alive here, yet the new engine knows nothing of it
    // until it is set again.
    EXPECT_EQ(WebRequests::Service(), nullptr);
}

}  // namespace
}  // namespace dv::test
