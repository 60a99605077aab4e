/*
 * Keeps binary entries as Base64 text under prefixed preference names; reading decodes what
 * writing encoded, and writing, deleting and clearing each end with a save of the store.
 */
#include "game/data/PreferencesStorage.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace deepvein {

std::optional<dv::Bytes> PreferencesStorage::Read(const std::string& inPrefix, const std::string& inKey) {
    const std::string name = EntryNameOf(inPrefix, inKey);
    const auto text = dv::Preferences::Get().GetString(name);
    if (!text) return std::nullopt;
    try {
        return dv::Crypto::Base64Decode(*text);
    } catch (const std::exception& e) {
        // Text that fails to decode is logged and then reported like an absent entry, so callers
        // cannot tell the two apart by the result.
        dv::Log::Error("Failed to decode data for key " + name + ": " + e.what());
        return std::nullopt;
    }
}

void PreferencesStorage::Write(const std::string& inPrefix, const std::string& inKey,
                               const dv::Bytes& inData) {
    auto& preferences = dv::Preferences::Get();
    preferences.SetString(EntryNameOf(inPrefix, inKey), dv::Crypto::Base64Encode(inData));
    preferences.Save();
}

void PreferencesStorage::Delete(const std::string& inPrefix, const std::string& inKey) {
    auto& preferences = dv::Preferences::Get();
    preferences.DeleteKey(EntryNameOf(inPrefix, inKey));
    preferences.Save();
}

void PreferencesStorage::Clear(const std::string& inPrefix) {
    auto& preferences = dv::Preferences::Get();
    // The underscore ends the prefix: clearing "save" removes "save_a" but leaves "save2_a".
    const std::string start = inPrefix + "_";
    for (const auto& name : preferences.Keys())
        if (name.starts_with(start)) preferences.DeleteKey(name);
    // One save after the loop covers all the deletions.
    preferences.Save();
}

}  // namespace deepvein
