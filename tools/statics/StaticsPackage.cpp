/*
 * Turns JSON text into its shipped bytes and back, with bzip2 compression and a swap of the first
 * four bytes.
 */
#include "tools/statics/StaticsPackage.h"

#include <algorithm>
#include <stdexcept>

#include "game/assets/Bzip2Extention.h"

namespace deepvein::tools {

std::vector<std::uint8_t> PackDocument(const std::string& inJsonText) {
    const std::vector<std::uint8_t> text(inJsonText.begin(), inJsonText.end());
    std::vector<std::uint8_t> packed = Bzip2Extention::Compress(text, 0, text.size());
    // Overwrites the header in place, so the packed size does not change.
    std::copy(PACKAGE_MARKER.begin(), PACKAGE_MARKER.end(), packed.begin());
    return packed;
}

std::string UnpackDocument(std::vector<std::uint8_t> inFileBytes) {
    // The copy below writes four bytes, so a shorter input must be stopped first.
    if (inFileBytes.size() < BZIP2_HEADER.size())
        throw std::runtime_error("the file has " + std::to_string(inFileBytes.size()) +
                                 " bytes, fewer than four");
    std::copy(BZIP2_HEADER.begin(), BZIP2_HEADER.end(), inFileBytes.begin());
    const std::vector<std::uint8_t> text = Bzip2Extention::Decompress(inFileBytes, 0, inFileBytes.size());
    return {text.begin(), text.end()};
}

}  // namespace deepvein::tools
