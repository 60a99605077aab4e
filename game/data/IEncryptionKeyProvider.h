#pragma once
// Supplies the AES keys of the secure stores, one per purpose.
#include <string>

#include "engine/crypto/Crypto.h"

namespace deepvein {

/// Source of store keys; the purpose is the store's prefix.
class IEncryptionKeyProvider {
public:
    virtual ~IEncryptionKeyProvider() = default;
    /// The 32-byte key for the purpose; the reference stays valid for the provider's lifetime.
    virtual const dv::Bytes& GetKey(const std::string& inPurpose) = 0;
};

}  // namespace deepvein
