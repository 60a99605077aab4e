/*
 * Turns lists of named byte blobs into a single pack file image and back, and looks entries up in
 * a loaded pack. Writing checks each entry before appending it, so a bad list throws and returns
 * no bytes. Reading moves a bounds-checked cursor through the input in exactly the order the
 * writer appended, so a layout change must be made on both sides together with the version. Lookup
 * is a linear scan in file order, and the first match wins.
 */
#include "game/assets/AssetPack.h"

#include <set>

namespace deepvein {
namespace {
// Sized to four chars, so no terminating zero gets into the file.
constexpr char MAGIC[4] = {'D', 'V', 'P', 'K'};

void PutU32(std::vector<std::uint8_t>& ioOut, std::uint32_t inValue) {
    for (int i = 0; i < 4; ++i) ioOut.push_back(static_cast<std::uint8_t>(inValue >> (8 * i)));
}

// Keeps a reference and hands out pointers into the vector, which must therefore outlive the
// reader and stay unchanged.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& inBytes) : _bytes(inBytes) {}
    const std::uint8_t* Take(std::size_t inCount, const char* inWhat) {
        // _at never passes the size, so the subtraction cannot wrap, whereas _at + inCount could
        // for a huge length read from the file.
        if (_bytes.size() - _at < inCount)
            throw AssetPackError(std::string("asset pack ends inside ") + inWhat + " at byte " +
                                 std::to_string(_at));
        const std::uint8_t* p = _bytes.data() + _at;
        _at += inCount;
        return p;
    }
    std::uint32_t U32(const char* inWhat) {
        const std::uint8_t* p = Take(4, inWhat);
        // Each byte is widened to unsigned before shifting, since a byte of 0x80 or more shifted
        // by 24 as an int would reach the sign bit.
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
    std::uint16_t U16(const char* inWhat) {
        const std::uint8_t* p = Take(2, inWhat);
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }
    bool AtEnd() const { return _at == _bytes.size(); }

private:
    const std::vector<std::uint8_t>& _bytes;
    std::size_t _at = 0;
};
}  // namespace

std::vector<std::uint8_t> AssetPackFormat::Write(const std::vector<AssetPackEntry>& inEntries) {
    std::vector<std::uint8_t> out(MAGIC, MAGIC + 4);
    PutU32(out, VERSION);
    PutU32(out, static_cast<std::uint32_t>(inEntries.size()));
    // The views point into inEntries, which stays unchanged during the call, so no name is copied.
    std::set<std::string_view> names;
    for (const AssetPackEntry& e : inEntries) {
        if (e.Name.empty() || e.Name.size() > 0xFFFF)
            throw AssetPackError("asset pack entry name must be 1 to 65535 bytes: \"" + e.Name.substr(0, 40) +
                                 "\"");
        if (!names.insert(e.Name).second) throw AssetPackError("asset pack entry named twice: " + e.Name);
        if (e.Bytes.size() > 0xFFFFFFFFu) throw AssetPackError("asset pack entry over 4 GiB: " + e.Name);
        // Low byte first, as U16 reads it: a length of 300 (0x012C) is stored as 2C 01.
        out.push_back(static_cast<std::uint8_t>(e.Name.size()));
        out.push_back(static_cast<std::uint8_t>(e.Name.size() >> 8));
        out.insert(out.end(), e.Name.begin(), e.Name.end());
        PutU32(out, static_cast<std::uint32_t>(e.Bytes.size()));
        out.insert(out.end(), e.Bytes.begin(), e.Bytes.end());
    }
    return out;
}

std::vector<AssetPackEntry> AssetPackFormat::Read(const std::vector<std::uint8_t>& inBytes) {
    Reader in(inBytes);
    const std::uint8_t* magic = in.Take(4, "the magic");
    if (!std::equal(magic, magic + 4, MAGIC)) throw AssetPackError("not an asset pack (no DVPK magic)");
    if (const std::uint32_t version = in.U32("the version"); version != VERSION)
        throw AssetPackError("asset pack version " + std::to_string(version) + " is not " +
                             std::to_string(VERSION));
    const std::uint32_t count = in.U32("the entry count");
    std::vector<AssetPackEntry> entries;
    // The count is not used to reserve memory; one that is too large throws as soon as an entry
    // runs past the end.
    for (std::uint32_t i = 0; i < count; ++i) {
        AssetPackEntry e;
        const std::uint16_t nameLength = in.U16("an entry name length");
        const std::uint8_t* name = in.Take(nameLength, "an entry name");
        e.Name.assign(name, name + nameLength);
        const std::uint32_t size = in.U32("an entry length");
        const std::uint8_t* data = in.Take(size, "the data of an entry");
        e.Bytes.assign(data, data + size);
        entries.push_back(std::move(e));
    }
    if (!in.AtEnd()) throw AssetPackError("asset pack has bytes after its last entry");
    return entries;
}

const AssetPackEntry* AssetPack::Find(std::string_view inName, std::string_view inExtension) const {
    // "click" with "wav" needs 5 + 1 + 3 = 9 characters, as in "click.wav". The length test comes
    // first, which keeps the index of the dot in range.
    for (const AssetPackEntry& e : _entries) {
        const std::string_view n = e.Name;
        if (n.size() == inName.size() + 1 + inExtension.size() && n.starts_with(inName) &&
            n[inName.size()] == '.' && n.ends_with(inExtension))
            return &e;
    }
    // Runs only after the first pass finds nothing, so asking for "click.wav" prefers an entry
    // "click.wav.wav" to "click.wav".
    for (const AssetPackEntry& e : _entries)
        if (e.Name == inName &&
            std::string_view(e.Name).ends_with(std::string(".") + std::string(inExtension)))
            return &e;
    return nullptr;
}

}  // namespace deepvein
