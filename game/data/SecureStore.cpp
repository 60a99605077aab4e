/*
 * Keeps JSON objects in _cache and moves them to and from the storage as an IV followed by AES-CBC
 * ciphertext. Get fills the cache through Decrypt on first use, Set changes only the cache and its
 * flag in _dirtyFlags, and SaveChanges passes flagged values to SaveValue. Failures while loading
 * end in a log line and the default value, whereas failed saves are logged and thrown on to the
 * caller.
 */
#include "game/data/SecureStore.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/data/ArgumentNullError.h"
#include "game/data/JsonDecoderExtensions.h"

namespace deepvein {

namespace {
bool IsBlank(char inC) {
    return inC == ' ' || inC == '\t' || inC == '\n' || inC == '\r' || inC == '\v' || inC == '\f';
}
}  // namespace

SecureStore::SecureStore(std::string inPrefix, std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                         std::shared_ptr<IStorageStrategy> inStorageStrategy)
    : _prefix(std::move(inPrefix)),
      _keyProvider(std::move(inKeyProvider)),
      _storageStrategy(std::move(inStorageStrategy)) {
    if (_prefix.empty()) throw ArgumentNullError("prefix");
    if (!_keyProvider) throw ArgumentNullError("keyProvider");
    if (!_storageStrategy) throw ArgumentNullError("storageStrategy");
}

SecureStore::Json SecureStore::Get(const std::string& inKey, const Json& inDefaultValue) {
    if (auto it = _cache.find(inKey); it != _cache.end()) return it->second;
    try {
        const auto stored = _storageStrategy->Read(_prefix, inKey);
        // The default is not cached, so a later Get asks the storage again and finds an entry
        // written meanwhile.
        if (!stored) return inDefaultValue;
        if (stored->size() < IV_LENGTH) throw std::runtime_error("Stored data is too short to contain IV");
        const dv::Bytes iv(stored->begin(), stored->begin() + IV_LENGTH);
        Json value = Decrypt(iv, std::span<const std::uint8_t>(*stored).subspan(IV_LENGTH));
        // A loaded value counts as clean even if Decrypt tagged some of its members; the stored
        // text keeps its plain digits until the key is next Set and saved.
        _dirtyFlags[inKey] = false;
        return _cache[inKey] = std::move(value);
    } catch (const std::exception& e) {
        dv::Log::Error("Failed to get data for key " + inKey + ": " + e.what());
        return inDefaultValue;
    }
}

SecureStore::Json SecureStore::Decrypt(const dv::Bytes& inIv, std::span<const std::uint8_t> inCipher) {
    try {
        const dv::Bytes plain = dv::Crypto::AesCbcDecrypt(_keyProvider->GetKey(_prefix), inIv, inCipher);
        Json value = JsonDecoderExtensions::ParseJsonText<Json>(
            std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
        // Set accepts only objects, and the tagging below walks named members, so any other JSON
        // is treated as damage.
        if (!value.is_object()) throw std::runtime_error("The decrypted text is not a JSON object");
        TagWholeNumberTexts(value);
        return value;
    } catch (const std::exception& e) {
        dv::Log::Error(std::string("Error decrypting data: ") + e.what());
        // Passed on so that Get can log the key and fall back to the default.
        throw;
    }
}

void SecureStore::Set(const std::string& inKey, Json inValue) {
    // Both checks come before the cache is touched, so a refused value leaves the previous one and
    // its flag as they were.
    if (inValue.is_null()) throw ArgumentNullError("value");
    if (!inValue.is_object()) throw std::invalid_argument("A secure store value must be a JSON object");
    _cache[inKey] = std::move(inValue);
    _dirtyFlags[inKey] = true;
}

void SecureStore::SaveChanges() {
    for (auto& [key, value] : _cache) {
        auto dirty = _dirtyFlags.find(key);
        if (dirty == _dirtyFlags.end() || !dirty->second) continue;
        SaveValue(key, value);
        // Cleared only once SaveValue has returned. With a, b and c dirty and b failing, a is
        // clean while b and c are tried again by the next call.
        dirty->second = false;
    }
}

void SecureStore::SaveValue(const std::string& inKey, const Json& inValue) {
    try {
        // A new IV for each write makes equal texts encrypt to different bytes; reusing one under
        // the same key would show which values share a beginning.
        const dv::Bytes iv = dv::Crypto::RandomBytes(IV_LENGTH);
        // A copy of the top-level members keeps the written text independent of the cached object.
        Json plainObject = Json::object();
        for (const auto& [name, member] : inValue.items()) plainObject[name] = member;
        const std::string text = plainObject.dump();
        dv::Bytes cipher;
        try {
            cipher = dv::Crypto::AesCbcEncrypt(_keyProvider->GetKey(_prefix), iv, dv::Crypto::AsBytes(text));
        } catch (const std::exception& e) {
            dv::Log::Error(std::string("Error encrypting data: ") + e.what());
            throw;
        }
        dv::Bytes stored;
        stored.reserve(iv.size() + cipher.size());
        // The IV must come first, since Get takes the leading IV_LENGTH bytes as the IV and the
        // rest as ciphertext.
        stored.insert(stored.end(), iv.begin(), iv.end());
        stored.insert(stored.end(), cipher.begin(), cipher.end());
        _storageStrategy->Write(_prefix, inKey, stored);
    } catch (const std::exception& e) {
        dv::Log::Error("Failed to save data for key " + inKey + ": " + e.what());
        throw;
    }
}

// An unsaved value is dropped along with its flag, so a later SaveChanges cannot write the entry
// back.
void SecureStore::Remove(const std::string& inKey) {
    _cache.erase(inKey);
    _dirtyFlags.erase(inKey);
    _storageStrategy->Delete(_prefix, inKey);
}

void SecureStore::Clear() {
    _cache.clear();
    _dirtyFlags.clear();
    _storageStrategy->Clear(_prefix);
}

// False for an unknown key and for one that was only read.
bool SecureStore::IsDirty(const std::string& inKey) const {
    auto it = _dirtyFlags.find(inKey);
    return it != _dirtyFlags.end() && it->second;
}

bool SecureStore::IsWholeNumberText(const std::string& inText) {
    std::size_t begin = 0;
    std::size_t end = inText.size();
    while (begin < end && IsBlank(inText[begin])) ++begin;
    while (end > begin && IsBlank(inText[end - 1])) --end;
    if (begin < end && (inText[begin] == '+' || inText[begin] == '-')) ++begin;
    // Catches empty and blank texts as well as a lone sign: " -42 " passes, while "+" and "1.5" do
    // not.
    if (begin == end) return false;
    for (std::size_t i = begin; i < end; ++i)
        if (inText[i] < '0' || inText[i] > '9') return false;
    return true;
}

void SecureStore::TagWholeNumberTexts(Json& ioObject) {
    for (auto& [name, member] : ioObject.items()) {
        // Members that are already tagged are objects, not strings, so a second pass changes
        // nothing.
        if (!member.is_string() || !IsWholeNumberText(member.get_ref<const std::string&>())) continue;
        Json tagged = Json::object();
        tagged["_type"] = "BigNumber";
        // "1200" becomes {"_type":"BigNumber","value":"1200"}, with any sign or blanks kept. The
        // text is moved out before the member holding it is replaced.
        tagged["value"] = std::move(member.get_ref<std::string&>());
        member = std::move(tagged);
    }
}

}  // namespace deepvein
