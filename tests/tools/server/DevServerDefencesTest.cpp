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

#include "tools/server/DevServerProcess.h"

namespace deepvein {
namespace {

using Clock = std::chrono::steady_clock;

// One connection to the server from a chosen source address (all of 127.0.0.0/8 is loopback).
class RawClient {
public:
    RawClient(int inPort, const char* inFrom = "127.0.0.1") {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, inFrom, &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(inPort));
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (::bind(_socket, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0 ||
            ::connect(_socket, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
            ::close(_socket);
            _socket = -1;
        }
    }
    ~RawClient() {
        if (_socket >= 0) ::close(_socket);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return _socket >= 0; }
    /// False once the server has closed the connection.
    bool Send(const std::string& inData) {
        return _socket >= 0 && ::send(_socket, inData.data(), inData.size(), MSG_NOSIGNAL) ==
                                   static_cast<ssize_t>(inData.size());
    }
    /// Everything the server sends until it closes the connection or inSeconds pass.
    std::string ReadAll(double inSeconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(inSeconds);
        while (_socket >= 0 && !_closed && Clock::now() < deadline) ReadSome(50);
        return _received;
    }
    /// Reads what has arrived within inMilliseconds; true when the server has closed.
    bool ReadSome(int inMilliseconds) {
        pollfd p{_socket, POLLIN, 0};
        if (_closed || ::poll(&p, 1, inMilliseconds) <= 0) return _closed;
        char buffer[4096];
        const ssize_t n = ::recv(_socket, buffer, sizeof(buffer), 0);
        if (n <= 0)
            _closed = true;
        else
            _received.append(buffer, static_cast<std::size_t>(n));
        return _closed;
    }
    const std::string& Received() const { return _received; }

private:
    int _socket = -1;
    bool _closed = false;
    std::string _received;
};

// The status of a raw answer, 0 when there is none.
int StatusOf(const std::string& inAnswer) {
    if (inAnswer.rfind("HTTP/1.1 ", 0) != 0) return 0;
    return std::atoi(inAnswer.c_str() + 9);
}

nlohmann::json BodyOf(const std::string& inAnswer) {
    const auto start = inAnswer.find("\r\n\r\n");
    if (start == std::string::npos) return {};
    return nlohmann::json::parse(inAnswer.substr(start + 4), nullptr, false);
}

std::string ErrorCodeOf(const std::string& inAnswer) {
    const auto body = BodyOf(inAnswer);
    return body.contains("detail") ? body["detail"].value("code", "") : "";
}

// One request on its own connection, answered within the generous inSeconds or not at all.
std::string Exchange(int inPort, const std::string& inRequest, const char* inFrom = "127.0.0.1",
                     double inSeconds = 5) {
    RawClient client(inPort, inFrom);
    if (!client.Connected() || !client.Send(inRequest)) return {};
    return client.ReadAll(inSeconds);
}

std::string Get(const std::string& inPath, const std::string& inHeaders = "") {
    return "GET " + inPath + " HTTP/1.1\r\nHost: test\r\n" + inHeaders + "Connection: close\r\n\r\n";
}

std::string PostForm(const std::string& inPath, const std::string& inBody) {
    return "POST " + inPath +
           " HTTP/1.1\r\nHost: test\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(inBody.size()) + "\r\nConnection: close\r\n\r\n" + inBody;
}

class DevServerDefencesTest : public ::testing::Test {
protected:
    DevServerDefencesTest() {
        _database = std::filesystem::temp_directory_path() /
                    ("deepvein_defences_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(_database);
    }
    ~DevServerDefencesTest() override { std::filesystem::remove(_database); }

    std::unique_ptr<DevServerProcess> Start(const std::vector<std::string>& inArgs = {}) {
        auto server =
            std::make_unique<DevServerProcess>(DEEPVEIN_SERVER_EXE, _database.string(), false, inArgs);
        EXPECT_GT(server->Port(), 0) << "the development server did not start: " << server->FirstLine();
        return server;
    }

private:
    std::filesystem::path _database;
};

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
        first->Send("X-More: 1\r\n");
        second->Send("X-More: 1\r\n");
        // Both are read every round, so neither's answer waits behind the other's.
        const bool firstClosed = first->ReadSome(250);
        const bool secondClosed = second->ReadSome(0);
        closed = firstClosed && secondClosed;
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
