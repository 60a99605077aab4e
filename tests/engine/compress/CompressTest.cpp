/*
 * Runs the bzip2 and gzip codecs through one shared set of parameterised tests, then checks what
 * is particular to each format. The shared tests build input with SampleData, then pack and unpack
 * it through the function pointers of a Codec row, so another codec gets the same coverage from
 * one more row in CODECS. The last test reads streams stored as bytes, which catches a packer and
 * unpacker that agree with each other but not with the format.
 */
#include "engine/compress/Compress.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using dv::Bytes;
using dv::CompressError;
namespace Compress = dv::Compress;

Bytes TextBytes(const std::string& inText) {
    return {inText.begin(), inText.end()};
}

// Mixed content: a compressible run of text and incompressible noise, large enough to span several chunks.
Bytes SampleData(std::size_t inSize) {
    Bytes data;
    data.reserve(inSize);
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    while (data.size() < inSize) {
        const std::string line = "{\"level\":" + std::to_string(data.size()) + ",\"cost\":\"12.5aa\"}";
        data.insert(data.end(), line.begin(), line.end());
        for (int i = 0; i < 16 && data.size() < inSize; ++i)
            data.push_back(static_cast<std::uint8_t>(random()));
    }
    // The text line is added whole and may overshoot inSize; this cuts it back. For size 1 only
    // the opening brace of the first line is left.
    data.resize(inSize);
    return data;
}

// A call through a pointer cannot use default arguments, so the shared tests pass the limit to
// Unpack themselves, with SIZE_MAX for none in practice.
struct Codec {
    const char* Name;
    Bytes (*Pack)(std::span<const std::uint8_t>);
    Bytes (*Unpack)(std::span<const std::uint8_t>, std::size_t);
};

const Codec CODECS[] = {
    {"bzip2", [](std::span<const std::uint8_t> d) { return Compress::Bzip2Compress(d, 9); },
     Compress::Bzip2Decompress},
    {"gzip", [](std::span<const std::uint8_t> d) { return Compress::GzipCompress(d, 6); },
     Compress::GzipDecompress},
};

class CodecTest : public ::testing::TestWithParam<Codec> {};

TEST_P(CodecTest, RoundTripsEmptySmallAndMultiChunkData) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{300'000}}) {
        const Bytes data = SampleData(size);
        const Bytes packed = GetParam().Pack(data);
        // Both formats write a header and trailer even for no data, so empty output would be an
        // error.
        EXPECT_FALSE(packed.empty()) << size;
        EXPECT_EQ(GetParam().Unpack(packed, SIZE_MAX), data) << GetParam().Name << " size " << size;
    }
}

