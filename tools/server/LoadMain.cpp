// deepvein-server-load: a load run against the development server, for figures by hand. Usage:
//   deepvein-server-load --server EXE [--clients N] [--seconds S] [--request-seconds S]
// Starts the server on a fresh database and a free port, runs N clients for S seconds (200, 60),
// stops it, checks the database and prints the figures; exit 1 when anything was wrong.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "tools/server/DevServerProcess.h"
#include "tools/server/LoadRun.h"

namespace {

int Usage() {
    std::cerr
        << "usage: deepvein-server-load --server EXE [--clients N] [--seconds S] [--request-seconds S]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    deepvein::tools::LoadOptions options;
    options.Seconds = 60;
    std::string executable;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        char* end = nullptr;
        if (arg == "--server") {
            executable = argv[i + 1];
            continue;
        }
        const double value = std::strtod(argv[i + 1], &end);
        if (*end != '\0' || !(value > 0)) return Usage();
        if (arg == "--clients" && value <= 1000)
            options.Clients = static_cast<int>(value);
        else if (arg == "--seconds")
            options.Seconds = value;
        else if (arg == "--request-seconds")
            options.RequestSeconds = value;
        else
            return Usage();
    }
    if (executable.empty() || argc % 2 == 0) return Usage();

    const auto database =
        std::filesystem::temp_directory_path() / ("deepvein_load_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(database);
    deepvein::tools::LoadReport report;
    bool answersAfter = false;
    {
        deepvein::DevServerProcess server(executable, database.string(), false,
                                          {"--request-seconds", std::to_string(options.RequestSeconds)});
        if (server.Port() <= 0) {
            std::cerr << "deepvein-server-load: the server did not start: " << server.FirstLine() << '\n';
            return 1;
        }
        report = deepvein::tools::RunLoad(options, server);
        answersAfter = deepvein::tools::Answers(server.Port());
    }
    std::vector<std::string> problems;
    std::cout << options.Clients << " clients, " << options.Seconds << " s, request time "
              << options.RequestSeconds << " s\n"
              << deepvein::tools::Describe(
                     report, deepvein::tools::CheckDatabase(database.string(), options.Tag), problems)
              << "server answers after the run: " << (answersAfter ? "yes" : "no") << '\n';
    for (const auto& problem : problems) std::cout << "problem: " << problem << '\n';
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(database.string() + suffix);
    return problems.empty() && answersAfter && report.WrongAnswers == 0 ? 0 : 1;
}
