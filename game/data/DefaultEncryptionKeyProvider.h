#pragma once
// Store keys derived from the master key with PBKDF2-HMAC-SHA1, each derived once.
#include <map>
#include <string>

#include "game/data/IEncryptionKeyProvider.h"

namespace deepvein {

/// Derives a store's key from the master key (password) and the purpose (salt).
class DefaultEncryptionKeyProvider final : public IEncryptionKeyProvider {
public:
    /// PBKDF2 rounds and key bytes; changing either makes every save unreadable.
    static constexpr int ITERATIONS = 10000;
    static constexpr std::size_t KEY_LENGTH = 32;

    /// Throws ArgumentNullError("masterKey") for an empty master key.
    explicit DefaultEncryptionKeyProvider(std::string inMasterKey);

    const dv::Bytes& GetKey(const std::string& inPurpose) override;

    /// The derivation itself, for readers of store files outside the game.
    static dv::Bytes DeriveKey(const std::string& inMasterKey, const std::string& inPurpose);

private:
    std::map<std::string, dv::Bytes> _keyCache;
    std::string _masterKey;
};

}  // namespace deepvein
