/*
 * Plays a crowd of game clients against a running server over raw sockets, then compares what the
 * clients were told with what the database holds. Each Client runs on its own thread, picks one
 * scenario per round and records answers, latencies and e-mail addresses in its own report, so no
 * lock is needed. RunLoad merges these reports once the threads are joined. CheckDatabase reads
 * the stored accounts back by the run's tag, and Describe sets them against the three address
 * sets: acknowledged, possibly stored and never to be stored.
 */
#include "tools/server/LoadRun.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "tools/server/DevServerProcess.h"
#include "tools/server/WireAnswer.h"

namespace deepvein::tools {
namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// Ends in its own line break, so it can be spliced between other header lines, both in Post and in
// the requests written out by hand.
const std::string FORM = "Content-Type: application/x-www-form-urlencoded\r\n";
// How long the game waits for an answer before it gives the call up.
constexpr double GAME_WAIT_SECONDS = 15;

// One client connection from a source address of its own (all of 127.0.0.0/8 is loopback).
class Connection {
public:
    // Binds the source address before connecting, so the server sees a different peer for each
    // client and its per-address connection bound counts them apart. The source port stays 0,
    // which lets the system pick a free one. When either step fails the socket is closed, and Open
    // and Send then report false.
    Connection(int inPort, const std::string& inFrom) {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, inFrom.c_str(), &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(inPort));
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (::bind(_socket, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0 ||
            ::connect(_socket, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0)
            Vanish();
    }
    ~Connection() { Vanish(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Open() const { return _socket >= 0; }
    // True only when all bytes were handed to the system. send may take just a part, so the loop
    // cuts off what went out and goes on with the remainder. MSG_NOSIGNAL turns a write to a
    // closed peer into an error return; without it SIGPIPE would end the whole load run.
    bool Send(std::string_view inData) {
        while (_socket >= 0 && !inData.empty()) {
            const ssize_t n = ::send(_socket, inData.data(), inData.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            inData.remove_prefix(static_cast<std::size_t>(n));
        }
        // Nothing to send on a connection that never opened is still a failure.
        return _socket >= 0;
    }
    // In pieces of inPiece bytes with a pause after each, as a slow link sends.
    bool SendSlowly(std::string_view inData, std::size_t inPiece, std::chrono::milliseconds inPause) {
        for (std::size_t at = 0; at < inData.size(); at += inPiece) {
            if (!Send(inData.substr(at, inPiece))) return false;
            std::this_thread::sleep_for(inPause);
        }
        return true;
    }
    // Reads until inCount whole answers have come, the server closes, or the deadline passes.
    std::vector<WireAnswer> Read(std::size_t inCount, Clock::time_point inDeadline) {
        // Splits the whole buffer anew each time, and the buffer is never trimmed. inCount
        // therefore counts from the start of the connection, not from the last call: Session asks
        // for 1, then 2, then 3 answers. The result can hold fewer than asked for on a close or a
        // timeout, or more when extra answers arrived, so callers check the size.
        std::vector<WireAnswer> answers = SplitAnswers(_received);
        while (answers.size() < inCount && !_closed && Clock::now() < inDeadline) {
            ReadSome(inDeadline);
            answers = SplitAnswers(_received);
        }
        return answers;
    }
    // Reads on until the server closes; false when it has not by the deadline.
    bool WaitClosed(Clock::time_point inDeadline) {
        while (!_closed && Clock::now() < inDeadline) ReadSome(inDeadline);
        return _closed;
    }
    // What came after the answers split off so far.
    std::string Rest() const {
        // Bytes that form no whole answer; Malformed uses this to see that nothing trails the
        // refusal.
        std::string rest;
        SplitAnswers(_received, &rest);
        return rest;
    }
    // Closes without reading what is still due. Setting -1 makes a second call harmless, which
    // matters because the destructor calls this again after VanishMidway.
    void Vanish() {
        if (_socket >= 0) ::close(_socket);
        _socket = -1;
    }

private:
    void ReadSome(Clock::time_point inDeadline) {
        // Each wait is cut to at most 100 ms, so callers get to look at their own conditions
        // again: with 3000 ms left it polls for 100, with 40 left for 40, and past the deadline
        // the negative value becomes 0 and poll returns at once.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(inDeadline - Clock::now()).count();
        pollfd p{_socket, POLLIN, 0};
        if (_socket < 0 || ::poll(&p, 1, static_cast<int>(std::clamp<long long>(left, 0, 100))) <= 0) return;
        char buffer[16384];
        const ssize_t n = ::recv(_socket, buffer, sizeof(buffer), 0);
        // 0 is an orderly close and a negative result an error such as a reset; both count as the
        // server having closed.
        if (n <= 0)
            _closed = true;
        else
            _received.append(buffer, static_cast<std::size_t>(n));
    }

    // -1 means this end is not open; _closed below tells about the server's end, and one can
    // change without the other.
    int _socket = -1;
    bool _closed = false;
    // Everything received since the connection opened; Read and Rest both depend on its being kept
    // whole.
    std::string _received;
};

// Content-Length is taken from the body as passed, so inBody must already be form-encoded. Each
// line in inHeaders has to bring its own line break, or it would run into Content-Length.
std::string Post(const std::string& inPath, const std::string& inBody, const std::string& inConnection,
                 const std::string& inHeaders = "") {
    return "POST " + inPath + " HTTP/1.1\r\nHost: load\r\n" + FORM + inHeaders +
           "Content-Length: " + std::to_string(inBody.size()) + "\r\nConnection: " + inConnection +
           "\r\n\r\n" + inBody;
}

std::string Get(const std::string& inPath, const std::string& inConnection,
                const std::string& inHeaders = "") {
    return "GET " + inPath + " HTTP/1.1\r\nHost: load\r\n" + inHeaders + "Connection: " + inConnection +
           "\r\n\r\n";
}

// One client's share of the run; merged into the report at the end.
class Client {
public:
    Client(const LoadOptions& inOptions, int inIndex)
        : _options(inOptions), _index(inIndex), _random(static_cast<unsigned>(inIndex)) {
        _from = "127.1." + std::to_string(inIndex / 250) + "." + std::to_string(inIndex % 250 + 1);
    }

    // The end is looked at only between scenarios. One that began just before it still runs to its
    // finish, so the run can outlast inEnd by the waits of that scenario.
    void Run(Clock::time_point inEnd) {
        for (int round = 0; Clock::now() < inEnd; ++round) {
            // Twenty successive rounds pass through all kinds once, and the factor 7 starts
            // neighbouring clients at different places: client 1 begins at 7 (Quick), client 2 at
            // 14 (SlowHead). Of the twenty, nine are Quick, four Session, two Malformed and one
            // each of the other five.
            const int kind = (_index * 7 + round) % 20;
            // Every 25th client gives up each tenth round, starting with round 0, to a request
            // that never completes. This is tested first, so it replaces whatever kind that round
            // had.
            if (_index % 25 == 0 && round % 10 == 0)
                PastTheRequestTime();
            else if (kind < 8 || kind == 19)
                Quick();
            else if (kind < 12)
                Session(round);
            else if (kind < 14)
                Malformed(round);
            else if (kind == 14)
                SlowHead();
            else if (kind == 15)
                SlowBody(round);
            else if (kind == 16)
                VanishMidway(round);
            else if (kind == 17)
                Oversized();
            else
                Chunked(round);
        }
    }

    // Written by the client's own thread alone; RunLoad reads it after the join.
    LoadReport Report;

private:
    // As long as the game waits for an answer; a slow client's request time comes on top.
    Clock::time_point Deadline() const {
        // Counted from the moment of the call, so each step that asks anew gets the full time.
        // Scenarios that must share one limit between reading and waiting for the close keep the
        // value in a variable.
        return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(_options.RequestSeconds + GAME_WAIT_SECONDS));
    }
    // Index, round and purpose make the address unique within a run, so no registration collides
    // with an earlier one. The leading tag and dash are what CheckDatabase searches for.
    std::string Email(int inRound, const char* inWhat) const {
        return _options.Tag + "-" + std::to_string(_index) + "-" + std::to_string(inRound) + "-" + inWhat +
               "@example.test";
    }
    // Escapes the @ alone, so the tag must consist of characters that need no form encoding.
    // inEmail must contain an @, as those from Email do.
    static std::string Form(const std::string& inEmail) {
        std::string encoded = inEmail;
        encoded.replace(encoded.find('@'), 1, "%40");
        return "email=" + encoded + "&password=long+enough";
    }
    // All wrong answers are counted, but only the first five per client are kept as text, so a
    // failing run does not flood the report.
    void Wrong(const std::string& inWhat) {
        ++Report.WrongAnswers;
        if (Report.WrongExamples.size() < 5) Report.WrongExamples.push_back(_from + ": " + inWhat);
    }
    // Call it only after the answer has passed Check; that keeps refused and timed-out calls out
    // of the percentiles.
    void Latency(const char* inCall, Clock::time_point inSent) {
        Report.LatencyMs[inCall].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - inSent).count());
    }
    // Counts inAnswers and checks there are exactly inStatuses.size() of them, with those statuses.
    bool Check(const char* inWhat, const std::vector<WireAnswer>& inAnswers,
               const std::vector<int>& inStatuses) {
        // Each answer passed in is added to the status counts, so a caller with several answers on
        // one connection must pass only the new ones.
        for (const auto& answer : inAnswers) ++Report.Answers[answer.Status];
        std::ostringstream got;
        bool right = inAnswers.size() == inStatuses.size();
        for (std::size_t i = 0; i < inAnswers.size(); ++i) {
            got << " " << inAnswers[i].Status;
            // Parsing with exceptions off yields a discarded value for a body that is not JSON.
            // is_object then fails first and keeps contains and value from being called on it.
            const Json body = Json::parse(inAnswers[i].Body, nullptr, false);
            // The default for a missing "success" is the opposite of what the status calls for, so
            // leaving the field out counts as wrong. For a 200 without it, the default is false,
            // the expected value true, and the answer is rejected.
            const bool shaped =
                body.is_object() && body.contains("X-Server-Tm") &&
                body.value("success", inAnswers[i].Status >= 400) == (inAnswers[i].Status < 400);
            // The index test stops surplus answers from reading past inStatuses; they are still
            // listed in the message.
            right = right && shaped && i < inStatuses.size() && inAnswers[i].Status == inStatuses[i];
        }
        if (!right) Wrong(std::string(inWhat) + ": answered" + got.str());
        return right;
    }
    static Json BodyOf(const WireAnswer& inAnswer) { return Json::parse(inAnswer.Body, nullptr, false); }

    // Two calls back to back on one connection.
    void Quick() {
        Connection c(_options.Port, _from);
        // Taken after connecting, so the latency covers both requests and both answers but not the
        // connection's setup.
        const auto sent = Clock::now();
        Report.Requests += 2;
        c.Send(Get("/game/test", "keep-alive") + Get("/game/test", "close"));
        if (Check("pipelined tests", c.Read(2, Deadline()), {200, 200}))
            Latency("game/test, two pipelined", sent);
    }
    // Register, sign in and ask who one is, on one kept-alive connection.
    void Session(int inRound) {
        const std::string email = Email(inRound, "session");
        Connection c(_options.Port, _from);
        auto sent = Clock::now();
        ++Report.Requests;
        // Noted before sending: the server may store the account even if its answer is late or
        // lost, and such an account must not be reported as never sent.
        Report.MayExist.insert(email);
        c.Send(Post("/user/register", Form(email), "keep-alive"));
        auto answers = c.Read(1, Deadline());
        if (!Check("register", answers, {201})) return;
        Latency("user/register", sent);
        if (BodyOf(answers[0])["user"].value("email", "") != email) return Wrong("register: another account");
        // Only a 201 that names the right address counts as a promise. From here on, the account's
        // absence from the database is a problem.
        Report.Acknowledged.insert(email);

        std::string name = email;
        name.replace(name.find('@'), 1, "%40");
        sent = Clock::now();
        ++Report.Requests;
        c.Send(Post("/user/token", "username=" + name + "&password=long+enough", "keep-alive"));
        answers = c.Read(2, Deadline());
        // Read returns the register answer again in front, so it is skipped here to avoid counting
        // it twice. The iterator is valid because the first answer was already in the buffer.
        if (!Check("token", std::vector<WireAnswer>(answers.begin() + 1, answers.end()), {200})) return;
        Latency("user/token", sent);
        const std::string token = BodyOf(answers[1]).value("access_token", "");

        sent = Clock::now();
        ++Report.Requests;
        c.Send(Get("/user/me", "close", "Authorization: Bearer " + token + "\r\n"));
        answers = c.Read(3, Deadline());
        // Skips the two answers checked before, which the buffer still holds.
        if (!Check("me", std::vector<WireAnswer>(answers.begin() + 2, answers.end()), {200})) return;
        Latency("user/me", sent);
        if (BodyOf(answers[2])["user"].value("email", "") != email) Wrong("me: another account");
    }
    // A request that cannot be framed, a registration behind it: one answer, a close, no account.
    void Malformed(int inRound) {
        const std::string post = "POST /user/register HTTP/1.1\r\nHost: load\r\n" + FORM;
        // In the last case the chunk claims hex 40, 64 bytes: "email=" gives 6 and the next 58
        // come from the request behind it. The chunk thus ends inside that request's Content-Type
        // line, where a line break would have to stand, and the framing is broken.
        const std::pair<std::string, int> cases[] = {
            {"GET /game/test\r\n\r\n", 400},
            {"GET /game/test HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", 400},
            {"BREW /game/test HTTP/1.1\r\n\r\n", 405},
            {"GET /game/test HTTP/1.1\r\nX-Long: " + std::string(9000, 'a') + "\r\n\r\n", 431},
            {post + "Content-Length: 5x\r\n\r\nhello", 400},
            {post + "Transfer-Encoding: chunked\r\n\r\n40\r\nemail=", 400},
        };
        // The upper bound is inclusive and must stay one below the number of cases.
        const auto& [bytes, status] = cases[std::uniform_int_distribution<std::size_t>(0, 5)(_random)];
        const std::string behind = Email(inRound, "behind");
        Report.MustNotExist.insert(behind);
        Connection c(_options.Port, _from);
        ++Report.Requests;
        c.Send(bytes + Post("/user/register", Form(behind), "keep-alive"));
        const auto deadline = Deadline();
        // Asks for two answers though one is right, so that an answer to the registration behind
        // has the chance to show up and fail the check. A correct server closes, which ends the
        // read early.
        if (!Check("malformed", c.Read(2, deadline), {status})) return;
        if (!c.WaitClosed(deadline) || !c.Rest().empty()) Wrong("malformed: the connection stayed open");
    }
    // The head in pieces of three bytes, well within the request time.
    void SlowHead() {
        Connection c(_options.Port, _from);
        const auto sent = Clock::now();
        ++Report.Requests;
        // The head is 58 bytes, so it goes out in 20 pieces with about 100 ms of pauses; the
        // latency noted below includes them.
        c.SendSlowly(Get("/game/test", "close"), 3, std::chrono::milliseconds(5));
        if (Check("slow head", c.Read(1, Deadline()), {200})) Latency("game/test, head in pieces", sent);
    }
    // The body a byte at a time.
    void SlowBody(int inRound) {
        const std::string email = Email(inRound, "slow");
        const std::string request = Post("/user/register", Form(email), "close");
        // The 4 skips the blank line's "\r\n\r\n", so the head goes out at once and only the body
        // is slow.
        const auto bodyAt = request.find("\r\n\r\n") + 4;
        Connection c(_options.Port, _from);
        ++Report.Requests;
        Report.MayExist.insert(email);
        c.Send(std::string_view(request).substr(0, bodyAt));
        c.SendSlowly(std::string_view(request).substr(bodyAt), 1, std::chrono::milliseconds(2));
        if (Check("slow body", c.Read(1, Deadline()), {201})) Report.Acknowledged.insert(email);
    }
    // Half a registration, then gone.
    void VanishMidway(int inRound) {
        const std::string email = Email(inRound, "vanished");
        const std::string request = Post("/user/register", Form(email), "close");
        // The full body never goes out, so an account under this address would mean the server
        // acted on a partial request.
        Report.MustNotExist.insert(email);
        Connection c(_options.Port, _from);
        // Counted apart from Requests, since no answer is awaited.
        ++Report.Vanished;
        // Content-Length still states the full body, but the last 10 bytes are held back: the body
        // stops after "password=l".
        c.Send(std::string_view(request).substr(0, request.size() - 10));
        // A random pause of 0 to 20 ms lets the close reach the server at different stages of its
        // reading.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 20)(_random)));
        c.Vanish();
    }
    // A declared body far over the limit: refused from the head alone.
    void Oversized() {
        Connection c(_options.Port, _from);
        ++Report.Requests;
        // Only 6 of the declared 1000000 bytes are sent, so a server that waited for the body
        // before refusing would not give the expected 413.
        c.Send("POST /user/register HTTP/1.1\r\nHost: load\r\n" + FORM +
               "Content-Length: 1000000\r\n\r\nemail=");
        const auto deadline = Deadline();
        if (Check("oversized", c.Read(1, deadline), {413}) && !c.WaitClosed(deadline))
            Wrong("oversized: the connection stayed open");
    }
    // A registration in chunks.
    void Chunked(int inRound) {
        const std::string email = Email(inRound, "chunked");
        const std::string body = Form(email);
        const std::size_t half = body.size() / 2;
        std::ostringstream chunks;
        // Chunk sizes are hexadecimal, and std::hex stays in force for both. The second size is
        // the remainder, which covers odd lengths: 61 bytes become 30 and 31, written 1e and 1f.
        // The chunk of size 0 ends the body.
        chunks << std::hex << half << "\r\n"
               << body.substr(0, half) << "\r\n"
               << body.size() - half << "\r\n"
               << body.substr(half) << "\r\n0\r\n\r\n";
        Connection c(_options.Port, _from);
        const auto sent = Clock::now();
        ++Report.Requests;
        Report.MayExist.insert(email);
        c.Send("POST /user/register HTTP/1.1\r\nHost: load\r\n" + FORM +
               "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + chunks.str());
        if (Check("chunked", c.Read(1, Deadline()), {201})) {
            Latency("user/register, chunked", sent);
            Report.Acknowledged.insert(email);
        }
    }
    // A header line every quarter second until the request time runs out: one 408.
    void PastTheRequestTime() {
        Connection c(_options.Port, _from);
        ++Report.Requests;
        // No blank line ever follows, so the head stays incomplete however many lines are added.
        c.Send("GET /game/test HTTP/1.1\r\n");
        const auto deadline = Deadline();
        std::vector<WireAnswer> answers;
        for (int line = 0; answers.empty() && Clock::now() < deadline; ++line) {
            if (!c.Send("X-Line-" + std::to_string(line) + ": 1\r\n")) break;
            // The short read doubles as the pause between lines and notices the 408 as soon as it
            // arrives.
            answers = c.Read(1, std::min(deadline, Clock::now() + std::chrono::milliseconds(250)));
        }
        // Needed when the loop ended on a failed send: the answer may still be waiting to be read.
        // If it was already read, this returns at once.
        answers = c.Read(1, deadline);
        if (Check("past the request time", answers, {408}) && !c.WaitClosed(deadline))
            Wrong("past the request time: the connection stayed open");
    }

    const LoadOptions& _options;
    int _index;
    std::string _from;
    std::mt19937 _random;
};

}  // namespace

// Takes an actual sample, rounding the rank down, without interpolation: of 200 values p99 is at
// 0.99 * 199 = 197.01, so index 197, the third largest. An empty inCall pools all calls, and no
// samples give 0. inFraction must lie between 0 and 1, or the index leaves the vector.
double LoadReport::Percentile(double inFraction, const std::string& inCall) const {
    std::vector<double> sorted;
    for (const auto& [call, latencies] : LatencyMs)
        if (inCall.empty() || call == inCall) sorted.insert(sorted.end(), latencies.begin(), latencies.end());
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<std::size_t>(inFraction * static_cast<double>(sorted.size() - 1))];
}

LoadReport RunLoad(const LoadOptions& inOptions) {
    // One end time shared by all clients, fixed before they are built.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(inOptions.Seconds));
    std::vector<std::unique_ptr<Client>> clients;
    clients.reserve(static_cast<std::size_t>(inOptions.Clients));
    for (int i = 0; i < inOptions.Clients; ++i) clients.push_back(std::make_unique<Client>(inOptions, i));
    std::vector<std::thread> threads;
    threads.reserve(clients.size());
    // Each thread refers to its element of clients, so that vector must not change until the joins
    // below are done.
    for (auto& client : clients) threads.emplace_back([&client, end] { client->Run(end); });
    for (auto& thread : threads) thread.join();

    LoadReport report;
    for (const auto& client : clients) {
        const LoadReport& part = client->Report;
        report.Requests += part.Requests;
        for (const auto& [status, count] : part.Answers) report.Answers[status] += count;
        report.WrongAnswers += part.WrongAnswers;
        // Ten examples at most over all clients, taken in client order.
        for (const auto& example : part.WrongExamples)
            if (report.WrongExamples.size() < 10) report.WrongExamples.push_back(example);
        report.Vanished += part.Vanished;
        for (const auto& [call, latencies] : part.LatencyMs) {
            auto& all = report.LatencyMs[call];
            all.insert(all.end(), latencies.begin(), latencies.end());
        }
        report.Acknowledged.insert(part.Acknowledged.begin(), part.Acknowledged.end());
        report.MayExist.insert(part.MayExist.begin(), part.MayExist.end());
        report.MustNotExist.insert(part.MustNotExist.begin(), part.MustNotExist.end());
    }
    return report;
}

// Runs the load on a second thread so that this one can keep emptying the server's output. The
// server logs each request into a pipe; were it to fill up, the server would block and the clients
// would time out.
LoadReport RunLoad(LoadOptions inOptions, DevServerProcess& ioServer) {
    inOptions.Port = ioServer.Port();
    LoadReport report;
    std::atomic<bool> done = false;
    // The lambda uses inOptions and report by reference, so the join must come before either goes
    // away. report is read only after it.
    std::thread run([&] {
        report = RunLoad(inOptions);
        done = true;
    });
    while (!done) {
        ioServer.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.join();
    // Picks up what was logged between the last round of the loop and the end of the run.
    ioServer.Drain();
    return report;
}

bool Answers(int inPort) {
    Connection c(inPort, "127.0.0.1");
    c.Send(Get("/game/test", "close"));
    const auto answers = c.Read(1, Clock::now() + std::chrono::seconds(5));
    return answers.size() == 1 && answers[0].Status == 200;
}

// Failures are reported through Integrity, which then holds a message in place of "ok" and so
// becomes a problem in Describe.
DatabaseCheck CheckDatabase(const std::string& inPath, const std::string& inTag) {
    DatabaseCheck check;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(inPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        check.Integrity =
            std::string("cannot open ") + inPath + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // A failed open usually still yields a handle, which has to be closed; closing null does
        // nothing.
        sqlite3_close(db);
        return check;
    }
    sqlite3_stmt* q = nullptr;
    // Only the first row is read: it is "ok" for a sound database and otherwise the first fault
    // found.
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        check.Integrity = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    else
        check.Integrity = sqlite3_errmsg(db);
    sqlite3_finalize(q);
    // The dash keeps tags apart that begin alike: "run1-" does not match accounts of "run10".
    const std::string prefix = inTag + "-";
    // Comparing with substr takes the tag literally, whereas LIKE would treat % and _ in it as
    // wildcards. The length bound below is in bytes and substr counts characters, which agree for
    // an ASCII tag.
    if (sqlite3_prepare_v2(db, "SELECT email FROM users WHERE substr(email, 1, ?2) = ?1", -1, &q, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(q, 1, prefix.c_str(), static_cast<int>(prefix.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(q, 2, static_cast<int>(prefix.size()));
        while (sqlite3_step(q) == SQLITE_ROW)
            check.Accounts.insert(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    } else {
        check.Integrity = sqlite3_errmsg(db);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return check;
}

// Appends to outProblems without clearing it. Wrong answers appear in the text only, so the caller
// has to test WrongAnswers separately.
std::string Describe(const LoadReport& inReport, const DatabaseCheck& inDatabase,
                     std::vector<std::string>& outProblems) {
    std::size_t missing = 0;
    std::size_t extra = 0;
    std::size_t forbidden = 0;
    for (const auto& email : inReport.Acknowledged)
        if (!inDatabase.Accounts.count(email)) {
            ++missing;
            outProblems.push_back("acknowledged but not stored: " + email);
        }
    for (const auto& email : inDatabase.Accounts) {
        // The forbidden set is looked up first, so an account is reported under one heading only.
        // One that is in MayExist but was not acknowledged is accepted silently: its registration
        // was sent, and the answer may have been lost.
        if (inReport.MustNotExist.count(email)) {
            ++forbidden;
            outProblems.push_back("stored behind a refused or unfinished request: " + email);
        } else if (!inReport.MayExist.count(email)) {
            ++extra;
            outProblems.push_back("stored but never sent: " + email);
        }
    }
    if (inDatabase.Integrity != "ok") outProblems.push_back("integrity check: " + inDatabase.Integrity);

    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "requests " << inReport.Requests << ", vanished halfway " << inReport.Vanished << "\nanswers";
    for (const auto& [status, count] : inReport.Answers) out << " " << status << ":" << count;
    out << "\nwrong answers " << inReport.WrongAnswers << "\n";
    for (const auto& example : inReport.WrongExamples) out << "  " << example << "\n";
    // An empty name stands for all calls, both in the label and in Percentile; a fraction of 1
    // gives the largest sample.
    const auto line = [&](const std::string& inCall, std::size_t inCount) {
        out << "  " << (inCall.empty() ? "all" : inCall) << " (" << inCount << "): p50 "
            << inReport.Percentile(0.5, inCall) << " ms, p99 " << inReport.Percentile(0.99, inCall)
            << " ms, max " << inReport.Percentile(1, inCall) << " ms\n";
    };
    std::size_t count = 0;
    out << "latency of well-behaved requests\n";
    for (const auto& [call, latencies] : inReport.LatencyMs) {
        line(call, latencies.size());
        count += latencies.size();
    }
    line("", count);
    out << "accounts acknowledged " << inReport.Acknowledged.size() << ", stored "
        << inDatabase.Accounts.size() << ", missing " << missing << ", extra " << extra
        << ", behind refusals " << forbidden << "\n";
    out << "integrity " << inDatabase.Integrity << "\n";
    return out.str();
}

}  // namespace deepvein::tools
