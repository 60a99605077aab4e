/*
 * Compresses and decompresses a slice of a byte array with bzip2, checking the slice against the
 * array before the engine's codec sees it.
 */
#include "game/assets/Bzip2Extention.h"

#include <stdexcept>
#include <string>

#include "engine/compress/Compress.h"

namespace deepvein::Bzip2Extention {

namespace {

// The largest bzip2 block size, 900 kB; smaller values save memory but usually compress less.
constexpr int BLOCK_SIZE = 9;

std::span<const std::uint8_t> Range(std::span<const std::uint8_t> inData, std::size_t inOffset,
                                    std::size_t inSize) {
    // Comparing with the remainder avoids a wrapping offset + size. With 10 bytes, 8+3 throws
    // because 3 > 2, while 10+0 gives an empty slice.
    if (inOffset > inData.size() || inSize > inData.size() - inOffset) {
        throw std::out_of_range("[Bzip2Extention] range " + std::to_string(inOffset) + "+" +
                                std::to_string(inSize) + " is outside an array of " +
                                std::to_string(inData.size()) + " bytes");
    }
    return inData.subspan(inOffset, inSize);
}

}  // namespace

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> inByteArr, std::size_t inOffset,
                                   std::size_t inSize) {
    return dv::Compress::Bzip2Compress(Range(inByteArr, inOffset, inSize), BLOCK_SIZE);
}

std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> inData, std::size_t inOffset,
                                     std::size_t inSize, std::size_t inMaxBytes) {
    return dv::Compress::Bzip2Decompress(Range(inData, inOffset, inSize), inMaxBytes);
}

}  // namespace deepvein::Bzip2Extention
