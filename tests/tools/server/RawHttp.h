#pragma once
// Speaking HTTP to the development server over raw loopback sockets, byte by byte as a client
// chooses: for tests that send what no well-behaved client would.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/server/DevServerProcess.h"
#include "tools/server/WireAnswer.h"

namespace deepvein {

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
    /// Whether the server has closed the connection (as far as has been read).
    bool Closed() const { return _closed; }
    /// Ends the connection at once, as a client that vanishes does.
    void Vanish() {
        if (_socket >= 0) ::close(_socket);
        _socket = -1;
    }

private:
    int _socket = -1;
    bool _closed = false;
    std::string _received;
};

// The status of a raw answer, 0 when there is none.
inline int StatusOf(const std::string& inAnswer) {
    if (inAnswer.rfind("HTTP/1.1 ", 0) != 0) return 0;
    return std::atoi(inAnswer.c_str() + 9);
}

inline nlohmann::json BodyOf(const std::string& inAnswer) {
    const auto start = inAnswer.find("\r\n\r\n");
    if (start == std::string::npos) return {};
    return nlohmann::json::parse(inAnswer.substr(start + 4), nullptr, false);
}

inline std::string ErrorCodeOf(const std::string& inAnswer) {
    const auto body = BodyOf(inAnswer);
    return body.contains("detail") ? body["detail"].value("code", "") : "";
}

// One request on its own connection, answered within the generous inSeconds or not at all.
inline std::string Exchange(int inPort, const std::string& inRequest, const char* inFrom = "127.0.0.1",
                            double inSeconds = 5) {
    RawClient client(inPort, inFrom);
    if (!client.Connected() || !client.Send(inRequest)) return {};
    return client.ReadAll(inSeconds);
}

inline std::string Get(const std::string& inPath, const std::string& inHeaders = "") {
    return "GET " + inPath + " HTTP/1.1\r\nHost: test\r\n" + inHeaders + "Connection: close\r\n\r\n";
}

inline std::string PostForm(const std::string& inPath, const std::string& inBody) {
    return "POST " + inPath +
           " HTTP/1.1\r\nHost: test\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(inBody.size()) + "\r\nConnection: close\r\n\r\n" + inBody;
}

// A test with a database file of its own, removed after it, and servers started on it.
class DevServerRawTest : public ::testing::Test {
protected:
    DevServerRawTest() {
        _database = std::filesystem::temp_directory_path() /
                    ("deepvein_raw_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        RemoveDatabase();
    }
    ~DevServerRawTest() override { RemoveDatabase(); }

    std::unique_ptr<DevServerProcess> Start(const std::vector<std::string>& inArgs = {}) {
        auto server =
            std::make_unique<DevServerProcess>(DEEPVEIN_SERVER_EXE, _database.string(), false, inArgs);
        EXPECT_GT(server->Port(), 0) << "the development server did not start: " << server->FirstLine();
        return server;
    }
    const std::filesystem::path& Database() const { return _database; }

private:
    // With the write-ahead log beside it, should a server have been killed.
    void RemoveDatabase() const {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(_database.string() + suffix);
    }

    std::filesystem::path _database;
};

}  // namespace deepvein
