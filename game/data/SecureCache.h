#pragma once
// The in-memory holder of one record, handed out by reference.
#include <memory>
#include <string>

namespace deepvein {

/// Holds the current record of a key, falling back to a default record.
template <class T>
class SecureCache {
public:
    SecureCache(std::string inKey, std::shared_ptr<T> inDefaultValue)
        : _key(std::move(inKey)), _defaultValue(std::move(inDefaultValue)) {}

    /// The current record itself (changes are seen by every later reader), or the default;
    /// null only when there is neither.
    T* Value() const { return _cachedValue ? _cachedValue.get() : _defaultValue.get(); }
    /// The current record (or the default) as a shared handle, for holders that outlive a call.
    const std::shared_ptr<T>& Shared() const { return _cachedValue ? _cachedValue : _defaultValue; }
    /// Makes the record current; null makes the default current again.
    void SetValue(std::shared_ptr<T> inValue) { _cachedValue = std::move(inValue); }
    /// Makes the default current again.
    void Clear() { _cachedValue.reset(); }
    const std::string& Key() const { return _key; }

private:
    std::string _key;
    std::shared_ptr<T> _cachedValue;
    std::shared_ptr<T> _defaultValue;
};

}  // namespace deepvein
