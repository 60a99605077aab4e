#pragma once
// Servers on 127.0.0.1 for the web-request tests: a cpp-httplib server on a free
// port, and a raw socket server that records the exact bytes of each request and
// answers with fixed bytes, or never answers at all.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/native/CurlWebRequestService.h"

namespace dv::test {

/// A cpp-httplib server listening on a free loopback port for the test's lifetime.
class LocalHttpServer {
public:
    // One request per connection, so stopping never waits out a kept-alive connection.
    LocalHttpServer() { Server.set_keep_alive_max_count(1); }
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server Server;

    /// Binds and starts serving; routes are set on Server before.
    void Start() {
        _port = Server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { Server.listen_after_bind(); });
        // The socket listens from the bind on; connections made before the loop runs wait in its backlog.
    }
    void Stop() {
        Server.stop();
        if (_thread.joinable()) _thread.join();
    }
    int Port() const { return _port; }
    std::string Url(const std::string& inPath = "") const {
        return "http://127.0.0.1:" + std::to_string(_port) + inPath;
    }

private:
    int _port = 0;
    std::thread _thread;
};

/// Answers every connection with the same raw bytes (or never, when silent) and keeps
/// what each request sent, byte for byte.
class RawHttpServer {
public:
    explicit RawHttpServer(std::string inResponse, bool inSilent = false)
        : _response(std::move(inResponse)), _silent(inSilent) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        ::listen(_listen, 16);
        _thread = std::thread([this] { Serve(); });
    }
    ~RawHttpServer() {
        _stopping = true;
        ::shutdown(_listen, SHUT_RDWR);
        ::close(_listen);
        if (_thread.joinable()) _thread.join();
        for (int c : _open) ::close(c);
    }
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    std::string Url(const std::string& inPath = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + inPath;
    }
    /// The raw requests received so far.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    void Serve() {
        while (!_stopping) {
            const int c = ::accept(_listen, nullptr, nullptr);
            if (c < 0) return;
            std::string request = ReadRequest(c);
            {
                std::lock_guard lock(_mutex);
                _requests.push_back(request);
            }
            if (_silent) {
                _open.push_back(c);  // held open without a word until the server ends
                continue;
            }
            ::send(c, _response.data(), _response.size(), MSG_NOSIGNAL);
            ::shutdown(c, SHUT_WR);
            ::close(c);
        }
    }
    static std::string ReadRequest(int inSocket) {
        std::string data;
        char buffer[4096];
        for (;;) {
            const auto headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::size_t length = 0;
                const auto at = data.find("Content-Length: ");
                if (at != std::string::npos && at < headerEnd) length = std::stoul(data.substr(at + 16));
                if (data.size() >= headerEnd + 4 + length) return data;
            }
            const auto n = ::recv(inSocket, buffer, sizeof(buffer), 0);
            if (n <= 0) return data;
            data.append(buffer, static_cast<std::size_t>(n));
        }
    }

    std::string _response;
    bool _silent;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
    std::vector<int> _open;
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
};

/// Runs frames until the predicate holds or the wall-clock limit passes; gives the predicate.
template <class F>
bool RunFramesUntil(Engine& inEngine, CurlWebRequestService& inService, F&& inDone,
                    double inLimitSeconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(inLimitSeconds);
    while (!inDone()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        inService.WaitForActivity(5);
        inEngine.Frame();
    }
    return true;
}

}  // namespace dv::test
