// deepvein-server: the development game server. Usage:
//   deepvein-server [--db FILE] [--port N] [--gzip] [--request-seconds S] [--connections-per-address N]
// Listens on 127.0.0.1 (port 8787 by default, 0 for a free one) until SIGINT or SIGTERM.
// A request must arrive within S seconds (10); one client address holds N connections at most (8).
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "tools/server/DevServer.h"

namespace {

int Usage() {
    std::cerr << "usage: deepvein-server [--db FILE] [--port N] [--gzip] [--request-seconds S]"
                 " [--connections-per-address N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    deepvein::tools::DevServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--db" && i + 1 < argc) {
            options.DatabasePath = argv[++i];
        } else if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) return Usage();
            options.Port = static_cast<int>(port);
        } else if (arg == "--request-seconds" && i + 1 < argc) {
            char* end = nullptr;
            const double seconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(seconds >= 0.1 && seconds <= 3600)) return Usage();
            options.RequestSeconds = seconds;
        } else if (arg == "--connections-per-address" && i + 1 < argc) {
            char* end = nullptr;
            const long count = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || count < 1 || count >= options.Workers) return Usage();
            options.MaxConnectionsPerAddress = static_cast<int>(count);
        } else if (arg == "--gzip") {
            options.Gzip = true;
        } else {
            return Usage();
        }
    }

    // Signals are taken by one waiting thread, which stops the server in an orderly way.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    deepvein::tools::DevServer server(options);
    std::string error;
    if (!server.Open(error)) {
        std::cerr << "deepvein-server: " << error << '\n';
        return 1;
    }
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        server.Stop();
    });
    std::cout << "deepvein-server listening on http://" << options.Host << ":" << server.Port() << std::endl;
    server.Run();
    // Run also ends when listening fails; wake the waiting thread so it can end too.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
