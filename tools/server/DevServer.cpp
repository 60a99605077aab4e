#include "tools/server/DevServer.h"

#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/compress/Compress.h"
#include "engine/crypto/Crypto.h"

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

}  // namespace

struct DevServer::Account {
    std::int64_t Id = 0;
    std::string Email;
    std::int64_t CreatedAt = 0;
};

DevServer::DevServer(DevServerOptions inOptions)
    : _options(std::move(inOptions)), _http(std::make_unique<httplib::Server>()) {}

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
    _http->set_payload_max_length(64 * 1024);
    // Idle kept-alive connections are dropped after a second, so stopping never waits long.
    _http->set_keep_alive_timeout(1);
    // Headers and body go out as separate writes; without this each answer waits for a delayed ACK.
    _http->set_tcp_nodelay(true);
    if (_options.Port == 0) {
        _port = _http->bind_to_any_port(_options.Host);
    } else {
        _port = _http->bind_to_port(_options.Host, _options.Port) ? _options.Port : -1;
    }
    if (_port <= 0) {
        outError = "cannot listen on " + _options.Host + ":" + std::to_string(_options.Port);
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
    const bool gzip = _options.Gzip;
    // Every answer is an object with "success" and the server's clock.
    auto reply = [gzip](httplib::Response& outRes, int inStatus, Json inBody) {
        Json body = Json::object();
        body["success"] = inStatus < 400;
        body["X-Server-Tm"] = Now();
        for (auto& [key, value] : inBody.items()) body[key] = value;
        outRes.status = inStatus;
        const std::string text = body.dump();
        if (gzip) {
            const auto packed = dv::Compress::GzipCompress(dv::Crypto::AsBytes(text));
            outRes.set_content(std::string(packed.begin(), packed.end()), "custom/gzip");
        } else {
            outRes.set_content(text, "application/json");
        }
    };
    auto fail = [reply](httplib::Response& outRes, const ApiError& inError) {
        if (inError.Status == 401) outRes.set_header("WWW-Authenticate", "Bearer");
        reply(outRes, inError.Status,
              Json{{"detail", {{"code", inError.Code}, {"message", inError.Message}}}});
    };
    // Runs a handler, turning its ApiError or any other failure into an error answer.
    auto guarded = [fail](auto inHandler) {
        return [fail, inHandler](const httplib::Request& inReq, httplib::Response& outRes) {
            try {
                inHandler(inReq, outRes);
            } catch (const ApiError& e) {
                fail(outRes, e);
            } catch (const std::exception& e) {
                std::cerr << "deepvein-server: " << inReq.method << " " << inReq.path << ": " << e.what()
                          << '\n';
                fail(outRes, ApiError{500, "INTERNAL_SERVER_ERROR", "the server failed"});
            }
        };
    };
    // The account of the request's bearer token.
    auto authenticate = [this](const httplib::Request& inReq) {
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
    };
    auto accountJson = [](const Account& inAccount) {
        return Json{{"id", inAccount.Id}, {"email", inAccount.Email}, {"created_at", inAccount.CreatedAt}};
    };

    _http->Get("/game/test", guarded([reply](const httplib::Request&, httplib::Response& outRes) {
                   reply(outRes, 200, Json{{"message", "ok"}});
               }));

    _http->Post("/user/register",
                guarded([this, reply, accountJson](const httplib::Request& inReq, httplib::Response& outRes) {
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
                        if (exists.Step())
                            throw ApiError{409, "USER_ALREADY_EXISTS", "an account with this email exists"};
                        Statement insert(_db,
                                         "INSERT INTO users (email, password_salt, password_hash, "
                                         "password_iterations, created_at) VALUES (?1, ?2, ?3, ?4, ?5)");
                        insert.Bind(1, email).Bind(2, salt).Bind(3, hash).Bind(
                            4, std::int64_t{_options.PasswordIterations});
                        insert.Bind(5, account.CreatedAt);
                        insert.Step();
                        account.Id = sqlite3_last_insert_rowid(_db);
                    }
                    reply(outRes, 201, Json{{"user", accountJson(account)}});
                }));

    _http->Post("/user/token",
                guarded([this, reply](const httplib::Request& inReq, httplib::Response& outRes) {
                    const std::string username = RequireField(inReq, "username");
                    const std::string password = RequireField(inReq, "password");
                    std::optional<std::int64_t> userId;
                    dv::Bytes salt, stored;
                    std::int64_t iterations = _options.PasswordIterations;
                    {
                        std::lock_guard lock(_dbMutex);
                        Statement q(_db,
                                    "SELECT id, password_salt, password_hash, password_iterations FROM users "
                                    "WHERE email = ?1");
                        q.Bind(1, username);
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
                    const dv::Bytes computed = HashPassword(password, salt, static_cast<int>(iterations));
                    if (!dv::Crypto::ConstantTimeEquals(computed, stored) || !userId)
                        throw ApiError{401, "INVALID_CREDENTIALS", "wrong user name or password"};

                    const std::string token = dv::Crypto::ToHex(dv::Crypto::RandomBytes(TOKEN_BYTES));
                    {
                        std::lock_guard lock(_dbMutex);
                        Statement purge(_db, "DELETE FROM tokens WHERE expires_at <= ?1");
                        purge.Bind(1, Now());
                        purge.Step();
                        Statement insert(_db,
                                         "INSERT INTO tokens (token_hash, user_id, created_at, expires_at) "
                                         "VALUES (?1, ?2, ?3, ?4)");
                        insert.Bind(1, TokenHash(token)).Bind(2, *userId).Bind(3, Now());
                        insert.Bind(4, Now() + TOKEN_LIFETIME_SECONDS);
                        insert.Step();
                    }
                    reply(outRes, 200,
                          Json{{"access_token", token},
                               {"token_type", "bearer"},
                               {"expires_in", TOKEN_LIFETIME_SECONDS}});
                }));

    _http->Get("/user/me", guarded([reply, authenticate, accountJson](const httplib::Request& inReq,
                                                                      httplib::Response& outRes) {
                   reply(outRes, 200, Json{{"user", accountJson(authenticate(inReq))}});
               }));

    _http->Get("/user/list",
               guarded([this, reply, authenticate](const httplib::Request& inReq, httplib::Response& outRes) {
                   authenticate(inReq);
                   Json users = Json::array();
                   {
                       std::lock_guard lock(_dbMutex);
                       Statement q(_db, "SELECT id, email FROM users ORDER BY id LIMIT ?1");
                       q.Bind(1, std::int64_t{LIST_LIMIT});
                       while (q.Step()) users.push_back(Json{{"id", q.Int(0)}, {"email", q.Text(1)}});
                   }
                   reply(outRes, 200, Json{{"users", users}});
               }));

    // Unknown paths and methods answer in the same shape as every other error.
    _http->set_error_handler([fail](const httplib::Request&, httplib::Response& outRes) {
        if (!outRes.body.empty()) return;
        if (outRes.status == 404)
            fail(outRes, ApiError{404, "NOT_FOUND", "no such method"});
        else
            fail(outRes, ApiError{outRes.status, "ERROR", "the request was refused"});
    });
    _http->set_logger([](const httplib::Request& inReq, const httplib::Response& inRes) {
        // The path only: no query, no headers, no body (tokens and passwords stay out of the log).
        std::cout << inReq.method << " " << inReq.path << " " << inRes.status << std::endl;
    });
}

}  // namespace deepvein::tools
