#pragma once
// An encrypted key-value store for one family of records. Values are JSON objects;
// each write encrypts the object's compact JSON text with AES-256-CBC under the key
// of the store's prefix, with a fresh IV in front, and hands the bytes to a storage.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/IEncryptionKeyProvider.h"
#include "game/data/IStorageStrategy.h"

namespace deepvein {

/// Text keys to JSON-object values, cached in memory and written on SaveChanges().
class SecureStore {
public:
    /// Values keep their member order.
    using Json = nlohmann::ordered_json;
    /// Bytes of the initialisation vector in front of every stored value.
    static constexpr std::size_t IV_LENGTH = 16;

    /// Throws ArgumentNullError naming "prefix", "keyProvider" or "storageStrategy" when one is missing.
    SecureStore(std::string inPrefix, std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                std::shared_ptr<IStorageStrategy> inStorageStrategy);

    /// The cached value; else the stored one, decrypted and cached; else the default (not
    /// cached). A damaged entry is logged and reads as the default.
    Json Get(const std::string& inKey, const Json& inDefaultValue);
    /// Caches the value and marks the key dirty; nothing is written yet. A null value throws
    /// ArgumentNullError("value"); anything but a JSON object throws std::invalid_argument.
    void Set(const std::string& inKey, Json inValue);
    /// Writes every dirty key. The first failed write stops the pass and is passed on; the
    /// keys not yet written stay dirty.
    void SaveChanges();
    /// Drops the key and deletes its stored entry.
    void Remove(const std::string& inKey);
    /// Drops every key and clears the storage of this prefix.
    void Clear();

    const std::string& Prefix() const { return _prefix; }
    /// Whether the key was set since its last successful write.
    bool IsDirty(const std::string& inKey) const;

    /// Turns top-level members whose text is a whole number into tagged BigNumber objects,
    /// so amounts kept as plain digit strings decode like tagged ones. Nested members stay.
    static void TagWholeNumberTexts(Json& ioObject);
    /// Whether a text is a whole number: optional sign, digits, blanks around allowed.
    static bool IsWholeNumberText(const std::string& inText);

private:
    Json Decrypt(const dv::Bytes& inIv, std::span<const std::uint8_t> inCipher);
    void SaveValue(const std::string& inKey, const Json& inValue);

    std::map<std::string, Json> _cache;
    std::map<std::string, bool> _dirtyFlags;
    std::string _prefix;
    std::shared_ptr<IEncryptionKeyProvider> _keyProvider;
    std::shared_ptr<IStorageStrategy> _storageStrategy;
};

}  // namespace deepvein
