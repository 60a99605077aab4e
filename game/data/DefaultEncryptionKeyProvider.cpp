#include "game/data/DefaultEncryptionKeyProvider.h"

#include <system_error>
#include <thread>

#include "game/data/ArgumentNullError.h"

namespace deepvein {

DefaultEncryptionKeyProvider::DefaultEncryptionKeyProvider(std::string inMasterKey)
    : _masterKey(std::move(inMasterKey)) {
    if (_masterKey.empty()) throw ArgumentNullError("masterKey");
}

const dv::Bytes& DefaultEncryptionKeyProvider::GetKey(const std::string& inPurpose) {
    if (auto it = _keyCache.find(inPurpose); it != _keyCache.end()) return it->second;
    if (auto it = _pending.find(inPurpose); it != _pending.end()) {
        // A failed derivation ahead is not the last word: it is tried again here, on this thread.
        dv::Bytes key;
        try {
            key = it->second.get();
        } catch (const std::exception&) {
            key = DeriveKey(_masterKey, inPurpose);
        }
        _pending.erase(it);
        return _keyCache.emplace(inPurpose, std::move(key)).first->second;
    }
    return _keyCache.emplace(inPurpose, DeriveKey(_masterKey, inPurpose)).first->second;
}

void DefaultEncryptionKeyProvider::DeriveAhead(const std::vector<std::string>& inPurposes) {
    // One core gains nothing, and a build without threads (the web player's) reports one: there a
    // started derivation would never run, and the first read would wait for ever.
    if (std::thread::hardware_concurrency() < 2) return;
    for (const std::string& purpose : inPurposes) {
        if (_keyCache.contains(purpose) || _pending.contains(purpose)) continue;
        try {
            // Each derivation reads only its own copies, so they run side by side.
            _pending.emplace(purpose, std::async(std::launch::async, DeriveKey, _masterKey, purpose));
        } catch (const std::system_error&) {
            return;  // a platform without threads derives each key when first asked for
        }
    }
}

dv::Bytes DefaultEncryptionKeyProvider::DeriveKey(const std::string& inMasterKey,
                                                  const std::string& inPurpose) {
    return dv::Crypto::Pbkdf2Sha1(dv::Crypto::AsBytes(inMasterKey), dv::Crypto::AsBytes(inPurpose),
                                  ITERATIONS, KEY_LENGTH);
}

}  // namespace deepvein
