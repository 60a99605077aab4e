/*
 * Packs and unpacks whole buffers in memory as bzip2 or gzip. The four functions share one loop:
 * point the library at the unread input and an empty stack buffer, make one call, count what it
 * consumed, append what it produced, then judge the return code. Appending comes before that
 * judgement because the call that reports the end of the stream can also deliver its last bytes.
 * Failures are thrown as CompressError, and a small owner struct closes the library state on
 * return and on throw alike.
 */
#include "engine/compress/Compress.h"

#include <bzlib.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

namespace dv::Compress {

namespace {

constexpr std::size_t CHUNK = std::size_t{64} * 1024;

// Both libraries count in unsigned int; feed them at most this much at a time.
constexpr std::size_t MAX_FEED = UINT_MAX / 2;

// Exactly inMaxBytes is still allowed. With a limit of 100000, a first chunk of 65536 passes, and
// 40000 more make 105536 and throw. Callers check before appending, so the output itself stays
// within the limit.
void KeepWithin(std::size_t inBytes, std::size_t inMaxBytes, const char* inFormat) {
    if (inBytes > inMaxBytes)
        throw CompressError(std::string(inFormat) + ": unpacks to more than " + std::to_string(inMaxBytes) +
                            " bytes");
}

// Cuts the length to what fits the library's counter. The rest is offered in later rounds of the
// caller's loop.
unsigned int Feed(std::size_t inLeft) {
    return static_cast<unsigned int>(inLeft < MAX_FEED ? inLeft : MAX_FEED);
}

std::string BzipCodeText(int inCode) {
    switch (inCode) {
        case BZ_DATA_ERROR:
            return "damaged data";
        case BZ_DATA_ERROR_MAGIC:
            return "not a bzip2 stream";
        case BZ_MEM_ERROR:
            return "out of memory";
        case BZ_PARAM_ERROR:
            return "bad parameter";
        case BZ_CONFIG_ERROR:
            return "library misconfigured";
        default:
            return "code " + std::to_string(inCode);
    }
}

// Open is set only after a successful init, so the destructor never ends a stream that was not
// started. The zeroed stream leaves the allocator hooks null, which selects the library's own
// allocation.
struct BzDecoder {
    bz_stream Stream{};
    bool Open = false;
    ~BzDecoder() {
        if (Open) BZ2_bzDecompressEnd(&Stream);
    }
};

struct BzEncoder {
    bz_stream Stream{};
    bool Open = false;
    ~BzEncoder() {
        if (Open) BZ2_bzCompressEnd(&Stream);
    }
};

struct ZInflater {
    z_stream Stream{};
    bool Open = false;
    ~ZInflater() {
        if (Open) inflateEnd(&Stream);
    }
};

// The library's state points back at its stream, so this struct must not be copied or moved once
// open. The same goes for the other three.
struct ZDeflater {
    z_stream Stream{};
    bool Open = false;
    ~ZDeflater() {
        if (Open) deflateEnd(&Stream);
    }
};

}  // namespace

Bytes Bzip2Compress(std::span<const std::uint8_t> inData, int inBlockSize) {
    if (inBlockSize < 1 || inBlockSize > 9) throw CompressError("bzip2: block size must be 1..9");
    BzEncoder enc;
    // The block size counts in units of 100,000 bytes. The zeros mean no diagnostics and the
    // default work factor.
    int rc = BZ2_bzCompressInit(&enc.Stream, inBlockSize, 0, 0);
    if (rc != BZ_OK) throw CompressError("bzip2: cannot start encoder: " + BzipCodeText(rc));
    enc.Open = true;

    Bytes out;
    out.reserve(inData.size() / 4 + 64);
    std::size_t consumed = 0;
    std::uint8_t buffer[CHUNK];
    for (;;) {
        std::size_t left = inData.size() - consumed;
        enc.Stream.next_in = const_cast<char*>(reinterpret_cast<const char*>(inData.data() + consumed));
        enc.Stream.avail_in = Feed(left);
        unsigned int fed = enc.Stream.avail_in;
        enc.Stream.next_out = reinterpret_cast<char*>(buffer);
        enc.Stream.avail_out = CHUNK;
        // Finishing starts once all remaining input fits in one feed. It then stays on, since the
        // remainder only shrinks, and bzip2 requires that after the first BZ_FINISH. Empty input
        // finishes on the first round.
        bool last = fed == left;
        rc = BZ2_bzCompress(&enc.Stream, last ? BZ_FINISH : BZ_RUN);
        // The library leaves the unread count in avail_in: with 1000 fed and 400 left, consumed
        // grows by 600.
        consumed += fed - enc.Stream.avail_in;
        out.insert(out.end(), buffer, buffer + (CHUNK - enc.Stream.avail_out));
        if (rc == BZ_STREAM_END) break;
        if (rc != BZ_RUN_OK && rc != BZ_FINISH_OK)
            throw CompressError("bzip2: encoding failed: " + BzipCodeText(rc));
    }
    return out;
}

Bytes Bzip2Decompress(std::span<const std::uint8_t> inData, std::size_t inMaxBytes) {
    BzDecoder dec;
    int rc = BZ2_bzDecompressInit(&dec.Stream, 0, 0);
    if (rc != BZ_OK) throw CompressError("bzip2: cannot start decoder: " + BzipCodeText(rc));
    dec.Open = true;

    Bytes out;
    // Four times the input is only a first guess at the size, capped so that it does not reserve
    // beyond the limit.
    out.reserve(std::min(inData.size() * 4, inMaxBytes));
    std::size_t consumed = 0;
    std::uint8_t buffer[CHUNK];
    for (;;) {
        dec.Stream.next_in = const_cast<char*>(reinterpret_cast<const char*>(inData.data() + consumed));
        dec.Stream.avail_in = Feed(inData.size() - consumed);
        unsigned int fed = dec.Stream.avail_in;
        dec.Stream.next_out = reinterpret_cast<char*>(buffer);
        dec.Stream.avail_out = CHUNK;
        rc = BZ2_bzDecompress(&dec.Stream);
        consumed += fed - dec.Stream.avail_in;
        std::size_t produced = CHUNK - dec.Stream.avail_out;
        KeepWithin(out.size() + produced, inMaxBytes, "bzip2");
        out.insert(out.end(), buffer, buffer + produced);
        // The first end of stream ends the work; bytes after it are not looked at.
        if (rc == BZ_STREAM_END) return out;
        if (rc != BZ_OK) throw CompressError("bzip2: " + BzipCodeText(rc));
        // Both conditions are needed: with all input consumed, the decoder may still hold output
        // for further rounds. Empty input also ends here.
        if (consumed == inData.size() && produced == 0)
            throw CompressError("bzip2: stream ends early (truncated data)");
    }
}

Bytes GzipCompress(std::span<const std::uint8_t> inData, int inLevel) {
    // Level 0 stores without compressing. zlib's own -1 for its default level is refused.
    if (inLevel < 0 || inLevel > 9) throw CompressError("gzip: level must be 0..9");
    ZDeflater def;
    // 15 window bits plus 16 asks zlib for a gzip wrapper.
    if (deflateInit2(&def.Stream, inLevel, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw CompressError("gzip: cannot start encoder");
    def.Open = true;

    Bytes out;
    std::size_t consumed = 0;
    std::uint8_t buffer[CHUNK];
    for (;;) {
        std::size_t left = inData.size() - consumed;
        def.Stream.next_in = const_cast<Bytef*>(inData.data() + consumed);
        def.Stream.avail_in = Feed(left);
        unsigned int fed = def.Stream.avail_in;
        def.Stream.next_out = buffer;
        def.Stream.avail_out = CHUNK;
        int rc = deflate(&def.Stream, fed == left ? Z_FINISH : Z_NO_FLUSH);
        consumed += fed - def.Stream.avail_in;
        out.insert(out.end(), buffer, buffer + (CHUNK - def.Stream.avail_out));
        if (rc == Z_STREAM_END) break;
        // Z_BUF_ERROR is not fatal in zlib; it says that the call could not go on with the buffers
        // it had, and the next round brings an empty one.
        if (rc != Z_OK && rc != Z_BUF_ERROR) throw CompressError("gzip: encoding failed");
    }
    return out;
}

Bytes GzipDecompress(std::span<const std::uint8_t> inData, std::size_t inMaxBytes) {
    // Checks the two gzip signature bytes first, so other data gets a clear message instead of a
    // decoder error.
    if (inData.size() < 2 || inData[0] != 0x1f || inData[1] != 0x8b)
        throw CompressError("gzip: not gzip data");
    ZInflater inf;
    if (inflateInit2(&inf.Stream, 15 + 16) != Z_OK) throw CompressError("gzip: cannot start decoder");
    inf.Open = true;

    Bytes out;
    out.reserve(std::min(inData.size() * 4, inMaxBytes));
    std::size_t consumed = 0;
    std::uint8_t buffer[CHUNK];
    for (;;) {
        inf.Stream.next_in = const_cast<Bytef*>(inData.data() + consumed);
        inf.Stream.avail_in = Feed(inData.size() - consumed);
        unsigned int fed = inf.Stream.avail_in;
        inf.Stream.next_out = buffer;
        inf.Stream.avail_out = CHUNK;
        int rc = inflate(&inf.Stream, Z_NO_FLUSH);
        consumed += fed - inf.Stream.avail_in;
        std::size_t produced = CHUNK - inf.Stream.avail_out;
        // Since out grows across members, the limit applies to their sum and not to each one.
        KeepWithin(out.size() + produced, inMaxBytes, "gzip");
        out.insert(out.end(), buffer, buffer + produced);
        if (rc == Z_STREAM_END) {
            // Another member may follow; padding zeros after the last one are tolerated.
            std::size_t rest = inData.size() - consumed;
            if (rest >= 2 && inData[consumed] == 0x1f && inData[consumed + 1] == 0x8b) {
                // The reset keeps the gzip setting and the allocated state. consumed already
                // stands at the next member's header, and its output is appended to the same
                // buffer.
                if (inflateReset(&inf.Stream) != Z_OK) throw CompressError("gzip: cannot restart decoder");
                continue;
            }
            return out;
        }
        if (rc == Z_DATA_ERROR) {
            throw CompressError(std::string("gzip: damaged data") +
                                (inf.Stream.msg ? std::string(": ") + inf.Stream.msg : std::string()));
        }
        if (rc == Z_MEM_ERROR) throw CompressError("gzip: out of memory");
        if (rc != Z_OK && rc != Z_BUF_ERROR) throw CompressError("gzip: decoding failed");
        // Z_BUF_ERROR passes the check above, so a decoder that is starved of input arrives here
        // and is reported as truncated.
        if (consumed == inData.size() && produced == 0)
            throw CompressError("gzip: data ends early (truncated)");
    }
}

}  // namespace dv::Compress
