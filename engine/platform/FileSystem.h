#pragma once
// Files in folders, as the game needs them for saves and caches. The platform
// backend does the work; the game reaches it through FileSystem::Get(), a
// service of the running engine.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv {

/// A file operation failed (no access, disk full, damaged folder...).
class FileSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The operating system's files, addressed by folder and file name.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    /// The full path of a file, for messages and for handing to other services.
    virtual std::string PathOf(const std::string& inFolder, const std::string& inName) const = 0;
    /// Whole contents; none when the file does not exist. Throws FileSystemError when it exists but cannot be
    /// read.
    virtual std::optional<std::vector<std::uint8_t>> Read(const std::string& inFolder,
                                                          const std::string& inName) const = 0;
    /// Like Read, but a file larger than inMaxBytes throws FileSystemError without being
    /// read (a damaged or foreign file must not fill the memory). Backends that can ask the
    /// size first override this; the fallback reads, then checks.
    virtual std::optional<std::vector<std::uint8_t>> ReadAtMost(const std::string& inFolder,
                                                                const std::string& inName,
                                                                std::uint64_t inMaxBytes) const {
        auto data = Read(inFolder, inName);
        if (data && data->size() > inMaxBytes)
            throw FileSystemError(PathOf(inFolder, inName) + " holds " + std::to_string(data->size()) +
                                  " bytes, more than " + std::to_string(inMaxBytes));
        return data;
    }
    /// Replaces the whole file so that a crash at any moment leaves either the old or the new
    /// contents, never a mix; creates the folder if needed. Throws FileSystemError.
    virtual void WriteAtomic(const std::string& inFolder, const std::string& inName,
                             const std::vector<std::uint8_t>& inData) = 0;
    /// Whether a regular file of that name exists.
    virtual bool Exists(const std::string& inFolder, const std::string& inName) const = 0;
    /// Removes the file if it exists.
    virtual void Delete(const std::string& inFolder, const std::string& inName) = 0;
    /// Names of the regular files in the folder, sorted; empty for a missing folder.
    virtual std::vector<std::string> List(const std::string& inFolder) const = 0;
    /// Creates the folder and its parents if they do not exist.
    virtual void CreateFolder(const std::string& inFolder) = 0;
    /// Whether the folder exists.
    virtual bool FolderExists(const std::string& inFolder) const = 0;
    /// Removes the folder; with inRecursive its contents too, otherwise it must be empty. A missing
    /// folder is no error. Throws FileSystemError.
    virtual void DeleteFolder(const std::string& inFolder, bool inRecursive) = 0;
};

/// Where the game finds the running engine's file service; the platform (or a test) installs it,
/// and it goes with the engine, so the next engine starts without one.
class FileSystem {
public:
    /// Installs the service in the running engine (null removes it). Throws FileSystemError when
    /// no engine runs to hold it; removing needs none.
    static void Set(std::shared_ptr<IFileSystem> inService);
    /// Whether the running engine has a service.
    static bool IsSet();
    /// Throws FileSystemError when no engine runs or it has no service.
    static IFileSystem& Get();
};

}  // namespace dv
