/*
 * Collects writes into a set and carries them out through a journal made of a magic text, an entry
 * count, length-prefixed pieces and a closing SHA-256 digest. BeginSet makes Write gather into
 * _pending; CommitSet merges that with _outstanding, stores the journal and leaves the rest to
 * ApplyOutstanding. While _outstanding holds entries, Read answers from it, and direct writes and
 * deletions finish it first. Recover belongs at the start of a run, before other writes, since it
 * alone loads a journal found in the inner storage.
 */
#include "game/data/SaveSetStorage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/data/ArgumentNullError.h"

namespace deepvein {
namespace {

constexpr std::string_view MAGIC = "DVSET1";
constexpr std::size_t DIGEST_BYTES = 32;

// Appends the value as four bytes, lowest first: 300 (0x12C) becomes 2C 01 00 00. A value beyond
// 32 bits throws, because a cut length would misplace every piece after it.
void PutU32(dv::Bytes& ioBytes, std::size_t inValue) {
    if (inValue > 0xFFFFFFFFu) throw std::length_error("save set entry too large");
    for (int shift = 0; shift < 32; shift += 8)
        ioBytes.push_back(static_cast<std::uint8_t>(inValue >> shift));
}

void PutPiece(dv::Bytes& ioBytes, std::span<const std::uint8_t> inPiece) {
    PutU32(ioBytes, inPiece.size());
    ioBytes.insert(ioBytes.end(), inPiece.begin(), inPiece.end());
}

// Reads pieces off the front of a journal; every read checks what is left.
struct Reader {
    std::span<const std::uint8_t> Rest;

    std::optional<std::uint32_t> U32() {
        if (Rest.size() < 4) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(Rest[i]) << (8 * i);
        Rest = Rest.subspan(4);
        return value;
    }
    std::optional<std::span<const std::uint8_t>> Piece() {
        const auto length = U32();
        // The length comes from the bytes themselves, so it is held against what is left; first()
        // with a larger count would be undefined behaviour.
        if (!length || *length > Rest.size()) return std::nullopt;
        auto piece = Rest.first(*length);
        Rest = Rest.subspan(*length);
        return piece;
    }
};

}  // namespace

SaveSetStorage::SaveSetStorage(std::shared_ptr<IStorageStrategy> inInner) : _inner(std::move(inInner)) {
    if (!_inner) throw ArgumentNullError("inner");
}

dv::Bytes SaveSetStorage::EncodeJournal(const Entries& inEntries) {
    dv::Bytes bytes(MAGIC.begin(), MAGIC.end());
    PutU32(bytes, inEntries.size());
    for (const auto& [where, data] : inEntries) {
        PutPiece(bytes, dv::Crypto::AsBytes(where.first));
        PutPiece(bytes, dv::Crypto::AsBytes(where.second));
        PutPiece(bytes, data);
    }
    const dv::Bytes digest = dv::Crypto::Sha256(bytes);
    bytes.insert(bytes.end(), digest.begin(), digest.end());
    return bytes;
}

std::optional<SaveSetStorage::Entries> SaveSetStorage::DecodeJournal(std::span<const std::uint8_t> inBytes) {
    // A journal without entries takes 6 + 4 + 32 = 42 bytes. Anything shorter would also make the
    // subtraction below wrap around.
    if (inBytes.size() < MAGIC.size() + 4 + DIGEST_BYTES) return std::nullopt;
    if (!std::equal(MAGIC.begin(), MAGIC.end(), inBytes.begin())) return std::nullopt;
    const auto body = inBytes.first(inBytes.size() - DIGEST_BYTES);
    const dv::Bytes digest = dv::Crypto::Sha256(body);
    if (!std::equal(digest.begin(), digest.end(), inBytes.end() - DIGEST_BYTES)) return std::nullopt;

    Reader reader{body.subspan(MAGIC.size())};
    const auto count = reader.U32();
    if (!count) return std::nullopt;
    Entries entries;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto prefix = reader.Piece();
        // A failed piece stops the ones after it, so testing data alone covers all three. A count
        // larger than the body can fill ends there too.
        const auto key = prefix ? reader.Piece() : std::nullopt;
        const auto data = key ? reader.Piece() : std::nullopt;
        if (!data) return std::nullopt;
        // Written in order, each entry once: anything else is not a journal this game wrote.
        std::pair<std::string, std::string> where{dv::Crypto::ToText(*prefix), dv::Crypto::ToText(*key)};
        if (!entries.empty() && !(entries.rbegin()->first < where)) return std::nullopt;
        entries.emplace_hint(entries.end(), std::move(where), dv::Bytes(data->begin(), data->end()));
    }
    // Leftover bytes mean that count and contents disagree, so the whole journal is refused.
    if (!reader.Rest.empty()) return std::nullopt;
    return entries;
}

