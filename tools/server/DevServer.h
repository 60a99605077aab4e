#pragma once
// The development game server: the account calls the game makes (game/test,
// user/register, user/token, user/me, user/list) over plain HTTP on loopback,
// with accounts and sign-in tokens kept in an SQLite file.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}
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
    void Routes();
    void Exec(const char* inSql);

    DevServerOptions _options;
    std::unique_ptr<httplib::Server> _http;
    sqlite3* _db = nullptr;
    std::mutex _dbMutex;
    int _port = 0;
};

}  // namespace deepvein::tools
