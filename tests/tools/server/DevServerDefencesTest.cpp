// The development server against hostile clients, spoken to over raw loopback sockets:
// bytes that are not UTF-8, slow and greedy clients, a second server on a taken port,
// and paths that try to write lines of their own into the request log.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/server/RawHttp.h"
#include "tools/server/DevServerProcess.h"

namespace deepvein {
namespace {

class DevServerDefencesTest : public DevServerRawTest {};

TEST_F(DevServerDefencesTest, InputThatIsNotUtf8IsRefusedAndNothingOfItIsKept) {
    auto server = Start();
    const int port = server->Port();
    struct Case {
        const char* Name;
        const char* Path;
        const char* Body;
    };
    const Case cases[] = {
        {"email", "/user/register", "email=%FF%FEann%40example.test&password=long+enough"},
        {"truncated character", "/user/register", "email=ann%E4%B8%40example.test&password=long+enough"},
        {"encoded surrogate", "/user/register", "email=ann%ED%A0%80%40example.test&password=long+enough"},
        {"password", "/user/register", "email=bo%40example.test&password=long%C0%AFenough"},
        {"user name", "/user/token", "username=%FFann%40example.test&password=long+enough"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string answer = Exchange(port, PostForm(c.Path, c.Body));
        EXPECT_EQ(StatusOf(answer), 400) << answer;
        EXPECT_EQ(ErrorCodeOf(answer), "INVALID_PARAMETER");
        EXPECT_EQ(BodyOf(answer).value("success", true), false);
    }

    // Nothing of it was stored: the list answers everyone, with the one good account only.
    const std::string good = "email=ann%40example.test&password=long+enough";
    EXPECT_EQ(StatusOf(Exchange(port, PostForm("/user/register", good))), 201);
    const std::string password = "username=ann%40example.test&password=long+enough";
    const auto token = BodyOf(Exchange(port, PostForm("/user/token", password))).value("access_token", "");
    ASSERT_FALSE(token.empty());
    const std::string list = Exchange(port, Get("/user/list", "Authorization: Bearer " + token + "\r\n"));
    ASSERT_EQ(StatusOf(list), 200) << list;
    const auto users = BodyOf(list)["users"];
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]["email"], "ann@example.test");
    EXPECT_EQ(StatusOf(Exchange(port, PostForm("/user/register",
                                               "email=%C3%A9lise%40example.test&"
                                               "password=long+enough"))),
              201)
        << "well-formed text beyond ASCII is welcome";
}

TEST_F(DevServerDefencesTest, FourteenSlowClientsDoNotStallOthers) {
    auto server = Start();
    const int port = server->Port();
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 14; ++i) {
        slow.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(slow.back()->Connected());
        slow.back()->Send("GET /game/test HTTP/1.1\r\n");
    }
    for (int second = 0; second < 3; ++second) {
        const auto start = Clock::now();
        for (auto& client : slow) client->Send("X-Slow-" + std::to_string(second) + ": 1\r\n");
        const std::string answer = Exchange(port, Get("/game/test"), "127.0.0.2", 3);
        EXPECT_EQ(StatusOf(answer), 200) << "second " << second << ": " << answer;
        std::this_thread::sleep_until(start + std::chrono::seconds(1));
    }
    int refused = 0;
    for (auto& client : slow) {
        client->ReadSome(0);
        const int status = StatusOf(client->Received());
        EXPECT_TRUE(status == 0 || status == 503) << client->Received();
        refused += status == 503 ? 1 : 0;
    }
    EXPECT_GT(refused, 0) << "one address held fourteen connections";
}

