// A game server that misbehaves on the wire: every call still ends exactly once, nothing
// hangs, the start's login shows its (pi) alert and the player's save stays as it was.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/compress/Compress.h"
#include "engine/core/Scene.h"
#include "game/common/PlayerAlerts.h"
#include "tests/game/server/ServerTestFixture.h"

namespace deepvein::test {
namespace {

using Result = LoginHelper::EResult;

// What the faulty server does with each connection it accepts.
enum class EFault {
    Send,         // reads the request, sends the bytes, closes
    ResetAfter,   // reads the request, sends the bytes, then resets the connection
    NeverRead,    // accepts and never reads nor answers
    ReadAndHold,  // reads the request and never answers
};

// One loopback port that answers every connection with the same misbehaviour.
class FaultyServer {
public:
    FaultyServer(EFault inFault, std::string inBytes) : _fault(inFault), _bytes(std::move(inBytes)) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        Port = ntohs(addr.sin_port);
        ::listen(_listen, 16);
        _thread = std::thread([this] { Serve(); });
    }
    ~FaultyServer() {
        ::shutdown(_listen, SHUT_RDWR);
        ::close(_listen);
        _thread.join();
        for (int c : _held) ::close(c);
    }
    FaultyServer(const FaultyServer&) = delete;
    FaultyServer& operator=(const FaultyServer&) = delete;

    int Port = 0;

private:
    void Serve() {
        for (;;) {
            const int c = ::accept(_listen, nullptr, nullptr);
            if (c < 0) return;
            if (_fault == EFault::NeverRead) {
                _held.push_back(c);
                continue;
            }
            ReadHead(c);
            if (_fault == EFault::ReadAndHold) {
                _held.push_back(c);
                continue;
            }
            ::send(c, _bytes.data(), _bytes.size(), MSG_NOSIGNAL);
            if (_fault == EFault::ResetAfter) {
                const linger reset{1, 0};  // a close with linger 0 sends RST instead of FIN
                ::setsockopt(c, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
            } else {
                ::shutdown(c, SHUT_WR);
            }
            ::close(c);
        }
    }
    // Enough of the request to answer it: its head and a form body that fits one read.
    static void ReadHead(int inSocket) {
        std::string data;
        char buffer[4096];
        while (data.find("\r\n\r\n") == std::string::npos) {
            const auto got = ::recv(inSocket, buffer, sizeof(buffer), 0);
            if (got <= 0) return;
            data.append(buffer, static_cast<std::size_t>(got));
        }
    }

    EFault _fault;
    std::string _bytes;
    int _listen = -1;
    std::thread _thread;
    std::vector<int> _held;
};

std::string Head(const std::string& inStatus, const std::string& inHeaders, std::size_t inLength) {
    return "HTTP/1.1 " + inStatus + "\r\n" + inHeaders + "Content-Length: " + std::to_string(inLength) +
           "\r\nConnection: close\r\n\r\n";
}

std::string Garbage(std::size_t inBytes) {
    std::mt19937 random(77);
    std::string bytes(inBytes, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

struct FaultCase {
    const char* Name;
    EFault Fault;
    std::string Bytes;
};

std::vector<FaultCase> FaultCases() {
    const std::string user = R"({"success":true,"user":{"id":7,"email":"ann@example.test"}})";
    auto gzipped = dv::Compress::GzipCompress(dv::Bytes(user.begin(), user.end()));
    std::string damagedGzip(gzipped.begin(), gzipped.end());
    damagedGzip[damagedGzip.size() / 2] ^= 0x5A;
    damagedGzip.resize(damagedGzip.size() - 6);  // and its trailer cut
    const std::string json = "Content-Type: application/json\r\n";
    const std::string half = user.substr(0, user.size() / 2);
    return {
        {"time-out", EFault::ReadAndHold, ""},
        {"accepts and never reads", EFault::NeverRead, ""},
        {"reset mid-body", EFault::ResetAfter, Head("200 OK", json, user.size()) + half},
        {"closed mid-body", EFault::Send, Head("200 OK", json, user.size()) + half},
        {"reset before any answer", EFault::ResetAfter, ""},
        {"500", EFault::Send, Head("500 Internal Server Error", json, 2) + "{}"},
        {"500 as a page", EFault::Send,
         Head("500 Internal Server Error", "Content-Type: text/html\r\n", 13) + "<h1>oops</h1>"},
        {"body that is not JSON", EFault::Send, Head("200 OK", json, 9) + "not json!"},
        {"damaged gzip", EFault::Send,
         Head("200 OK", "Content-Type: custom/gzip\r\n", damagedGzip.size()) + damagedGzip},
        {"no content type", EFault::Send, Head("200 OK", "", user.size()) + user},
        {"a megabyte of garbage as the body", EFault::Send, Head("200 OK", json, 1 << 20) + Garbage(1 << 20)},
        {"a megabyte of garbage instead of HTTP", EFault::Send, Garbage(1 << 20)},
    };
}

// The login's fixture with a short time-out, so a silent server ends each case in half a second.
class ServerFaultsTest : public LoginTest {
protected:
    ServerFaultsTest() { Manager->SetTimeoutSeconds(0.5); }
};

TEST_F(ServerFaultsTest, EveryCallEndsOnceWithFalse) {
    for (const FaultCase& c : FaultCases()) {
        SCOPED_TRACE(c.Name);
        FaultyServer server(c.Fault, c.Bytes);
        UseServer(server.Port);
        // Two calls at once over the same fault, so one answer is never given to the other's callback.
        int calls = 0;
        int successes = 0;
        for (int i = 0; i < 2; ++i)
            GSApi::Instance()->UserMe([&](bool inSuccess) {
                ++calls;
                successes += inSuccess ? 1 : 0;
            });
        ASSERT_TRUE(RunUntilIdle(5)) << "the pipeline hung";
        Frames(3);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(Manager->ActiveCount(), 0u);
    }
}

TEST_F(ServerFaultsTest, TheLoginShowsThePiAlertAndKeepsTheSave) {
    const std::vector<char> savedFile = [&] {
        const auto bytes = Folder.Files->Read(Folder.Path, "dXNlcl9kYXRh.dat");
        return bytes ? std::vector<char>(bytes->begin(), bytes->end()) : std::vector<char>();
    }();
    ASSERT_FALSE(savedFile.empty());
    for (const FaultCase& c : FaultCases()) {
        SCOPED_TRACE(c.Name);
        Alerts.clear();
        FaultyServer server(c.Fault, c.Bytes);
        UseServer(server.Port);
        Login(5);
        LoginHelper* helper = LoginHelper::Instance();
        EXPECT_EQ(helper->LastResult(), Result::Unreachable);
        ASSERT_EQ(Alerts.size(), 1u);
        EXPECT_NE(Alerts[0].find("(pi)"), std::string::npos) << Alerts[0];
        EXPECT_EQ(LobbyBuilds, 0);
        EXPECT_TRUE(helper->IsAccessToken()) << "a faulty server does not say the account is gone";
        const auto nowFile = Folder.Files->Read(Folder.Path, "dXNlcl9kYXRh.dat");
        ASSERT_TRUE(nowFile);
        EXPECT_EQ(std::vector<char>(nowFile->begin(), nowFile->end()), savedFile) << "the save was rewritten";
        Data->Clear();
        EXPECT_EQ(Data->GetUserData().AccessToken, "tok-saved");
        EXPECT_EQ(Data->GetUserData().Gold, BigNumber(4321));
    }
}

}  // namespace
}  // namespace deepvein::test
