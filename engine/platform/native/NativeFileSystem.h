#pragma once
// The file and preference services on a desktop operating system (POSIX).
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"

namespace dv {

/// Files through POSIX calls. With syncing on, an atomic write reaches the disk
/// (file and folder) before it returns; benchmarks turn syncing off to see the rest.
class NativeFileSystem final : public IFileSystem {
public:
    explicit NativeFileSystem(bool inSyncToDisk = true) : _syncToDisk(inSyncToDisk) {}

    std::string PathOf(const std::string& inFolder, const std::string& inName) const override;
    std::optional<std::vector<std::uint8_t>> Read(const std::string& inFolder,
                                                  const std::string& inName) const override;
    /// Asks the file's size before reading a byte of it.
    std::optional<std::vector<std::uint8_t>> ReadAtMost(const std::string& inFolder,
                                                        const std::string& inName,
                                                        std::uint64_t inMaxBytes) const override;
    void WriteAtomic(const std::string& inFolder, const std::string& inName,
                     const std::vector<std::uint8_t>& inData) override;
    bool Exists(const std::string& inFolder, const std::string& inName) const override;
    void Delete(const std::string& inFolder, const std::string& inName) override;
    std::vector<std::string> List(const std::string& inFolder) const override;
    void CreateFolder(const std::string& inFolder) override;
    bool FolderExists(const std::string& inFolder) const override;
    void DeleteFolder(const std::string& inFolder, bool inRecursive) override;

private:
    bool _syncToDisk;
};

/// Preferences kept as one JSON file; Save() replaces the file atomically.
/// A missing or damaged file starts an empty store (logged), so the game goes on.
class NativePreferences final : public IPreferences {
public:
    NativePreferences(std::shared_ptr<IFileSystem> inFiles, std::string inFolder, std::string inFileName);

    bool HasKey(const std::string& inKey) const override;
    std::optional<std::string> GetString(const std::string& inKey) const override;
    std::vector<std::string> Keys() const override;
    void SetString(const std::string& inKey, const std::string& inValue) override;
    void DeleteKey(const std::string& inKey) override;
    void DeleteAll() override;
    void Save() override;

private:
    std::shared_ptr<IFileSystem> _files;
    std::string _folder;
    std::string _fileName;
    std::vector<std::pair<std::string, std::string>> _entries;  // kept in first-set order
};

/// Installs the native file service and a preference store in the persistent data
/// folder (file "preferences.json") in the running engine; the desktop and headless
/// platforms do it when attached.
void InstallNativeStorageServices(const std::string& inPersistentDir);

}  // namespace dv
