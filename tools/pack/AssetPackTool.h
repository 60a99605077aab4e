#pragma once
// Making content packs from files at build time: each file becomes an entry
// named by its file name ("stem.suffix"); the suffix must be one of AssetExtension.
#include <filesystem>
#include <vector>

#include "game/assets/AssetPack.h"

namespace deepvein::AssetPackTool {

/// The pack bytes of the files, in the order given; throws AssetPackError naming the file
/// that is missing, unreadable, of an unknown suffix or named twice.
std::vector<std::uint8_t> PackFiles(const std::vector<std::filesystem::path>& inFiles);
/// Packs the files and writes the pack whole (through a temporary file, so a failed run leaves no half pack).
void WritePack(const std::filesystem::path& inOut, const std::vector<std::filesystem::path>& inFiles);

}  // namespace deepvein::AssetPackTool
