#pragma once
// Store entries as Base64 texts in the preference store (the web player's storage).
#include "game/data/IStorageStrategy.h"

namespace deepvein {

/// Stores each entry under the preference name "{prefix}_{key}".
class PreferencesStorage final : public IStorageStrategy {
public:
    std::optional<dv::Bytes> Read(const std::string& inPrefix, const std::string& inKey) override;
    /// Stores the Base64 text, then flushes the preference store to disk.
    void Write(const std::string& inPrefix, const std::string& inKey, const dv::Bytes& inData) override;
    void Delete(const std::string& inPrefix, const std::string& inKey) override;
    /// Removes every entry whose name starts with "{prefix}_", then flushes.
    void Clear(const std::string& inPrefix) override;

    static std::string EntryNameOf(const std::string& inPrefix, const std::string& inKey) {
        return inPrefix + "_" + inKey;
    }
};

}  // namespace deepvein
