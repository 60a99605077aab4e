#pragma once
// Log lines to a file, one per line with the level, flushed as written so the
// lines before a crash are kept.
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace dv {

class FileLogSink final : public ILogSink {
public:
    /// Starts the file afresh; IsOpen() is false when it cannot be written.
    explicit FileLogSink(const std::string& inPath);
    bool IsOpen() const { return static_cast<bool>(_out); }
    void Write(ELogLevel inLevel, std::string_view inText) override;

private:
    std::ofstream _out;
};

}  // namespace dv