TEST_P(CodecTest, RejectsTruncatedDamagedAndForeignInput) {
    const Bytes packed = GetParam().Pack(SampleData(50'000));
    Bytes truncated(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2));
    Bytes damaged = packed;
    // XOR with a nonzero value changes each of the 32 bytes, whatever it held. The index stays in
    // range only if packed has at least 47 bytes, which the noise in the sample ensures.
    for (std::size_t i = packed.size() / 3; i < packed.size() / 3 + 32; ++i) damaged[i] ^= 0x5a;
    const Bytes cases[] = {truncated, damaged, TextBytes("{\"not\":\"compressed\"}"), Bytes{}};
    for (const Bytes& input : cases)
        EXPECT_THROW(GetParam().Unpack(input, SIZE_MAX), CompressError)
            << GetParam().Name << " input of " << input.size();
}

TEST_P(CodecTest, StopsAtTheLimitWhatUnpacksToMore) {
    // A bomb: 20 MB of zeros pack into a few hundred bytes; only the limit is ever held.
    const Bytes bomb = GetParam().Pack(Bytes(20'000'000, 0));
    // The bound is tight for gzip: deflate shrinks data by at most about 1032 to 1, so 20,000,000
    // zeros still take over 19,000 bytes.
    EXPECT_LT(bomb.size(), 20'000u);
    // EXPECT_THROW would not show the message, which must name the limit.
    try {
        GetParam().Unpack(bomb, 1'000'000);
        ADD_FAILURE() << GetParam().Name << ": the bomb unpacked";
    } catch (const CompressError& e) {
        EXPECT_NE(std::string(e.what()).find("unpacks to more than 1000000 bytes"), std::string::npos)
            << e.what();
    }
    // The limit itself is allowed, across chunk boundaries.
    const Bytes data = SampleData(300'000);
    const Bytes packed = GetParam().Pack(data);
    EXPECT_EQ(GetParam().Unpack(packed, data.size()), data);
    EXPECT_THROW(GetParam().Unpack(packed, data.size() - 1), CompressError);
}

// The codec's name ends the test's name, so it must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Streams, CodecTest, ::testing::ValuesIn(CODECS),
                         [](const auto& inInfo) { return std::string(inInfo.param.Name); });

TEST(Bzip2Test, WritesTheStandardSignatureWithTheBlockSize) {
    for (int blockSize : {1, 5, 9}) {
        const Bytes packed = Compress::Bzip2Compress(TextBytes("ore"), blockSize);
        // An assertion that ends the test, because the next line reads four bytes.
        ASSERT_GE(packed.size(), 4u);
        EXPECT_EQ(std::string(packed.begin(), packed.begin() + 4), "BZh" + std::to_string(blockSize));
    }
    // 0 and 10 lie just outside the valid block sizes, 1 to 9.
    EXPECT_THROW(Compress::Bzip2Compress(TextBytes("ore"), 0), CompressError);
    EXPECT_THROW(Compress::Bzip2Compress(TextBytes("ore"), 10), CompressError);
}

TEST(Bzip2Test, ReadsOnlyTheFirstStreamAndIgnoresTrailingBytes) {
    Bytes packed = Compress::Bzip2Compress(TextBytes("first"));
    const Bytes second = Compress::Bzip2Compress(TextBytes("second"));
    packed.insert(packed.end(), second.begin(), second.end());
    packed.push_back(0xff);
    // Neither the second stream nor the stray byte may add output or raise an error; gzip below
    // differs, joining its members.
    EXPECT_EQ(Compress::Bzip2Decompress(packed), TextBytes("first"));
}

TEST(GzipTest, ReadsConcatenatedMembersAsOneText) {
    Bytes packed = Compress::GzipCompress(TextBytes("gold "));
    const Bytes second = Compress::GzipCompress(TextBytes("and ore"));
    packed.insert(packed.end(), second.begin(), second.end());
    EXPECT_EQ(Compress::GzipDecompress(packed), TextBytes("gold and ore"));
}

TEST(GzipTest, RejectsABareZlibStreamAndBadLevels) {
    // A zlib stream (0x78 header) is not gzip, even though the body is the same deflate data.
    const Bytes zlibStream = {0x78, 0x9c, 0x4b, 0xcf, 0xcf, 0x49, 0x01, 0x00, 0x04, 0x1d, 0x01, 0xa4};
    EXPECT_THROW(Compress::GzipDecompress(zlibStream), CompressError);
    EXPECT_THROW(Compress::GzipCompress(TextBytes("x"), 10), CompressError);
}

}  // namespace

namespace {

// Streams written by the standard command-line tools (gzip -9n, bzip2 -9) of "deep vein".
TEST(CompressInteropTest, ReadsStreamsOfTheStandardTools) {
    const dv::Bytes gzipStream = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03,
                                  0x4b, 0x49, 0x4d, 0x2d, 0x50, 0x28, 0x4b, 0xcd, 0xcc, 0x03,
                                  0x00, 0x64, 0x41, 0x9d, 0x72, 0x09, 0x00, 0x00, 0x00};
    const dv::Bytes bzip2Stream = {0x42, 0x5a, 0x68, 0x39, 0x31, 0x41, 0x59, 0x26, 0x53, 0x59, 0xf8, 0x1e,
                                   0x02, 0x10, 0x00, 0x00, 0x00, 0x91, 0x80, 0x40, 0x00, 0x06, 0x21, 0x41,
                                   0x00, 0x20, 0x00, 0x31, 0x0c, 0x01, 0x01, 0xb2, 0x81, 0xc9, 0x4e, 0x3e,
                                   0x2e, 0xe4, 0x8a, 0x70, 0xa1, 0x21, 0xf0, 0x3c, 0x04, 0x20};
    const std::string expected = "deep vein";
    // Only reading is compared: a packer may write other bytes for the same text and still be
    // correct.
    EXPECT_EQ(dv::Compress::GzipDecompress(gzipStream), dv::Bytes(expected.begin(), expected.end()));
    EXPECT_EQ(dv::Compress::Bzip2Decompress(bzip2Stream), dv::Bytes(expected.begin(), expected.end()));
}

}  // namespace
