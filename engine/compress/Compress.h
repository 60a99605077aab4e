#pragma once
// Whole-buffer bzip2 and gzip streams. The static data document ships as a
// bzip2 stream; server answers may arrive gzip-encoded.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace dv {

using Bytes = std::vector<std::uint8_t>;

/// A stream could not be decoded (damaged, truncated, wrong format) or encoded.
class CompressError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Compress {

/// One complete bzip2 stream of the bytes; block size 1..9 (x 100 000 bytes).
Bytes Bzip2Compress(std::span<const std::uint8_t> inData, int inBlockSize = 9);
/// Decodes the first bzip2 stream of the bytes; anything after its end is ignored.
/// Throws CompressError when the stream is damaged, ends early or would unpack to more
/// than inMaxBytes (a small stream can unpack to gigabytes).
Bytes Bzip2Decompress(std::span<const std::uint8_t> inData, std::size_t inMaxBytes = SIZE_MAX);

/// A gzip member (RFC 1952) of the bytes; level 0..9.
Bytes GzipCompress(std::span<const std::uint8_t> inData, int inLevel = 6);
/// Decodes gzip data, every member of it when several follow each other.
/// Throws CompressError when the data is not gzip, is damaged, ends early or would unpack
/// to more than inMaxBytes.
Bytes GzipDecompress(std::span<const std::uint8_t> inData, std::size_t inMaxBytes = SIZE_MAX);

}  // namespace Compress
}  // namespace dv
