#pragma once
// Reads the shipped static data document during the start sequence: a bzip2 file in
// the shipped data folder, fetched by a web request on its file:// address, decoded
// and handed to the static tables. A file that cannot be read or used stops the start
// with an alert.
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SingletonMono.h"
#include "engine/routine/Routine.h"
#include "game/common/WaitForSignal.h"
#include "game/data/JsonDecoderExtensions.h"

namespace deepvein {

/// The shipped document could not be used; the start sequence stops with it.
class StaticsLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The static data loader; one per run.
class StaticsHelper final : public dv::SingletonMono<StaticsHelper> {
public:
    /// File name of the shipped document.
    static constexpr const char* PACKAGE_STATICS = "package_statics_converted.json";
    /// Texts of the two alerts.
    static constexpr const char* SH1_TEXT = "Failed to load data.\nPlease Try again. (sh1)";
    static constexpr const char* SH2_TEXT = "Failed to load data.\nPlease Try again. (sh2)";
    /// Bytes a writer may put in place of the bzip2 header; the loader restores them.
    static constexpr std::uint8_t BZIP2_HEADER[4] = {0x42, 0x5A, 0x68, 0x39};
    /// The most the shipped document may unpack to: a dozen times today's 1.3 MB. A stream
    /// that unpacks to more is a damaged document, not a reason to take all memory.
    static constexpr std::size_t MAX_DOCUMENT_BYTES = std::size_t{16} * 1024 * 1024;

    using BytesCallback = std::function<void(std::optional<std::vector<std::uint8_t>>)>;

    /// What decoding the shipped document gave: the document, or the fault the start stops with.
    struct Decoded {
        /// The bytes decoded, as they were read (header not restored), and whether any were.
        std::vector<std::uint8_t> Read;
        bool WasRead = false;
        /// The unpacked text was empty (logged by the load, which then fails on the parse).
        bool EmptyText = false;
        /// The parsed document, checked as the load checks it, unless Error holds why not.
        Json Document;
        std::exception_ptr Error;
    };

    /// Starts reading and decoding the shipped document on a worker thread while the engine and
    /// the first scenes are built; Co_Load takes the result when the bytes it reads are the same.
    /// Without threads, a second core or a shipped folder on disk, Co_Load decodes them itself.
    void ReadAhead();
    /// Unpacks, parses and checks the document's bytes as Co_Load does; never throws, the fault is
    /// kept in Error. Safe on any thread: it logs nothing and touches no engine state.
    static Decoded Decode(std::vector<std::uint8_t> inBytes);
    /// The decoded document for the bytes a load read: the worker's when it decoded the same
    /// bytes (waiting for it if it is still at work), else decoded here.
    Decoded TakeDecoded(const std::vector<std::uint8_t>& inBytes);

    /// Loads, decodes and parses the document. A missing file shows the sh1 alert and waits for good;
    /// an unusable one shows the sh2 alert (closing it quits) and ends with StaticsLoadError.
    dv::Routine Co_Load();
    /// The document's text: with the header bytes restored and decompressed unless it is a plain
    /// file (inIsPackage true and isCompressed false). Throws for fewer than four bytes or a broken stream.
    static std::string FromStream(std::vector<std::uint8_t>& ioBytes, bool inIsPackage, bool isCompressed);
    /// The shipped data folder as an address, and the document's place in it, for log lines.
    std::string GetPackagePath();
    std::string GetFilePath();
    /// Reads a shipped file (the file-name part of inTarget) and calls back with its bytes, or none.
    dv::Routine Co_GetStreamingAssets(std::string inTarget, BytesCallback inCallback);

    /// The raw bytes of the last load (header restored), or none.
    const std::optional<std::vector<std::uint8_t>>& LoadedStream() const { return _loadedStream; }
    /// The document could not be read and the sh1 alert holds the start: the run ends on an error.
    bool IsStuckWithoutDocument() const { return _isStuckWithoutDocument; }

    /// Seconds a read of the shipped file may take.
    static constexpr double REQUEST_TIMEOUT = 15;

private:
    bool _isStuckWithoutDocument = false;
    std::string _fileUrl;
    std::string _fileName;
    std::string _packagePath;
    std::string _filePath;
    std::optional<std::vector<std::uint8_t>> _loadedStream;
    WaitForSignal _flag;
    // The worker's decode, until the first load takes it; its end is waited for when the helper goes.
    std::future<Decoded> _ahead;
};

}  // namespace deepvein
