/*
 * Turns a list of files into one pack, held in memory until every input has been read and
 * accepted. Each file's suffix is checked before it is opened, and its bytes become an entry under
 * the bare file name, directories dropped. Writing to disk starts only after that, so a rejected
 * input leaves an existing pack untouched.
 */
#include "tools/pack/AssetPackTool.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace deepvein::AssetPackTool {
namespace fs = std::filesystem;

std::vector<std::uint8_t> PackFiles(const std::vector<fs::path>& inFiles) {
    static constexpr std::array KINDS{
        AssetExtension::SPRITE_ATLAS, AssetExtension::PNG,      AssetExtension::JSON,    AssetExtension::WAV,
        AssetExtension::ASSET,        AssetExtension::MATERIAL, AssetExtension::TEMPLATE};
    std::vector<AssetPackEntry> entries;
    for (const fs::path& file : inFiles) {
        const std::string suffix = file.extension().string();
        // The length test must come first: substr(1) throws out_of_range on an empty suffix, and
        // "name." yields just ".".
        if (suffix.size() < 2 ||
            std::find(KINDS.begin(), KINDS.end(), std::string_view(suffix).substr(1)) == KINDS.end())
            throw AssetPackError(file.string() + ": \"" + suffix + "\" is not a kind a pack holds");
        std::ifstream in(file, std::ios::binary);
        if (!in) throw AssetPackError(file.string() + ": cannot be read");
        AssetPackEntry e;
        e.Name = file.filename().string();
        // Stream-buffer iterators copy raw bytes; formatted extraction would skip whitespace.
        e.Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) throw AssetPackError(file.string() + ": read failed");
        entries.push_back(std::move(e));
    }
    return AssetPackFormat::Write(entries);
}

void WritePack(const fs::path& inOut, const std::vector<fs::path>& inFiles) {
    const std::vector<std::uint8_t> bytes = PackFiles(inFiles);
    if (inOut.has_parent_path()) fs::create_directories(inOut.parent_path());
    // Kept beside the target, "out/a.pack.part" for "out/a.pack", so the rename stays within one
    // directory.
    const fs::path temp = inOut.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw AssetPackError("cannot write " + temp.string());
    }
    fs::rename(temp, inOut);
}

}  // namespace deepvein::AssetPackTool
