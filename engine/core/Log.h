#pragma once
// The game's log: three levels, any number of sinks. Error lines carry the
// owning class's tag in square brackets, written by the caller.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

enum class ELogLevel : std::uint8_t { Info, Warning, Error };

/// Name of a level as it appears in log files and traces ("info", "warning", "error").
std::string_view LogLevelName(ELogLevel inLevel);

/// Receives every line written to the log.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(ELogLevel inLevel, std::string_view inText) = 0;
};

/// The process-wide log.
class Log {
public:
    static void Info(std::string_view inText) { Write(ELogLevel::Info, inText); }
    static void Warning(std::string_view inText) { Write(ELogLevel::Warning, inText); }
    static void Error(std::string_view inText) { Write(ELogLevel::Error, inText); }
    static void Write(ELogLevel inLevel, std::string_view inText);

    /// Sinks are kept until removed; the console sink is not installed by default.
    static void AddSink(std::shared_ptr<ILogSink> inSink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& inSink);
    static void RemoveAllSinks();
};

/// Writes lines to stderr as "[level] text".
class ConsoleLogSink final : public ILogSink {
public:
    explicit ConsoleLogSink(ELogLevel inMinLevel = ELogLevel::Info) : _minLevel(inMinLevel) {}
    void Write(ELogLevel inLevel, std::string_view inText) override;

private:
    ELogLevel _minLevel;
};

/// One captured line.
struct LogLine {
    ELogLevel Level;
    std::string Text;
};

/// Keeps lines in memory; tests install one through LogCapture.
class MemoryLogSink final : public ILogSink {
public:
    void Write(ELogLevel inLevel, std::string_view inText) override;
    std::vector<LogLine> Lines() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
};

/// Installs a memory sink for its lifetime, for tests that assert on log lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const { return _sink->Lines(); }
    /// Texts of the lines of one level, in order.
    std::vector<std::string> Texts(ELogLevel inLevel) const;
    /// True when any line of the level contains the fragment.
    bool Contains(ELogLevel inLevel, std::string_view inFragment) const;
    void Clear() { _sink->Clear(); }

private:
    std::shared_ptr<MemoryLogSink> _sink;
};

}  // namespace dv
