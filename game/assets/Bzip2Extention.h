#pragma once
// Byte ranges as single bzip2 streams; the static data loader unpacks the shipped
// document with Decompress.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace deepvein::Bzip2Extention {

/// One complete bzip2 stream (block size 9, "BZh9" first) of inSize bytes from inOffset.
/// Throws std::out_of_range when the range leaves the array.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> inByteArr, std::size_t inOffset,
                                   std::size_t inSize);

/// The bytes of the first bzip2 stream held in inSize bytes from inOffset; bytes after that
/// stream's end are ignored. Throws std::out_of_range for a bad range and dv::CompressError
/// for a damaged, truncated or foreign stream, or one that unpacks to more than inMaxBytes.
std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> inData, std::size_t inOffset,
                                     std::size_t inSize, std::size_t inMaxBytes = SIZE_MAX);

}  // namespace deepvein::Bzip2Extention
