#pragma once
// A small key-value store of texts kept between runs (the web player's local
// storage, a file on the desktop). Changes reach the disk on Save().
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv {

/// A preference store could not be read or written.
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Text entries by name.
class IPreferences {
public:
    virtual ~IPreferences() = default;

    /// Whether an entry of that name exists.
    virtual bool HasKey(const std::string& inKey) const = 0;
    /// None when there is no entry of that name.
    virtual std::optional<std::string> GetString(const std::string& inKey) const = 0;
    /// Names of all entries, in the order they were first set.
    virtual std::vector<std::string> Keys() const = 0;
    /// Changes in memory; they reach the disk on Save().
    virtual void SetString(const std::string& inKey, const std::string& inValue) = 0;
    virtual void DeleteKey(const std::string& inKey) = 0;
    virtual void DeleteAll() = 0;
    /// Writes the entries to disk; throws PreferencesError when that fails.
    virtual void Save() = 0;
};

/// Where the game finds the running engine's preference store; the platform (or a test) installs
/// it, and it goes with the engine, so the next engine starts without one.
class Preferences {
public:
    /// Installs the store in the running engine (null removes it). Throws PreferencesError when no
    /// engine runs to hold it; removing needs none.
    static void Set(std::shared_ptr<IPreferences> inService);
    /// Whether the running engine has a store.
    static bool IsSet();
    /// Throws PreferencesError when no engine runs or it has no store.
    static IPreferences& Get();
};

}  // namespace dv
