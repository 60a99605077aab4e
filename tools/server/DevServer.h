#pragma once
// The development game server: the account calls the game makes (game/test,
// user/register, user/token, user/me, user/list) over plain HTTP on loopback,
// with accounts and sign-in tokens kept in an SQLite file.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib
struct sqlite3;

namespace deepvein::tools {

/// How the server runs.
struct DevServerOptions {
    std::string DatabasePath = "deepvein-server.db";
    std::string Host = "127.0.0.1";
    int Port = 8787;                   ///< 0 picks a free port
    bool Gzip = false;                 ///< answer bodies gzip-compressed with content type "custom/gzip"
    int PasswordIterations = 120000;   ///< PBKDF2-HMAC-SHA256 rounds for new passwords
    double RequestSeconds = 10;        ///< a request's head and body must arrive within this
    int MaxConnectionsPerAddress = 8;  ///< connections one client address may hold at once
    int Workers = 32;                  ///< threads serving connections; well above the per-address bound
};

/// One server with its database; Run blocks until Stop.
class DevServer {
public:
    explicit DevServer(DevServerOptions inOptions);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Opens (or creates) the database and binds the port; false with a message on failure.
    bool Open(std::string& outError);
    /// The bound port (after Open).
    int Port() const { return _port; }
    /// Serves until Stop is called.
    void Run();
    /// Ends Run; may be called from another thread.
    void Stop();

private:
    struct Account;
    using Handler = void (DevServer::*)(const httplib::Request&, httplib::Response&);

    // The account calls, then the answers to everything else and the request log.
    void Routes();
    // One call: its handler runs guarded, so any failure becomes an error answer.
    void Serve(bool inPost, const char* inPath, Handler inHandler);
    void ErrorsAndLog();

    void GameTest(const httplib::Request& inReq, httplib::Response& outRes);
    void UserRegister(const httplib::Request& inReq, httplib::Response& outRes);
    void UserToken(const httplib::Request& inReq, httplib::Response& outRes);
    void UserMe(const httplib::Request& inReq, httplib::Response& outRes);
    void UserList(const httplib::Request& inReq, httplib::Response& outRes);

    // The account's id when the password is its own; an unknown name costs as much as a wrong password.
    std::int64_t SignIn(const std::string& inName, const std::string& inPassword);
    // The account of the request's bearer token.
    Account Authenticate(const httplib::Request& inReq);
    static nlohmann::ordered_json AccountJson(const Account& inAccount);
    void Exec(const char* inSql);

    DevServerOptions _options;
    std::unique_ptr<httplib::Server> _http;
    sqlite3* _db = nullptr;
    std::mutex _dbMutex;
    int _port = 0;
};

}  // namespace deepvein::tools
