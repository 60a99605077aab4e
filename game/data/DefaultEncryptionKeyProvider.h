#pragma once
// Store keys derived from the master key with PBKDF2-HMAC-SHA1, each derived once.
#include <future>
#include <map>
#include <string>
#include <vector>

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

    /// The purpose's key, derived on first use; waits for one that DeriveAhead is still deriving.
    const dv::Bytes& GetKey(const std::string& inPurpose) override;

    /// Starts deriving these purposes' keys at once, side by side, so the stores' first reads and
    /// writes find them ready. Without threads or a second core each key is derived when first asked for.
    void DeriveAhead(const std::vector<std::string>& inPurposes);

    /// The derivation itself, for readers of store files outside the game.
    static dv::Bytes DeriveKey(const std::string& inMasterKey, const std::string& inPurpose);

private:
    std::map<std::string, dv::Bytes> _keyCache;
    // Keys being derived off the main thread; each moves to _keyCache when first asked for.
    std::map<std::string, std::future<dv::Bytes>> _pending;
    std::string _masterKey;
};

}  // namespace deepvein
