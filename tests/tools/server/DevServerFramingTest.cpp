// Where one request ends and the next begins, as the development server sees it over raw
// loopback sockets: a request it cannot frame gets one answer and its connection closes, so
// nothing sent behind it is ever read as a request of its own, or as a part of the bad one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/server/RawHttp.h"

namespace deepvein {
namespace {

const std::string FORM = "Content-Type: application/x-www-form-urlencoded\r\n";

std::string Register(const std::string& inEmail, const std::string& inConnection = "close") {
    const std::string body = "email=" + inEmail + "&password=long+enough";
    return "POST /user/register HTTP/1.1\r\nHost: t\r\n" + FORM +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: " + inConnection + "\r\n\r\n" +
           body;
}

// The accounts the server holds, asked through an account of the test's own.
std::vector<std::string> Accounts(int inPort) {
    Exchange(inPort, PostForm("/user/register", "email=lister%40example.test&password=long+enough"),
             "127.0.9.1");
    const auto token =
        BodyOf(Exchange(inPort,
                        PostForm("/user/token", "username=lister%40example.test&password=long+enough"),
                        "127.0.9.1"))
            .value("access_token", "");
    EXPECT_FALSE(token.empty());
    const auto list =
        BodyOf(Exchange(inPort, Get("/user/list", "Authorization: Bearer " + token + "\r\n"), "127.0.9.1"));
    EXPECT_TRUE(list.contains("users")) << list.dump();
    std::vector<std::string> emails;
    for (const auto& user : list["users"])
        if (user["email"] != "lister@example.test") emails.push_back(user["email"]);
    return emails;
}

class DevServerFramingTest : public DevServerRawTest {};

TEST_F(DevServerFramingTest, AMalformedRequestHasOneAnswerAndNothingBehindItIsRead) {
    auto server = Start();
    const int port = server->Port();
    const std::string post = "POST /user/register HTTP/1.1\r\nHost: t\r\n" + FORM;
    const std::string chunked = post + "Transfer-Encoding: chunked\r\n\r\n";
    struct Case {
        const char* Name;
        std::string Bytes;
        int Status;
    };
    const Case cases[] = {
        {"no version", "GET /game/test\r\nHost: t\r\n\r\n", 400},
        {"not a request line", "\x16\x03\x01\x02 hello\r\n\r\n", 400},
        {"two spaces", "GET  /game/test HTTP/1.1\r\nHost: t\r\n\r\n", 400},
        {"method not a token", "G(T /game/test HTTP/1.1\r\nHost: t\r\n\r\n", 400},
        {"unknown method", "BREW /game/test HTTP/1.1\r\nHost: t\r\n\r\n", 405},
        {"unserved method with a body",
         "PUT /user/register HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\n\r\nhello", 405},
        {"later version", "GET /game/test HTTP/2.0\r\nHost: t\r\n\r\n", 505},
        {"bare line feeds", "GET /game/test HTTP/1.1\nHost: t\n\n", 400},
        {"header without colon", "GET /game/test HTTP/1.1\r\nHost t\r\n\r\n", 400},
        {"space before the colon", post + "Content-Length : 5\r\n\r\nhello", 400},
        {"folded header", "GET /game/test HTTP/1.1\r\nHost: t\r\n folded\r\n\r\n", 400},
        {"NUL in a value", std::string("GET /game/test HTTP/1.1\r\nX-A: a\0b\r\n\r\n", 37), 400},
        {"header line over 8 KB", "GET /game/test HTTP/1.1\r\nX-Long: " + std::string(9000, 'a') + "\r\n\r\n",
         431},
        {"request line over 8 KB", "GET /game/test?" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", 414},
        {"too many headers",
         "GET /game/test HTTP/1.1\r\n" +
             [] {
                 std::string lines;
                 for (int i = 0; i < 150; ++i) lines += "X-" + std::to_string(i) + ": 1\r\n";
                 return lines;
             }() +
             "\r\n",
         431},
        {"GET with a body", "GET /game/test HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\n\r\nhello", 400},
        {"GET with a chunked body",
         "GET /game/test HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         400},
        {"length not a number", post + "Content-Length: 5x\r\n\r\nhello", 400},
        {"negative length", post + "Content-Length: -1\r\n\r\nhello", 400},
        {"two lengths", post + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", 400},
        {"length and chunked", post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         400},
        {"unknown coding", post + "Transfer-Encoding: gzip\r\nContent-Length: 5\r\n\r\nhello", 501},
        {"POST without a length", post + "\r\nemail=x", 411},
        {"unknown expectation", post + "Expect: magic\r\nContent-Length: 5\r\n\r\nhello", 417},
        {"declared length over the limit", post + "Content-Length: 70000\r\n\r\nemail=", 413},
        // Framed whole, then refused by the library itself, which reads forms up to 8 KB only.
        {"form over 8 KB", post + "Content-Length: 10006\r\n\r\nemail=" + std::string(10000, 'a'), 413},
        {"chunk size not hexadecimal", chunked + "zz\r\nhello\r\n0\r\n\r\n", 400},
        {"chunk without its line end", chunked + "5\r\nhelloXX0\r\n\r\n", 400},
        // The request behind is taken as the rest of the chunk, and then the chunk does not end.
        {"truncated chunk", chunked + "40\r\nemail=truncated%40example.test", 400},
        {"chunks over the limit", chunked + "10001\r\n", 413},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string from = "127.0.2." + std::to_string(++index);
        RawClient client(port, from.c_str());
        ASSERT_TRUE(client.Connected());
        // A good request rides behind the bad one: it must never be answered, nor make an account.
        client.Send(c.Bytes + Register("behind" + std::to_string(index) + "%40example.test", "keep-alive"));
        std::string rest;
        const auto answers = SplitAnswers(client.ReadAll(5), &rest);
        ASSERT_EQ(answers.size(), 1u) << client.Received();
        EXPECT_EQ(answers[0].Status, c.Status) << answers[0].Head;
        EXPECT_EQ(answers[0].Header("Connection"), "close");
        EXPECT_EQ(BodyOf(answers[0].Head + "\r\n" + answers[0].Body).value("success", true), false);
        EXPECT_TRUE(rest.empty()) << rest;
        EXPECT_TRUE(client.Closed()) << "the connection stays open after a request it could not read";
    }
    EXPECT_TRUE(Accounts(port).empty()) << "an account was made behind a refused request";
}

TEST_F(DevServerFramingTest, WellFramedRequestsAreAnsweredInTurn) {
    auto server = Start();
    const int port = server->Port();
    {
        SCOPED_TRACE("pipelined on one connection, lengths and chunks");
        RawClient client(port);
        client.Send("\r\nGET /game/test HTTP/1.1\r\nHost: t\r\n\r\n" +
                    Register("ann%40example.test", "keep-alive") +
                    "POST /user/register HTTP/1.1\r\nHost: t\r\n" + FORM +
                    "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                    "6;note=x\r\nemail=\r\n1b\r\nbo%40example.test&password=\r\nb\r\nlong+enough\r\n"
                    "0\r\nX-Trailer: dropped\r\n\r\n");
        const auto answers = SplitAnswers(client.ReadAll(5));
        ASSERT_EQ(answers.size(), 3u) << client.Received();
        EXPECT_EQ(answers[0].Status, 200);
        EXPECT_EQ(answers[1].Status, 201) << answers[1].Body;
        EXPECT_EQ(answers[2].Status, 201) << answers[2].Body;
        EXPECT_TRUE(client.Closed());
    }
    {
        SCOPED_TRACE("a body sent only after 100 Continue");
        RawClient client(port);
        const std::string body = "email=cy%40example.test&password=long+enough";
        client.Send("POST /user/register HTTP/1.1\r\nHost: t\r\n" + FORM +
                    "Expect: 100-continue\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\nConnection: close\r\n\r\n");
        for (int i = 0; i < 100 && client.Received().find("\r\n\r\n") == std::string::npos; ++i)
            client.ReadSome(50);
        ASSERT_EQ(StatusOf(client.Received()), 100) << client.Received();
        client.Send(body);
        const auto answers = SplitAnswers(client.ReadAll(5));
        ASSERT_EQ(answers.size(), 2u) << client.Received();
        EXPECT_EQ(answers[1].Status, 201) << answers[1].Body;
    }
    {
        SCOPED_TRACE("HTTP/1.0 and HEAD");
        const std::string old = Exchange(port, "GET /game/test HTTP/1.0\r\n\r\n");
        EXPECT_EQ(StatusOf(old), 200) << old;
        const std::string head =
            Exchange(port, "HEAD /game/test HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(StatusOf(head), 200) << head;
        EXPECT_EQ(head.substr(head.find("\r\n\r\n") + 4), "") << "a HEAD answer has no body";
    }
    const auto accounts = Accounts(port);
    EXPECT_EQ(accounts, (std::vector<std::string>{"ann@example.test", "bo@example.test", "cy@example.test"}));
}

TEST_F(DevServerFramingTest, OversizedBodiesAreRefusedAtOnceAndHoldNoWorker) {
    // A request time far beyond the reads below: an answer seen must come before it runs out.
    auto server = Start({"--request-seconds", "60"});
    const int port = server->Port();
    std::vector<std::unique_ptr<RawClient>> greedy;
    for (int i = 1; i <= 40; ++i) {
        const std::string from = "127.0.3." + std::to_string(i);
        greedy.push_back(std::make_unique<RawClient>(port, from.c_str()));
        ASSERT_TRUE(greedy.back()->Connected());
        greedy.back()->Send("POST /user/register HTTP/1.1\r\nHost: t\r\n" + FORM +
                            "Content-Length: 1000000\r\n\r\nemail=");
    }
    const std::string answer = Exchange(port, Get("/game/test"), "127.0.4.1", 10);
    EXPECT_EQ(StatusOf(answer), 200) << "a valid request waits behind the oversized ones: " << answer;
    for (auto& client : greedy) {
        const auto answers = SplitAnswers(client->ReadAll(10));
        ASSERT_EQ(answers.size(), 1u) << client->Received();
        EXPECT_EQ(answers[0].Status, 413);
        EXPECT_EQ(ErrorCodeOf(answers[0].Head + "\r\n" + answers[0].Body), "PAYLOAD_TOO_LARGE");
        EXPECT_TRUE(client->Closed());
    }
}

TEST_F(DevServerFramingTest, ABodyThatStopsComingIsCutOffOnce) {
    auto server = Start({"--request-seconds", "1"});
    const int port = server->Port();
    const std::string post = "POST /user/register HTTP/1.1\r\nHost: t\r\n" + FORM;
    const std::string stalled[] = {
        post + "Content-Length: 40\r\n\r\nemail=stalled%40example.test",
        post + "Transfer-Encoding: chunked\r\n\r\n28\r\nemail=stalled%40example.test",
        post + "Transfer-Encoding: chunked\r\n\r\n1c\r\nemail=stalled%40example.test\r\n",
    };
    for (const std::string& bytes : stalled) {
        SCOPED_TRACE(bytes);
        RawClient client(port);
        client.Send(bytes);
        const auto answers = SplitAnswers(client.ReadAll(5));
        ASSERT_EQ(answers.size(), 1u) << client.Received();
        EXPECT_EQ(answers[0].Status, 408);
        EXPECT_TRUE(client.Closed());
    }
    EXPECT_TRUE(Accounts(port).empty());
}

}  // namespace
}  // namespace deepvein
