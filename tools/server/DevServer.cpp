#include "tools/server/DevServer.h"

#include <httplib.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/compress/Compress.h"
#include "engine/crypto/Crypto.h"
#include "tools/server/RequestFramer.h"

namespace deepvein::tools {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t SALT_BYTES = 16;
constexpr std::size_t HASH_BYTES = 32;
constexpr std::size_t TOKEN_BYTES = 32;
constexpr std::int64_t TOKEN_LIFETIME_SECONDS = 30LL * 24 * 3600;
constexpr std::size_t MAX_NAME_LENGTH = 254;
constexpr std::size_t MIN_PASSWORD_LENGTH = 8;
constexpr std::size_t MAX_PASSWORD_LENGTH = 1024;
constexpr int LIST_LIMIT = 100;
constexpr std::size_t MAX_BODY_BYTES = std::size_t{64} * 1024;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// An answer the handlers give up with: a status, a code the client knows and a message.
struct ApiError {
    int Status;
    std::string Code;
    std::string Message;
};

int HexValue(char inC) {
    if (inC >= '0' && inC <= '9') return inC - '0';
    if (inC >= 'a' && inC <= 'f') return inC - 'a' + 10;
    if (inC >= 'A' && inC <= 'F') return inC - 'A' + 10;
    return -1;
}

std::string FormDecode(std::string_view inText) {
    std::string out;
    for (std::size_t i = 0; i < inText.size(); ++i) {
        const char c = inText[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < inText.size() && HexValue(inText[i + 1]) >= 0 &&
                   HexValue(inText[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(inText[i + 1]) * 16 + HexValue(inText[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Bytes of the well-formed UTF-8 character at inAt (no overlong forms, surrogates or
// code points past U+10FFFF), or 0 when none starts there.
std::size_t Utf8Length(std::string_view inText, std::size_t inAt) {
    const auto byte = [&](std::size_t inI) { return static_cast<unsigned char>(inText[inI]); };
    const unsigned char lead = byte(inAt);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (inAt + length > inText.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(inAt + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(inAt + k) & 0x3F);
    }
    static constexpr std::uint32_t MIN_CODE[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < MIN_CODE[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool IsValidUtf8(std::string_view inText) {
    for (std::size_t i = 0; i < inText.size();) {
        const std::size_t length = Utf8Length(inText, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Text as it may go into a log line: control characters (C0, DEL and C1), the backslash and
// bytes that are not UTF-8 are written as \xHH, so a request cannot forge or break a line.
std::string LogText(std::string_view inText) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(inText.size());
    const auto escape = [&](unsigned char inByte) {
        out += "\\x";
        out += HEX[inByte >> 4];
        out += HEX[inByte & 0xF];
    };
    for (std::size_t i = 0; i < inText.size();) {
        const auto lead = static_cast<unsigned char>(inText[i]);
        const std::size_t length = Utf8Length(inText, i);
        // U+0080 to U+009F are the two bytes C2 80 to C2 9F.
        const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(inText[i + 1]) < 0xA0;
        if (length == 0 || lead < 0x20 || lead == 0x7F || lead == '\\' || c1) {
            for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k)
                escape(static_cast<unsigned char>(inText[i + k]));
            i += std::max<std::size_t>(length, 1);
        } else {
            out.append(inText.substr(i, length));
            i += length;
        }
    }
    return out;
}

// The first value of each field of a URL-encoded form body.
std::optional<std::string> FormField(const std::string& inBody, std::string_view inName) {
    std::size_t start = 0;
    while (start <= inBody.size()) {
        std::size_t end = inBody.find('&', start);
        if (end == std::string::npos) end = inBody.size();
        const std::string_view pair(inBody.data() + start, end - start);
        const auto eq = pair.find('=');
        if (FormDecode(pair.substr(0, eq)) == inName)
            return eq == std::string_view::npos ? std::string() : FormDecode(pair.substr(eq + 1));
        start = end + 1;
    }
    return std::nullopt;
}

// Credentials travel in the form body only; a password in the address is refused.
std::string RequireField(const httplib::Request& inReq, std::string_view inName) {
    const auto query = inReq.target.find('?');
    if (query != std::string::npos && FormField(inReq.target.substr(query + 1), "password"))
        throw ApiError{400, "INVALID_PARAMETER",
                       "the password must be sent in the form body, not the address"};
    if (inReq.get_header_value("Content-Type").find("application/x-www-form-urlencoded") != 0)
        throw ApiError{400, "INVALID_PARAMETER", "expected a URL-encoded form body"};
    auto value = FormField(inReq.body, inName);
    if (!value || value->empty()) throw ApiError{400, "INVALID_PARAMETER", "missing " + std::string(inName)};
    // Stored text is answered as JSON later, which must be UTF-8: refused here, before it is kept.
    if (!IsValidUtf8(*value))
        throw ApiError{400, "INVALID_PARAMETER", std::string(inName) + " is not UTF-8 text"};
    return *value;
}

void CheckCredentials(const std::string& inName, const std::string& inPassword) {
    if (inName.size() > MAX_NAME_LENGTH)
        throw ApiError{400, "INVALID_PARAMETER", "the user name is too long"};
    if (inPassword.size() < MIN_PASSWORD_LENGTH || inPassword.size() > MAX_PASSWORD_LENGTH)
        throw ApiError{400, "INVALID_PARAMETER", "the password must have 8 to 1024 characters"};
}

dv::Bytes HashPassword(const std::string& inPassword, std::span<const std::uint8_t> inSalt,
                       int inIterations) {
    return dv::Crypto::Pbkdf2Sha256(dv::Crypto::AsBytes(inPassword), inSalt, inIterations, HASH_BYTES);
}

dv::Bytes TokenHash(const std::string& inToken) {
    return dv::Crypto::Sha256(dv::Crypto::AsBytes(inToken));
}

// One prepared statement, finalized on every path; values are always bound, never spliced.
class Statement {
public:
    Statement(sqlite3* inDb, const char* inSql) : _db(inDb) {
        if (sqlite3_prepare_v2(inDb, inSql, -1, &_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(inDb));
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int inIndex, const std::string& inText) {
        Check(sqlite3_bind_text(_stmt, inIndex, inText.data(), static_cast<int>(inText.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int inIndex, const dv::Bytes& inBlob) {
        Check(sqlite3_bind_blob(_stmt, inIndex, inBlob.data(), static_cast<int>(inBlob.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int inIndex, std::int64_t inValue) {
        Check(sqlite3_bind_int64(_stmt, inIndex, inValue));
        return *this;
    }
    /// Steps once: true while a row is there.
    bool Step() {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        _lastError = rc;
        throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(_db));
    }
    int LastError() const { return _lastError; }
    std::int64_t Int(int inColumn) const { return sqlite3_column_int64(_stmt, inColumn); }
    std::string Text(int inColumn) const {
        const auto* text = sqlite3_column_text(_stmt, inColumn);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(_stmt, inColumn))
                    : "";
    }
    dv::Bytes Blob(int inColumn) const {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(_stmt, inColumn));
        return data ? dv::Bytes(data, data + sqlite3_column_bytes(_stmt, inColumn)) : dv::Bytes{};
    }

private:
    void Check(int inRc) {
        if (inRc != SQLITE_OK) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(_db));
    }
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    int _lastError = 0;
};

// Every answer is an object with "success" and the server's clock.
void Reply(httplib::Response& outRes, bool inGzip, int inStatus, const Json& inBody) {
    Json body = Json::object();
    body["success"] = inStatus < 400;
    body["X-Server-Tm"] = Now();
    for (const auto& [key, value] : inBody.items()) body[key] = value;
    outRes.status = inStatus;
    // Text kept from before input was checked may not be UTF-8; it must not make every answer fail.
    const std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (inGzip) {
        const auto packed = dv::Compress::GzipCompress(dv::Crypto::AsBytes(text));
        outRes.set_content(std::string(packed.begin(), packed.end()), "custom/gzip");
    } else {
        outRes.set_content(text, "application/json");
    }
}

void Fail(httplib::Response& outRes, bool inGzip, const ApiError& inError) {
    if (inError.Status == 401) outRes.set_header("WWW-Authenticate", "Bearer");
    Reply(outRes, inGzip, inError.Status,
          Json{{"detail", {{"code", inError.Code}, {"message", inError.Message}}}});
}

const char* ReasonPhrase(int inStatus) {
    switch (inStatus) {
        case 400:
            return "Bad Request";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 414:
            return "URI Too Long";
        case 417:
            return "Expectation Failed";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Error";
    }
}

// A whole error answer as it goes on the wire, for requests refused before the library reads them.
std::string RawAnswer(bool inGzip, const ApiError& inError) {
    httplib::Response res;
    Fail(res, inGzip, inError);
    std::string raw = "HTTP/1.1 ";
    raw.append(std::to_string(inError.Status))
        .append(" ")
        .append(ReasonPhrase(inError.Status))
        .append("\r\n");
    for (const auto& [name, value] : res.headers) raw.append(name).append(": ").append(value).append("\r\n");
    if (inError.Status == 405) raw += "Allow: GET, HEAD, POST\r\n";
    raw += "Content-Length: " + std::to_string(res.body.size()) + "\r\nConnection: close\r\n\r\n";
    return raw + res.body;
}

const ApiError REQUEST_TIMEOUT{408, "REQUEST_TIMEOUT", "the request took too long to arrive"};
const ApiError TOO_MANY_CONNECTIONS{503, "TOO_MANY_CONNECTIONS", "this address holds too many connections"};

// Set when the library answered a request with a refusal of its own: what it read of the request
// is in doubt, so the connection closes after that answer.
thread_local bool tLibraryRefused = false;

// Writes all of inData or gives up after inWait; for answers sent outside httplib.
bool SendAll(int inSocket, std::string_view inData, std::chrono::milliseconds inWait) {
    while (!inData.empty()) {
        pollfd p{inSocket, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(inWait.count())) <= 0) return false;
        const ssize_t n = ::send(inSocket, inData.data(), inData.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        inData.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string AddressText(const sockaddr_storage& inAddress, int* outPort) {
    char text[INET6_ADDRSTRLEN] = {};
    int port = 0;
    if (inAddress.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(inAddress);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
        port = ntohs(v4.sin_port);
    } else if (inAddress.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(inAddress);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
        port = ntohs(v6.sin6_port);
    }
    if (outPort) *outPort = port;
    return text;
}

std::string PeerAddress(int inSocket, int* outPort = nullptr) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getpeername(inSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
    return AddressText(address, outPort);
}

// One connection's socket. Requests are read and framed here, each within the request time (the
// clock starts when its first byte has come), so a client that trickles a header line a second
// cannot hold a worker for long; the library then reads the one framed request and nothing more.
class GuardedStream final : public httplib::Stream {
public:
    enum class ERead { Framed, Refused, TimedOut, Closed };

    GuardedStream(int inSocket, const std::atomic<socket_t>& inListener,
                  std::chrono::milliseconds inRequestTime, std::chrono::milliseconds inWriteTime)
        : _socket(inSocket), _listener(inListener), _requestTime(inRequestTime), _writeTime(inWriteTime) {}

    bool is_readable() const override { return _served < _request.size(); }
    bool is_writable() const override {
        pollfd p{_socket, POLLOUT, 0};
        return ::poll(&p, 1, static_cast<int>(_writeTime.count())) > 0;
    }
    // The end of the framed request reads as the end of the stream.
    ssize_t read(char* outData, size_t inSize) override {
        const std::size_t n = std::min(inSize, _request.size() - _served);
        std::memcpy(outData, _request.data() + _served, n);
        _served += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* inData, size_t inSize) override {
        if (!is_writable()) return -1;
        ssize_t n = 0;
        do {
            n = ::send(_socket, inData, inSize, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }
    void get_remote_ip_and_port(std::string& outIp, int& outPort) const override {
        outIp = PeerAddress(_socket, &outPort);
    }
    void get_local_ip_and_port(std::string& outIp, int& outPort) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        outIp.clear();
        outPort = 0;
        if (::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            outIp = AddressText(address, &outPort);
    }
    socket_t socket() const override { return _socket; }

    /// Bytes already read from the socket that belong to a request not yet framed.
    bool HasBuffered() const { return !_input.empty(); }
    /// Reads until ioFramer has one whole request (then served to the library) or refuses it.
    ERead ReadRequest(RequestFramer& ioFramer) {
        const auto deadline = std::chrono::steady_clock::now() + _requestTime;
        for (;;) {
            const auto state = ioFramer.Frame(_input);
            if (state == RequestFramer::EState::Complete) {
                _request = ioFramer.Request();
                _served = 0;
                _input.erase(0, ioFramer.Consumed());
                return ERead::Framed;
            }
            if (state == RequestFramer::EState::Refused) return ERead::Refused;
            if (ioFramer.ContinueDue()) {
                if (!SendAll(_socket, "HTTP/1.1 100 Continue\r\n\r\n", _writeTime)) return ERead::Closed;
                ioFramer.ContinueSent();
            }
            const ERead wait = WaitReadable(deadline);
            if (wait != ERead::Framed) return wait;
            char buffer[16384];
            ssize_t n = 0;
            do {
                n = ::recv(_socket, buffer, sizeof(buffer), 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return ERead::Closed;
            _input.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    // Waits in short steps, so a server that is stopping is noticed at once; Framed means readable.
    ERead WaitReadable(std::chrono::steady_clock::time_point inDeadline) const {
        for (;;) {
            if (_listener == INVALID_SOCKET) return ERead::Closed;
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(inDeadline - std::chrono::steady_clock::now())
                    .count();
            if (left <= 0) return ERead::TimedOut;
            pollfd p{_socket, POLLIN, 0};
            const int rc = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 100)));
            if (rc > 0) return ERead::Framed;
            if (rc < 0 && errno != EINTR) return ERead::Closed;
        }
    }

    int _socket;
    const std::atomic<socket_t>& _listener;
    std::chrono::milliseconds _requestTime;
    std::chrono::milliseconds _writeTime;
    std::string _input;
    std::string _request;
    std::size_t _served = 0;
};

// The HTTP server with its connections bounded: each address holds a few at most, and a
// request that takes too long to arrive is answered 408 and its connection closed.
class GuardedHttpServer final : public httplib::Server {
public:
    explicit GuardedHttpServer(const DevServerOptions& inOptions)
        : _requestTime(std::chrono::milliseconds(static_cast<long long>(inOptions.RequestSeconds * 1000))),
          _limits{.MaxBodyBytes = MAX_BODY_BYTES},
          _perAddress(inOptions.MaxConnectionsPerAddress),
          _gzip(inOptions.Gzip) {
        const auto workers = static_cast<std::size_t>(std::max(1, inOptions.Workers));
        new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    }

    /// Lets a burst of clients wait in the kernel while the acceptor catches up: the library
    /// listens with room for 5, and a sixth connecting at once waits a second for its retry.
    bool WidenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }

private:
    bool process_and_close_socket(socket_t inSocket) override {
        const std::string address = PeerAddress(inSocket);
        if (!Admit(address)) {
            Refuse(inSocket, address, TOO_MANY_CONNECTIONS);
            Close(inSocket);
            return false;
        }
        GuardedStream stream(inSocket, svr_sock_, _requestTime, WriteTime());
        bool ok = true;
        for (std::size_t count = keep_alive_max_count_; count > 0 && WaitForRequest(stream); --count) {
            RequestFramer framer(_limits);
            const auto read = stream.ReadRequest(framer);
            if (read == GuardedStream::ERead::Closed) break;
            if (read != GuardedStream::ERead::Framed) {
                const FramingRefusal& refusal = framer.Refusal();
                Refuse(inSocket, address,
                       read == GuardedStream::ERead::TimedOut
                           ? REQUEST_TIMEOUT
                           : ApiError{refusal.Status, refusal.Code, refusal.Message});
                break;
            }
            tLibraryRefused = false;
            bool closed = false;
            ok = process_request(stream, count == 1, closed, nullptr);
            if (!ok || closed || tLibraryRefused) break;
        }
        tLibraryRefused = false;
        Close(inSocket);
        Leave(address);
        return ok;
    }

    // One answer to a request that is not read further; its connection closes after it.
    void Refuse(socket_t inSocket, const std::string& inAddress, const ApiError& inError) const {
        std::cout << "refused " << LogText(inAddress) << ": " << inError.Status << " "
                  << LogText(inError.Message) << std::endl;
        SendAll(inSocket, RawAnswer(_gzip, inError), WriteTime());
    }

    bool Admit(const std::string& inAddress) {
        std::lock_guard lock(_mutex);
        int& held = _held[inAddress];
        if (held >= _perAddress) return false;
        ++held;
        return true;
    }
    void Leave(const std::string& inAddress) {
        std::lock_guard lock(_mutex);
        if (--_held[inAddress] <= 0) _held.erase(inAddress);
    }
    // The next request of a kept-alive connection, awaited for the keep-alive time.
    bool WaitForRequest(const GuardedStream& inStream) const {
        if (inStream.HasBuffered()) return true;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
        while (svr_sock_ != INVALID_SOCKET && std::chrono::steady_clock::now() < until) {
            pollfd p{inStream.socket(), POLLIN, 0};
            const int rc = ::poll(&p, 1, 100);
            if (rc > 0) return true;
            if (rc < 0 && errno != EINTR) return false;
        }
        return false;
    }
    std::chrono::milliseconds WriteTime() const {
        return std::chrono::milliseconds(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000);
    }
    static void Close(socket_t inSocket) {
        // Our answer is sent before the read side goes: unread bytes must not reset it away.
        ::shutdown(inSocket, SHUT_WR);
        char drain[1024];
        pollfd p{inSocket, POLLIN, 0};
        for (int i = 0; i < 4 && ::poll(&p, 1, 50) > 0 && ::recv(inSocket, drain, sizeof(drain), 0) > 0;
             ++i) {
        }
        ::close(inSocket);
    }

    std::chrono::milliseconds _requestTime;
    FramingLimits _limits;
    int _perAddress;
    bool _gzip;
    std::mutex _mutex;
    std::unordered_map<std::string, int> _held;
};

}  // namespace

struct DevServer::Account {
    std::int64_t Id = 0;
    std::string Email;
    std::int64_t CreatedAt = 0;
};

DevServer::DevServer(DevServerOptions inOptions)
    : _options(std::move(inOptions)), _http(std::make_unique<GuardedHttpServer>(_options)) {}

DevServer::~DevServer() {
    Stop();
    if (_db) sqlite3_close(_db);
}

void DevServer::Exec(const char* inSql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, inSql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("database: " + message);
    }
}

bool DevServer::Open(std::string& outError) {
    try {
        if (sqlite3_open_v2(_options.DatabasePath.c_str(), &_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + _options.DatabasePath + ": " +
                                     (_db ? sqlite3_errmsg(_db) : "out of memory"));
        sqlite3_busy_timeout(_db, 5000);
        // Every write is its own transaction under one lock: with a rollback journal each waited
        // for its own sync to disk, and a burst of registrations queued every worker behind them.
        // A write-ahead log synced at checkpoints keeps the file whole through a crash of the server.
        Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
        Exec(
            "PRAGMA foreign_keys = ON;"
            "CREATE TABLE IF NOT EXISTS users ("
            "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
            "  email TEXT NOT NULL UNIQUE,"
            "  password_salt BLOB NOT NULL,"
            "  password_hash BLOB NOT NULL,"
            "  password_iterations INTEGER NOT NULL,"
            "  created_at INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS tokens ("
            "  token_hash BLOB PRIMARY KEY,"
            "  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
            "  created_at INTEGER NOT NULL,"
            "  expires_at INTEGER NOT NULL);");
    } catch (const std::exception& e) {
        outError = e.what();
        return false;
    }
    Routes();
    _http->set_payload_max_length(MAX_BODY_BYTES);
    // Idle kept-alive connections are dropped after a second, so stopping never waits long.
    _http->set_keep_alive_timeout(1);
    // Headers and body go out as separate writes; without this each answer waits for a delayed ACK.
    _http->set_tcp_nodelay(true);
    // Address reuse only (a restart need not wait out old connections); never port reuse,
    // which would let a second server share this port and split the traffic between databases.
    _http->set_socket_options([](socket_t inSocket) {
        const int yes = 1;
        ::setsockopt(inSocket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    errno = 0;
    if (_options.Port == 0) {
        _port = _http->bind_to_any_port(_options.Host);
    } else {
        _port = _http->bind_to_port(_options.Host, _options.Port) ? _options.Port : -1;
    }
    if (_port > 0 && !static_cast<GuardedHttpServer&>(*_http).WidenBacklog())
        std::cerr << "deepvein-server: cannot widen the listen backlog: " << std::strerror(errno) << '\n';
    if (_port <= 0) {
        const int error = errno;
        outError = "cannot listen on " + _options.Host + ":" + std::to_string(_options.Port);
        if (error == EADDRINUSE)
            outError += ": the port is in use (is another server running on it?)";
        else if (error != 0)
            outError += std::string(": ") + std::strerror(error);
        return false;
    }
    return true;
}

void DevServer::Run() {
    _http->listen_after_bind();
}

void DevServer::Stop() {
    if (_http) _http->stop();
}

void DevServer::Routes() {
    Serve(false, "/game/test", &DevServer::GameTest);
    Serve(true, "/user/register", &DevServer::UserRegister);
    Serve(true, "/user/token", &DevServer::UserToken);
    Serve(false, "/user/me", &DevServer::UserMe);
    Serve(false, "/user/list", &DevServer::UserList);
    ErrorsAndLog();
}

void DevServer::Serve(bool inPost, const char* inPath, Handler inHandler) {
    // The handler's ApiError, or any other failure, becomes an error answer.
    auto guarded = [this, inHandler](const httplib::Request& inReq, httplib::Response& outRes) {
        try {
            (this->*inHandler)(inReq, outRes);
        } catch (const ApiError& e) {
            Fail(outRes, _options.Gzip, e);
        } catch (const std::exception& e) {
            std::cerr << "deepvein-server: " << LogText(inReq.method) << " " << LogText(inReq.path) << ": "
                      << LogText(e.what()) << '\n';
            Fail(outRes, _options.Gzip, ApiError{500, "INTERNAL_SERVER_ERROR", "the server failed"});
        }
    };
    if (inPost)
        _http->Post(inPath, guarded);
    else
        _http->Get(inPath, guarded);
}

void DevServer::ErrorsAndLog() {
    const bool gzip = _options.Gzip;
    // Unknown paths and the library's own refusals answer in the same shape as every other error.
    _http->set_error_handler([gzip](const httplib::Request&, httplib::Response& outRes) {
        if (!outRes.body.empty()) return;
        if (outRes.status == 404) {
            Fail(outRes, gzip, ApiError{404, "NOT_FOUND", "no such method"});
            return;
        }
        tLibraryRefused = true;
        outRes.set_header("Connection", "close");
        Fail(outRes, gzip, ApiError{outRes.status, "ERROR", "the request was refused"});
    });
    _http->set_logger([](const httplib::Request& inReq, const httplib::Response& inRes) {
        // The path only: no query, no headers, no body (tokens and passwords stay out of the log).
        // Decoded paths may hold line breaks and other control characters: escaped, never raw.
        std::cout << LogText(inReq.method) << " " << LogText(inReq.path) << " " << inRes.status << std::endl;
    });
}

void DevServer::GameTest(const httplib::Request&, httplib::Response& outRes) {
    Reply(outRes, _options.Gzip, 200, Json{{"message", "ok"}});
}

void DevServer::UserRegister(const httplib::Request& inReq, httplib::Response& outRes) {
    const std::string email = RequireField(inReq, "email");
    const std::string password = RequireField(inReq, "password");
    CheckCredentials(email, password);
    const dv::Bytes salt = dv::Crypto::RandomBytes(SALT_BYTES);
    const dv::Bytes hash = HashPassword(password, salt, _options.PasswordIterations);
    Account account{0, email, Now()};
    {
        std::lock_guard lock(_dbMutex);
        Statement exists(_db, "SELECT 1 FROM users WHERE email = ?1");
        exists.Bind(1, email);
        if (exists.Step()) throw ApiError{409, "USER_ALREADY_EXISTS", "an account with this email exists"};
        Statement insert(_db,
                         "INSERT INTO users (email, password_salt, password_hash, "
                         "password_iterations, created_at) VALUES (?1, ?2, ?3, ?4, ?5)");
        insert.Bind(1, email).Bind(2, salt).Bind(3, hash).Bind(4, std::int64_t{_options.PasswordIterations});
        insert.Bind(5, account.CreatedAt);
        insert.Step();
        account.Id = sqlite3_last_insert_rowid(_db);
    }
    Reply(outRes, _options.Gzip, 201, Json{{"user", AccountJson(account)}});
}

void DevServer::UserToken(const httplib::Request& inReq, httplib::Response& outRes) {
    const std::string username = RequireField(inReq, "username");
    const std::string password = RequireField(inReq, "password");
    const std::int64_t userId = SignIn(username, password);
    const std::string token = dv::Crypto::ToHex(dv::Crypto::RandomBytes(TOKEN_BYTES));
    {
        std::lock_guard lock(_dbMutex);
        Statement purge(_db, "DELETE FROM tokens WHERE expires_at <= ?1");
        purge.Bind(1, Now());
        purge.Step();
        Statement insert(_db,
                         "INSERT INTO tokens (token_hash, user_id, created_at, expires_at) "
                         "VALUES (?1, ?2, ?3, ?4)");
        insert.Bind(1, TokenHash(token)).Bind(2, userId).Bind(3, Now());
        insert.Bind(4, Now() + TOKEN_LIFETIME_SECONDS);
        insert.Step();
    }
    Reply(outRes, _options.Gzip, 200,
          Json{{"access_token", token}, {"token_type", "bearer"}, {"expires_in", TOKEN_LIFETIME_SECONDS}});
}

void DevServer::UserMe(const httplib::Request& inReq, httplib::Response& outRes) {
    Reply(outRes, _options.Gzip, 200, Json{{"user", AccountJson(Authenticate(inReq))}});
}

void DevServer::UserList(const httplib::Request& inReq, httplib::Response& outRes) {
    Authenticate(inReq);
    Json users = Json::array();
    {
        std::lock_guard lock(_dbMutex);
        Statement q(_db, "SELECT id, email FROM users ORDER BY id LIMIT ?1");
        q.Bind(1, std::int64_t{LIST_LIMIT});
        while (q.Step()) users.push_back(Json{{"id", q.Int(0)}, {"email", q.Text(1)}});
    }
    Reply(outRes, _options.Gzip, 200, Json{{"users", users}});
}

std::int64_t DevServer::SignIn(const std::string& inName, const std::string& inPassword) {
    std::optional<std::int64_t> userId;
    dv::Bytes salt, stored;
    std::int64_t iterations = _options.PasswordIterations;
    {
        std::lock_guard lock(_dbMutex);
        Statement q(
            _db, "SELECT id, password_salt, password_hash, password_iterations FROM users WHERE email = ?1");
        q.Bind(1, inName);
        if (q.Step()) {
            userId = q.Int(0);
            salt = q.Blob(1);
            stored = q.Blob(2);
            iterations = q.Int(3);
        }
    }
    // An unknown name costs the same hashing as a wrong password.
    if (!userId) {
        salt = dv::Bytes(SALT_BYTES, 0);
        stored = dv::Bytes(HASH_BYTES, 0);
    }
    const dv::Bytes computed = HashPassword(inPassword, salt, static_cast<int>(iterations));
    if (!dv::Crypto::ConstantTimeEquals(computed, stored) || !userId)
        throw ApiError{401, "INVALID_CREDENTIALS", "wrong user name or password"};
    return *userId;
}

DevServer::Account DevServer::Authenticate(const httplib::Request& inReq) {
    const std::string header = inReq.get_header_value("Authorization");
    if (header.rfind("Bearer ", 0) != 0 || header.size() <= 7)
        throw ApiError{401, "UNAUTHORIZED", "a bearer token is required"};
    const dv::Bytes hash = TokenHash(header.substr(7));
    std::lock_guard lock(_dbMutex);
    Statement q(_db,
                "SELECT u.id, u.email, u.created_at FROM tokens t JOIN users u ON u.id = t.user_id "
                "WHERE t.token_hash = ?1 AND t.expires_at > ?2");
    q.Bind(1, hash).Bind(2, Now());
    if (!q.Step()) throw ApiError{401, "UNAUTHORIZED", "the token is unknown or expired"};
    return Account{q.Int(0), q.Text(1), q.Int(2)};
}

Json DevServer::AccountJson(const Account& inAccount) {
    return Json{{"id", inAccount.Id}, {"email", inAccount.Email}, {"created_at", inAccount.CreatedAt}};
}

}  // namespace deepvein::tools
