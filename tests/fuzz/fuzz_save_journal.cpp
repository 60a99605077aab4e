// The save journal a start finds on disk: arbitrary bytes must read as a whole journal or
// as none, never crash, and a journal read back writes the same bytes again. The bytes are
// tried as they are and with their own digest appended, so the mutations reach the entries.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/crypto/Crypto.h"
#include "game/data/SaveSetStorage.h"

namespace {

void ReadsBackWhole(std::span<const std::uint8_t> inBytes) {
    using deepvein::SaveSetStorage;
    const auto entries = SaveSetStorage::DecodeJournal(inBytes);
    if (!entries) return;
    const auto again = SaveSetStorage::EncodeJournal(*entries);
    if (!std::equal(again.begin(), again.end(), inBytes.begin(), inBytes.end())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize) {
    const std::span<const std::uint8_t> bytes(inData, inSize);
    ReadsBackWhole(bytes);
    dv::Bytes withDigest(bytes.begin(), bytes.end());
    const dv::Bytes digest = dv::Crypto::Sha256(bytes);
    withDigest.insert(withDigest.end(), digest.begin(), digest.end());
    ReadsBackWhole(withDigest);
    return 0;
}