TEST_F(DevServerDefencesTest, AnAddressHoldsAFewConnectionsAndASlowRequestIsCutOff) {
    auto server = Start({"--request-seconds", "1", "--connections-per-address", "2"});
    const int port = server->Port();
    auto first = std::make_unique<RawClient>(port, "127.0.0.3");
    auto second = std::make_unique<RawClient>(port, "127.0.0.3");
    ASSERT_TRUE(first->Send("GET /game/test HTTP/1.1\r\n"));
    ASSERT_TRUE(second->Send("GET /game/test HTTP/1.1\r\nX-A: 1\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    const std::string third = Exchange(port, Get("/game/test"), "127.0.0.3");
    EXPECT_EQ(StatusOf(third), 503) << third;
    EXPECT_EQ(ErrorCodeOf(third), "TOO_MANY_CONNECTIONS");
    EXPECT_EQ(StatusOf(Exchange(port, Get("/game/test"), "127.0.0.4")), 200) << "another address is served";

    // Still trickling a header line every quarter second: cut off once the request time is up.
    const auto start = Clock::now();
    bool closed = false;
    while (!closed && Clock::now() - start < std::chrono::seconds(5)) {
        // Kept to the quarter second once one has closed too: a flood of lines is refused sooner.
        const auto round = Clock::now();
        first->Send("X-More: 1\r\n");
        second->Send("X-More: 1\r\n");
        // Both are read every round, so neither's answer waits behind the other's.
        const bool firstClosed = first->ReadSome(250);
        const bool secondClosed = second->ReadSome(0);
        closed = firstClosed && secondClosed;
        std::this_thread::sleep_until(round + std::chrono::milliseconds(250));
    }
    for (auto* client : {first.get(), second.get()}) {
        const std::string& answer = client->ReadAll(1);
        EXPECT_EQ(StatusOf(answer), 408) << answer;
        EXPECT_EQ(ErrorCodeOf(answer), "REQUEST_TIMEOUT");
    }
    first.reset();
    second.reset();
    // The server lets go of a connection a moment after the client has: asked again for a while.
    int status = 0;
    for (const auto until = Clock::now() + std::chrono::seconds(3); status != 200 && Clock::now() < until;) {
        status = StatusOf(Exchange(port, Get("/game/test"), "127.0.0.3"));
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(status, 200) << "the address is let in again";
}

TEST_F(DevServerDefencesTest, APortInUseIsRefusedWithAClearMessage) {
    auto first = Start();
    const std::string port = std::to_string(first->Port());
    const auto otherDatabase = std::filesystem::temp_directory_path() /
                               ("deepvein_defences_second_" + std::to_string(::getpid()) + ".db");
    DevServerProcess second(DEEPVEIN_SERVER_EXE, otherDatabase.string(), false, {"--port", port});
    EXPECT_EQ(second.Port(), 0);
    EXPECT_EQ(second.WaitForExit(10), 1);
    EXPECT_NE(second.FirstLine().find("cannot listen on 127.0.0.1:" + port), std::string::npos)
        << second.FirstLine();
    EXPECT_NE(second.FirstLine().find("in use"), std::string::npos) << second.FirstLine();
    EXPECT_EQ(StatusOf(Exchange(first->Port(), Get("/game/test"))), 200) << "the first server keeps its port";
    std::filesystem::remove(otherDatabase);
}

TEST_F(DevServerDefencesTest, ControlCharactersInLoggedTextAreEscaped) {
    auto server = Start();
    const std::string answer =
        Exchange(server->Port(), Get("/a%0d%0aGET%20/forged%20200%0a%1b[31m%00%09%7f%c2%85%5c%c3%a9%ff"));
    EXPECT_EQ(StatusOf(answer), 404) << answer;
    const std::string expected =
        R"(GET /a\x0d\x0aGET /forged 200\x0a\x1b[31m\x00\x09\x7f\xc2\x85\x5cé\xff 404)";
    const std::string& log = server->OutputUntil(expected, 5);
    EXPECT_NE(log.find(expected + "\n"), std::string::npos) << log;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.rfind("GET /forged", 0), 0u) << "a forged line: " << line;
}

}  // namespace
}  // namespace deepvein
