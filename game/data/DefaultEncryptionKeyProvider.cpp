#include "game/data/DefaultEncryptionKeyProvider.h"

#include "game/data/ArgumentNullError.h"

namespace deepvein {

DefaultEncryptionKeyProvider::DefaultEncryptionKeyProvider(std::string inMasterKey)
    : _masterKey(std::move(inMasterKey)) {
    if (_masterKey.empty()) throw ArgumentNullError("masterKey");
}

const dv::Bytes& DefaultEncryptionKeyProvider::GetKey(const std::string& inPurpose) {
    if (auto it = _keyCache.find(inPurpose); it != _keyCache.end()) return it->second;
    return _keyCache.emplace(inPurpose, DeriveKey(_masterKey, inPurpose)).first->second;
}

dv::Bytes DefaultEncryptionKeyProvider::DeriveKey(const std::string& inMasterKey,
                                                  const std::string& inPurpose) {
    return dv::Crypto::Pbkdf2Sha1(dv::Crypto::AsBytes(inMasterKey), dv::Crypto::AsBytes(inPurpose),
                                  ITERATIONS, KEY_LENGTH);
}

}  // namespace deepvein