std::optional<dv::Bytes> SaveSetStorage::Read(const std::string& inPrefix, const std::string& inKey) {
    if (_isCollecting)
        if (auto it = _pending.find({inPrefix, inKey}); it != _pending.end()) return it->second;
    // The inner storage may still hold the older value of these entries.
    if (auto it = _outstanding.find({inPrefix, inKey}); it != _outstanding.end()) return it->second;
    return _inner->Read(inPrefix, inKey);
}

void SaveSetStorage::Write(const std::string& inPrefix, const std::string& inKey, const dv::Bytes& inData) {
    if (_isCollecting) {
        _pending[{inPrefix, inKey}] = inData;
        return;
    }
    // An earlier journal has to be finished first: replayed after this write, it would put its
    // older value over the new one.
    ApplyOutstanding();
    _inner->Write(inPrefix, inKey, inData);
}

// Deletions are not collected; they reach the inner storage at once, even while a set is open. The
// journal is applied before, or its replay would bring the entry back.
void SaveSetStorage::Delete(const std::string& inPrefix, const std::string& inKey) {
    _pending.erase({inPrefix, inKey});
    ApplyOutstanding();
    _inner->Delete(inPrefix, inKey);
}

void SaveSetStorage::Clear(const std::string& inPrefix) {
    std::erase_if(_pending, [&](const auto& inEntry) { return inEntry.first.first == inPrefix; });
    ApplyOutstanding();
    _inner->Clear(inPrefix);
}

void SaveSetStorage::BeginSet() {
    _pending.clear();
    _isCollecting = true;
}

void SaveSetStorage::AbandonSet() {
    _pending.clear();
    _isCollecting = false;
}

void SaveSetStorage::CommitSet() {
    _isCollecting = false;
    // A journal an earlier failure left goes into this one, so one journal always holds every
    // entry not yet written.
    Entries entries = _outstanding;
    // The newer write wins: outstanding A=1, B=2 with pending B=3, C=4 gives A=1, B=3, C=4.
    for (auto& [where, data] : _pending) entries[where] = std::move(data);
    _pending.clear();
    if (entries.empty()) return;
    _inner->Write(JOURNAL_PREFIX, JOURNAL_KEY, EncodeJournal(entries));
    // Assigned only after the journal is stored; if that write throws, _outstanding keeps what it
    // held before.
    _outstanding = std::move(entries);
    ApplyOutstanding();
}

// Entries are written as whole values, so after a failure a later call can start again from the
// first one without harm.
void SaveSetStorage::ApplyOutstanding() {
    if (_outstanding.empty()) return;
    for (const auto& [where, data] : _outstanding) _inner->Write(where.first, where.second, data);
    // The journal goes only after the last entry is written; removed earlier, a kill in between
    // would leave a mixed save with nothing to finish it.
    _inner->Delete(JOURNAL_PREFIX, JOURNAL_KEY);
    _outstanding.clear();
}

bool SaveSetStorage::Recover() {
    const auto stored = _inner->Read(JOURNAL_PREFIX, JOURNAL_KEY);
    if (!stored) return false;
    auto entries = DecodeJournal(*stored);
    if (!entries) {
        dv::Log::Error(std::string(LOG_TAG) + " A damaged save journal was removed; the previous save stays");
        _inner->Delete(JOURNAL_PREFIX, JOURNAL_KEY);
        return false;
    }
    dv::Log::Info(std::string(LOG_TAG) + " Finished a save that was cut short (" +
                  std::to_string(entries->size()) + " entries)");
    _outstanding = std::move(*entries);
    try {
        ApplyOutstanding();
    } catch (const std::exception& e) {
        // Reads are served from the journal until the next write finishes it.
        dv::Log::Error(std::string(LOG_TAG) + " Error in Recover: " + e.what());
    }
    // Also true when applying failed, as the journal itself was whole and its entries stay in
    // _outstanding.
    return true;
}

}  // namespace deepvein
