#pragma once
// The game's content pack: one file holding named assets. Layout, all numbers
// little-endian: "DVPK", a format version (u32, 1), the entry count (u32), then
// per entry its name length (u16), the UTF-8 name ("stem.suffix", the suffix one
// of AssetExtension), the data length (u32) and the data bytes.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace deepvein {

/// The usual suffixes of pack contents.
namespace AssetExtension {
inline constexpr std::string_view SPRITE_ATLAS = "spriteatlas";
inline constexpr std::string_view PNG = "png";
inline constexpr std::string_view JSON = "json";
inline constexpr std::string_view WAV = "wav";
inline constexpr std::string_view ASSET = "asset";
inline constexpr std::string_view MATERIAL = "mat";
/// The engine's templates (what other engines call prefabs), stored as their registered name.
inline constexpr std::string_view TEMPLATE = "template";
}  // namespace AssetExtension

/// A pack that cannot be read or written; the message says what is wrong and where.
class AssetPackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One named asset of a pack file.
struct AssetPackEntry {
    std::string Name;
    std::vector<std::uint8_t> Bytes;
};

/// Reading and writing the pack layout.
namespace AssetPackFormat {
inline constexpr std::uint32_t VERSION = 1;
/// The file bytes for the entries; names must be unique, non-empty and at most 65535 bytes.
std::vector<std::uint8_t> Write(const std::vector<AssetPackEntry>& inEntries);
/// The entries of a pack file; throws AssetPackError on a bad magic, version or length.
std::vector<AssetPackEntry> Read(const std::vector<std::uint8_t>& inBytes);
}  // namespace AssetPackFormat

/// An asset taken out of a loaded pack; unloading its pack destroys it.
class PackAsset : public dv::Object {
public:
    /// The name it was asked for by (no suffix).
    std::string Name;
    /// Its suffix in the pack.
    std::string Extension;
    std::vector<std::uint8_t> Bytes;
    /// The bytes as text.
    std::string Text() const { return {Bytes.begin(), Bytes.end()}; }
};

/// A sound file (WAV) from a pack.
class SoundAsset final : public PackAsset {
public:
    static constexpr std::string_view EXTENSION = AssetExtension::WAV;
};
/// A JSON document from a pack.
class JsonAsset final : public PackAsset {
public:
    static constexpr std::string_view EXTENSION = AssetExtension::JSON;
};
/// A picture (PNG) from a pack.
class ImageAsset final : public PackAsset {
public:
    static constexpr std::string_view EXTENSION = AssetExtension::PNG;
};

/// A loaded pack: its entries, by name.
class AssetPack final : public dv::Object {
public:
    explicit AssetPack(std::vector<AssetPackEntry> inEntries) : _entries(std::move(inEntries)) {}
    /// The entry "inName.inExtension" (or exactly inName when it already ends so), or null.
    const AssetPackEntry* Find(std::string_view inName, std::string_view inExtension) const;
    const std::vector<AssetPackEntry>& Entries() const { return _entries; }

private:
    std::vector<AssetPackEntry> _entries;
};

}  // namespace deepvein
