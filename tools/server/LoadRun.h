#pragma once
// A load run against the development server: many clients at once, each from a loopback
// address of its own, mixing the game's calls with clients that send slowly, send nonsense,
// send too much, or vanish mid-request. Every answer is checked against what its request asks
// for; afterwards the database is checked against the registrations that were acknowledged.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace deepvein {
class DevServerProcess;
}

namespace deepvein::tools {

/// What a load run does.
struct LoadOptions {
    int Port = 0;               ///< the server, on 127.0.0.1
    int Clients = 200;          ///< clients at once
    double Seconds = 3;         ///< how long clients start new requests
    double RequestSeconds = 2;  ///< the server's request time: slow clients stay within it, some go past it
    std::string Tag = "load";   ///< accounts of this run are "TAG-..." addresses
};

/// What a load run saw.
struct LoadReport {
    std::int64_t Requests = 0;            ///< requests that went out whole, or were cut off on purpose
    std::map<int, std::int64_t> Answers;  ///< answers by status
    std::int64_t WrongAnswers = 0;        ///< a status, body, count or close other than the request asks for
    std::vector<std::string> WrongExamples;
    std::int64_t Vanished = 0;  ///< requests the client gave up on halfway
    std::map<std::string, std::vector<double>>
        LatencyMs;                       ///< well-behaved requests by call, send to whole answer
    std::set<std::string> Acknowledged;  ///< registrations answered 201
    std::set<std::string> MayExist;      ///< registrations sent whole (answered or not)
    std::set<std::string> MustNotExist;  ///< registrations behind a refused request or cut off halfway
    /// Of one call's latencies, or of all when inCall is empty; 0 when there are none.
    double Percentile(double inFraction, const std::string& inCall = "") const;
};

/// Runs the clients to their end against a server already running.
LoadReport RunLoad(const LoadOptions& inOptions);
/// The same against a server started for the run, whose log is read meanwhile so it never
/// blocks on a full pipe; inOptions.Port is the server's.
LoadReport RunLoad(LoadOptions inOptions, DevServerProcess& ioServer);
/// Whether the server still answers game/test with 200.
bool Answers(int inPort);

/// The server's database after a run.
struct DatabaseCheck {
    std::string Integrity;           ///< the first line of PRAGMA integrity_check ("ok"), or the error
    std::set<std::string> Accounts;  ///< emails that start with the tag
};

/// Reads the database file (the server stopped, or not writing).
DatabaseCheck CheckDatabase(const std::string& inPath, const std::string& inTag);

/// The figures of a run as lines of text; outProblems gets what is wrong with the database.
std::string Describe(const LoadReport& inReport, const DatabaseCheck& inDatabase,
                     std::vector<std::string>& outProblems);

}  // namespace deepvein::tools
