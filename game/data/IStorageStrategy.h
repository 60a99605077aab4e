#pragma once
// Where a secure store's encrypted bytes live: files, or preference entries.
#include <optional>
#include <string>

#include "engine/crypto/Crypto.h"

namespace deepvein {

/// Reads and writes the stored bytes of one entry of a store.
class IStorageStrategy {
public:
    virtual ~IStorageStrategy() = default;
    /// The stored bytes, or none when there is no entry or it cannot be read (logged).
    virtual std::optional<dv::Bytes> Read(const std::string& inPrefix, const std::string& inKey) = 0;
    /// Replaces the whole entry; throws when that fails.
    virtual void Write(const std::string& inPrefix, const std::string& inKey, const dv::Bytes& inData) = 0;
    /// Removes the entry if there is one.
    virtual void Delete(const std::string& inPrefix, const std::string& inKey) = 0;
    /// Removes the entries of the prefix that this storage can attribute to it.
    virtual void Clear(const std::string& inPrefix) = 0;
};

}  // namespace deepvein
