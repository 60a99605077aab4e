/*
 * Runs a program to its end with its output sent to files in a scratch folder, and supplies the
 * folder, text-file and trace helpers the tests share. RunProcess makes the folder, spawns the
 * program with its arguments and an adjusted copy of the environment, waits for it, then reads
 * both files into the result and deletes the folder. Files instead of pipes mean a child that
 * prints a lot cannot block on a pipe nobody drains.
 */
#include "tests/app/ProcessRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace dv::test {
namespace {
std::string ReadAll(const std::string& inPath) {
    std::ifstream in(inPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::string MakeTempDir(const std::string& inTag) {
    // The process id and a random number keep the folders of tests that run side by side apart.
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("deepvein-" + inTag + "-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

void WriteTextFile(const std::string& inPath, const std::string& inText) {
    std::ofstream out(inPath, std::ios::binary | std::ios::trunc);
    out << inText;
}

std::string ReadTextFile(const std::string& inPath) {
    std::ifstream in(inPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ProcessResult RunProcess(const std::string& inProgram, const std::vector<std::string>& inArgs) {
    const std::string dir = MakeTempDir("proc");
    const std::string outPath = dir + "/out", errPath = dir + "/err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(inProgram.c_str()));
    for (auto& a : inArgs) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // In sanitizer builds the child opens the system's display and font libraries, whose
    // allocations at exit are not ours: leak checks stay with the in-process tests.
    std::vector<std::string> env;
    std::string asanOptions = "ASAN_OPTIONS=detect_leaks=0";
    // An ASAN_OPTIONS the caller set is extended, not replaced: "a=1" becomes
    // "a=1:detect_leaks=0", and the later setting wins over an earlier detect_leaks.
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
            asanOptions = entry + ":detect_leaks=0";
        else
            env.push_back(std::move(entry));
    }
    env.push_back(asanOptions);
    // The pointers are taken once env is complete; a later push_back could move the strings and
    // leave them dangling.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, inProgram.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        throw std::runtime_error("cannot start " + inProgram);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    ProcessResult r;
    // A child ended by a signal gets 128 plus the signal's number, as in a shell: SIGKILL (9)
    // gives 137.
    r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.Out = ReadAll(outPath);
    r.Err = ReadAll(errPath);
    std::filesystem::remove_all(dir);
    return r;
}

std::vector<nlohmann::json> TraceEvents(const std::string& inTracePath, const std::string& inEvent) {
    std::ifstream in(inTracePath);
    std::vector<nlohmann::json> out;
    // A line that is not whole JSON makes parse throw, so a damaged trace fails the test; a trace
    // that does not exist gives an empty list.
    for (std::string line; std::getline(in, line);)
        if (auto e = nlohmann::json::parse(line); e["event"] == inEvent) out.push_back(e);
    return out;
}

}  // namespace dv::test
