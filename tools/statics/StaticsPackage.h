#pragma once
// The shipped form of the static data document: UTF-8 JSON in one bzip2 stream of
// block size 9 whose first four bytes carry our marker instead of the bzip2 header.
// The game restores the header before it decompresses, so the marker costs nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace deepvein::tools {

/// The four bytes that stand where the bzip2 header "BZh9" would.
inline constexpr std::array<std::uint8_t, 4> PACKAGE_MARKER = {'D', 'V', 'S', 'T'};
/// The header the game writes back before decompressing.
inline constexpr std::array<std::uint8_t, 4> BZIP2_HEADER = {0x42, 0x5A, 0x68, 0x39};

/// The shipped bytes of a document text.
std::vector<std::uint8_t> PackDocument(const std::string& inJsonText);
/// The document text of shipped bytes, read the way the game reads them. Throws
/// std::runtime_error (fewer than four bytes) or dv::CompressError (not a sound stream).
std::string UnpackDocument(std::vector<std::uint8_t> inFileBytes);

}  // namespace deepvein::tools
