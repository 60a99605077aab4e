/*
 * Writes log lines to a file emptied at opening, and drops them once the stream has failed.
 */
#include "engine/platform/native/FileLogSink.h"

namespace dv {

FileLogSink::FileLogSink(const std::string& inPath) : _out(inPath, std::ios::trunc) {}

void FileLogSink::Write(ELogLevel inLevel, std::string_view inText) {
    if (!_out) return;
    _out << '[' << LogLevelName(inLevel) << "] " << inText << '\n';
    _out.flush();
}

}  // namespace dv
