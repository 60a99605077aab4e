#pragma once
// Runs the development server as a child process on a free loopback port, for the
// length of a test or a benchmark; it is ended with SIGTERM by its own process id.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace deepvein {

class DevServerProcess {
public:
    /// Starts the server binary on the database file; Port() is 0 when it did not come up.
    /// Later arguments in inExtraArgs win over the defaults (such as "--port" "0").
    DevServerProcess(const std::string& inExecutable, const std::string& inDatabase, bool inGzip = false,
                     const std::vector<std::string>& inExtraArgs = {}) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args = {inExecutable, "--db", inDatabase, "--port", "0"};
        if (inGzip) args.emplace_back("--gzip");
        args.insert(args.end(), inExtraArgs.begin(), inExtraArgs.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&_pid, inExecutable.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        _out = out[0];
        if (rc != 0) {
            _pid = 0;
            return;
        }
        // The first line names the port: "deepvein-server listening on http://127.0.0.1:PORT".
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{_out, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const auto n = ::read(_out, buffer, sizeof(buffer));
            if (n <= 0) break;
            line.append(buffer, static_cast<std::size_t>(n));
        }
        _firstLine = line.substr(0, line.find('\n'));
        _output = line.substr(std::min(line.size(), _firstLine.size() + 1));
        const auto colon = _firstLine.rfind(':');
        if (_firstLine.find("listening on http://127.0.0.1:") != std::string::npos &&
            colon != std::string::npos)
            _port = std::stoi(_firstLine.substr(colon + 1));
        // From here on Drain reads without waiting.
        ::fcntl(_out, F_SETFL, O_NONBLOCK);
    }
    ~DevServerProcess() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
        if (_out >= 0) ::close(_out);
    }
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    int Port() const { return _port; }
    /// The first line the server wrote: where it listens, or why it could not.
    const std::string& FirstLine() const { return _firstLine; }
    /// Waits up to inSeconds for the server to end by itself; its exit code, or -1 while it runs.
    int WaitForExit(double inSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(inSeconds);
        while (_pid > 0) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() >= deadline) return -1;
            ::usleep(10000);
        }
        return -1;
    }
    /// The output after the first line, read until it holds inText or inSeconds have passed.
    const std::string& OutputUntil(const std::string& inText, double inSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(inSeconds);
        while (_out >= 0 && _output.find(inText) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd p{_out, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buffer[4096];
            const auto n = ::read(_out, buffer, sizeof(buffer));
            if (n > 0) _output.append(buffer, static_cast<std::size_t>(n));
        }
        return _output;
    }
    /// The server logs every request: a long run drains its output so it never blocks on a full pipe.
    void Drain() {
        char buffer[65536];
        while (_out >= 0 && ::read(_out, buffer, sizeof(buffer)) > 0) {
        }
    }

private:
    pid_t _pid = 0;
    int _out = -1;
    int _port = 0;
    std::string _firstLine;
    std::string _output;
};

}  // namespace deepvein
