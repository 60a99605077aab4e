#pragma once
// Runs a program to its end and keeps what it printed, for tests of executables.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dv::test {

struct ProcessResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

/// Runs inProgram with the arguments (no shell involved); stdout and stderr are captured.
ProcessResult RunProcess(const std::string& inProgram, const std::vector<std::string>& inArgs);

/// A fresh empty folder under the system's temp folder.
std::string MakeTempDir(const std::string& inTag);

/// Writes a text file.
void WriteTextFile(const std::string& inPath, const std::string& inText);

/// The whole content of a file, byte for byte; empty when it cannot be read.
std::string ReadTextFile(const std::string& inPath);

/// The events of one name in a trace written by --trace (one JSON object a line), in order.
std::vector<nlohmann::json> TraceEvents(const std::string& inTracePath, const std::string& inEvent);

}  // namespace dv::test
