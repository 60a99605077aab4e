/*
 * Each line goes from Log::Write to the registered sinks in the order they were added, filtering
 * being left to the sink. LogCapture registers a memory sink on construction and unregisters it on
 * destruction, and its queries work on snapshots of the stored lines.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace dv {
namespace {
// Process-wide: the log is open before the first engine and after the last.
std::vector<std::shared_ptr<ILogSink>>& Sinks() {
    // Built on first use, so code running during static initialisation can already log.
    static std::vector<std::shared_ptr<ILogSink>> sinks;
    return sinks;
}
}  // namespace

std::string_view LogLevelName(ELogLevel inLevel) {
    switch (inLevel) {
        case ELogLevel::Info: return "info";
        case ELogLevel::Warning: return "warning";
        case ELogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(ELogLevel inLevel, std::string_view inText) {
    // Copy so a sink may remove itself (or add another) while writing.
    auto sinks = Sinks();
    // The copied pointers keep a sink alive until the loop ends, even if it is removed meanwhile.
    for (auto& sink : sinks) sink->Write(inLevel, inText);
}

void Log::AddSink(std::shared_ptr<ILogSink> inSink) { Sinks().push_back(std::move(inSink)); }

void Log::RemoveSink(const std::shared_ptr<ILogSink>& inSink) {
    auto& sinks = Sinks();
    // Matches by pointer and drops every duplicate registration; an unknown sink changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), inSink), sinks.end());
}

void Log::RemoveAllSinks() { Sinks().clear(); }

void ConsoleLogSink::Write(ELogLevel inLevel, std::string_view inText) {
    // Relies on the enumerators' order: with a minimum of Warning (1), Info (0) is dropped and
    // Error (2) passes.
    if (inLevel < _minLevel) return;
    // Views need not be null-terminated, so explicit precisions bound both strings.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(inLevel).size()),
                 LogLevelName(inLevel).data(), static_cast<int>(inText.size()), inText.data());
}

void MemoryLogSink::Write(ELogLevel inLevel, std::string_view inText) {
    std::lock_guard lock(_mutex);
    _lines.push_back({inLevel, std::string(inText)});
}

std::vector<LogLine> MemoryLogSink::Lines() const {
    std::lock_guard lock(_mutex);
    // The copy is made before the lock is released.
    return _lines;
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

LogCapture::LogCapture() : _sink(std::make_shared<MemoryLogSink>()) { Log::AddSink(_sink); }
LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

std::vector<std::string> LogCapture::Texts(ELogLevel inLevel) const {
    std::vector<std::string> out;
    for (auto& line : _sink->Lines())
        if (line.Level == inLevel) out.push_back(line.Text);
    return out;
}

bool LogCapture::Contains(ELogLevel inLevel, std::string_view inFragment) const {
    for (auto& line : _sink->Lines())
        if (line.Level == inLevel && line.Text.find(inFragment) != std::string::npos) return true;
    return false;
}

}  // namespace dv
