/*
 * Checks the bzip2 helper through round trips: a range of an array is packed, unpacked and
 * compared with the source bytes. The remaining cases cover empty input, a stream embedded in
 * other data, and the errors that bad ranges and damaged streams raise.
 */
#include "game/assets/Bzip2Extention.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/compress/Compress.h"

namespace deepvein {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& inText) {
    return {inText.begin(), inText.end()};
}

TEST(Bzip2ExtentionTest, CompressesTheRangeAsOneBlockSizeNineStream) {
    const auto source = Bytes("--{\"data\":{}}--");
    // Offset 2 skips the leading dashes, and 15 - 4 = 11 bytes stops before the trailing ones.
    const auto packed = Bzip2Extention::Compress(source, 2, source.size() - 4);
    ASSERT_GE(packed.size(), 4u);
    // A bzip2 stream opens with "BZh" and a digit for the block size, 9 being the largest.
    EXPECT_EQ(std::string(packed.begin(), packed.begin() + 4), "BZh9");
    EXPECT_EQ(Bzip2Extention::Decompress(packed, 0, packed.size()), Bytes("{\"data\":{}}"));
}

TEST(Bzip2ExtentionTest, ZeroBytesMakeAValidStreamOfNothing) {
    const auto packed = Bzip2Extention::Compress({}, 0, 0);
    EXPECT_FALSE(packed.empty());
    EXPECT_TRUE(Bzip2Extention::Decompress(packed, 0, packed.size()).empty());
}

TEST(Bzip2ExtentionTest, DecompressReadsAStreamInsideALargerArrayAndIgnoresWhatFollows) {
    const auto packed = Bzip2Extention::Compress(Bytes("ore"), 0, 3);
    std::vector<std::uint8_t> framed = Bytes("xyz");
    framed.insert(framed.end(), packed.begin(), packed.end());
    const auto tail = Bytes("trailing garbage");
    framed.insert(framed.end(), tail.begin(), tail.end());
    // The length given still covers the tail, so the reader must stop at the stream's own end
    // mark.
    EXPECT_EQ(Bzip2Extention::Decompress(framed, 3, framed.size() - 3), Bytes("ore"));
}

TEST(Bzip2ExtentionTest, BadRangesAndDamagedStreamsReachTheCaller) {
    const auto packed = Bzip2Extention::Compress(Bytes("gold"), 0, 4);
    // 2 + 3 = 5 runs past the four bytes of "gold".
    EXPECT_THROW(Bzip2Extention::Compress(Bytes("gold"), 2, 3), std::out_of_range);
    // A start beyond the end is refused even for a length of zero.
    EXPECT_THROW(Bzip2Extention::Decompress(packed, packed.size() + 1, 0), std::out_of_range);
    EXPECT_THROW(Bzip2Extention::Decompress(packed, 0, packed.size() - 1), dv::CompressError);
    EXPECT_THROW(Bzip2Extention::Decompress(Bytes("{\"data\":{}}"), 0, 11), dv::CompressError);
}

}  // namespace
}  // namespace deepvein
