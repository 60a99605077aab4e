/*
 * Stores byte files through POSIX calls and builds a string preference store on top of them. Paths
 * come from one join of folder and name, and a new file is first written in full under a temporary
 * name, then renamed over the old one. The preference store reads its file once, at construction;
 * after that, lookups and changes touch only the list in memory until Save hands the whole list to
 * the file service. Failed reads, writes and deletes surface as FileSystemError, which Save turns
 * into PreferencesError.
 */
#include "engine/platform/native/NativeFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace dv {
namespace fs = std::filesystem;

namespace {

// The error number is an argument so that a caller can keep it across cleanup calls that may
// change errno.
std::string ErrnoText(const std::string& inWhat, const std::string& inPath, int inErrno) {
    return inWhat + " " + inPath + ": " + std::strerror(inErrno);
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int inFd) : _fd(inFd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    // A copy would close the same descriptor twice, and by then the number may belong to another
    // file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    /// Closes now, so that a failing close (delayed write error) is seen.
    int Close() {
        const int result = ::close(_fd);
        // Marks the descriptor as gone even when close failed, so the destructor does not close
        // that number again.
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

// A single write may take only part of the data: if 4096 of 10000 bytes go through, the next round
// starts at byte 4096 with 5904 left. An interrupted call is repeated, and empty data writes
// nothing.
void WriteAll(int inFd, const std::uint8_t* inData, std::size_t inSize, const std::string& inPath) {
    while (inSize > 0) {
        const ssize_t written = ::write(inFd, inData, inSize);
        if (written < 0) {
            if (errno == EINTR) continue;
            throw FileSystemError(ErrnoText("cannot write", inPath, errno));
        }
        inData += written;
        inSize -= static_cast<std::size_t>(written);
    }
}

}  // namespace

// An empty folder leaves the bare name, which is relative to the working directory.
std::string NativeFileSystem::PathOf(const std::string& inFolder, const std::string& inName) const {
    return (fs::path(inFolder) / inName).string();
}

std::optional<std::vector<std::uint8_t>> NativeFileSystem::Read(const std::string& inFolder,
                                                                const std::string& inName) const {
    return ReadAtMost(inFolder, inName, std::numeric_limits<std::uint64_t>::max());
}

std::optional<std::vector<std::uint8_t>> NativeFileSystem::ReadAtMost(const std::string& inFolder,
                                                                      const std::string& inName,
                                                                      std::uint64_t inMaxBytes) const {
    const std::string path = PathOf(inFolder, inName);
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // A missing file, or a missing folder on the way to it, is an ordinary answer and not an
        // error. An empty file differs: it gives an empty vector.
        if (errno == ENOENT) return std::nullopt;
        throw FileSystemError(ErrnoText("cannot open", path, errno));
    }
    struct stat info {};
    // Asks the open descriptor and not the path, so the facts belong to the file being read even
    // if the path is replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0) throw FileSystemError(ErrnoText("cannot inspect", path, errno));
    if (!S_ISREG(info.st_mode)) throw FileSystemError(path + " is not a regular file");
    if (static_cast<std::uint64_t>(info.st_size) > inMaxBytes)
        throw FileSystemError(path + " holds " + std::to_string(info.st_size) + " bytes, more than " +
                              std::to_string(inMaxBytes));
    std::vector<std::uint8_t> data;
    // The size only spares reallocations; the loop below reads until read returns 0, the end of
    // the file.
    data.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileSystemError(ErrnoText("cannot read", path, errno));
        }
        if (got == 0) break;
        data.insert(data.end(), buffer, buffer + got);
    }
    return data;
}

// Readers of the path see the old content or the new, never a half-written file, because the
// rename is a single step. A failure up to and including the rename removes the temporary and
// leaves the old file as it was.
void NativeFileSystem::WriteAtomic(const std::string& inFolder, const std::string& inName,
                                   const std::vector<std::uint8_t>& inData) {
    CreateFolder(inFolder);
    const std::string path = PathOf(inFolder, inName);
    // The temporary lives in the same folder, so the rename below never crosses file systems.
    const std::string temp = PathOf(inFolder, "." + inName + ".tmp");
    {
        FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.Get() < 0) throw FileSystemError(ErrnoText("cannot create", temp, errno));
        try {
            WriteAll(fd.Get(), inData.data(), inData.size(), temp);
            // The content must be on disk before the rename; otherwise a power loss could leave
            // the final name pointing at incomplete data.
            if (_syncToDisk && ::fsync(fd.Get()) != 0)
                throw FileSystemError(ErrnoText("cannot flush", temp, errno));
            if (fd.Close() != 0) throw FileSystemError(ErrnoText("cannot close", temp, errno));
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Kept before unlink, which may overwrite errno.
        const int error = errno;
        ::unlink(temp.c_str());
        throw FileSystemError(ErrnoText("cannot replace", path, error));
    }
    if (_syncToDisk) {
        // The rename itself is only durable once the folder's entry list is on disk.
        FileDescriptor dir(
            ::open(inFolder.empty() ? "." : inFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // A failure here is reported although the new file is already in place; the rename is not
        // undone.
        if (dir.Get() < 0 || ::fsync(dir.Get()) != 0)
            throw FileSystemError(ErrnoText("cannot flush folder", inFolder, errno));
    }
}

// False for a folder of that name, and also when the path cannot be inspected, since errors go
// into a code nobody reads.
bool NativeFileSystem::Exists(const std::string& inFolder, const std::string& inName) const {
    std::error_code ec;
    return fs::is_regular_file(PathOf(inFolder, inName), ec);
}

// Deleting a file that is not there succeeds, so callers need not check first.
void NativeFileSystem::Delete(const std::string& inFolder, const std::string& inName) {
    const std::string path = PathOf(inFolder, inName);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw FileSystemError(ErrnoText("cannot delete", path, errno));
}

// A missing folder gives an empty list. Names come without the folder and sorted, because the
// order of directory entries is unspecified.
std::vector<std::string> NativeFileSystem::List(const std::string& inFolder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(inFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // Separate from the loop's code, so one entry that cannot be inspected is skipped without
        // ending the walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Makes missing parents too, and accepts a folder that already exists. The empty name stands for
// the working directory, so there is nothing to make.
void NativeFileSystem::CreateFolder(const std::string& inFolder) {
    if (inFolder.empty()) return;
    std::error_code ec;
    fs::create_directories(inFolder, ec);
    if (ec) throw FileSystemError("cannot create folder " + inFolder + ": " + ec.message());
}

// The empty name counts as no folder here, which also keeps DeleteFolder from acting on the
// working directory.
bool NativeFileSystem::FolderExists(const std::string& inFolder) const {
    std::error_code ec;
    return !inFolder.empty() && fs::is_directory(inFolder, ec);
}

void NativeFileSystem::DeleteFolder(const std::string& inFolder, bool inRecursive) {
    if (!FolderExists(inFolder)) return;
    std::error_code ec;
    if (inRecursive)
        fs::remove_all(inFolder, ec);
    else
        fs::remove(inFolder, ec);  // fails on a folder that is not empty
    if (ec) throw FileSystemError("cannot delete folder " + inFolder + ": " + ec.message());
}

// The body reads through the members because the parameters have been moved from. Nothing thrown
// while loading as a std::exception leaves the constructor.
NativePreferences::NativePreferences(std::shared_ptr<IFileSystem> inFiles, std::string inFolder,
                                     std::string inFileName)
    : _files(std::move(inFiles)), _folder(std::move(inFolder)), _fileName(std::move(inFileName)) {
    try {
        const auto data = _files->Read(_folder, _fileName);
        // No file yet, as on a first run: the store starts empty without a log line.
        if (!data) return;
        const auto document = nlohmann::ordered_json::parse(data->begin(), data->end());
        if (!document.is_object()) throw PreferencesError("the preference file is not a JSON object");
        // Only text values are taken: {"a":"1","b":2} loads a alone, and the next Save writes the
        // file without b.
        for (const auto& [key, value] : document.items())
            if (value.is_string()) _entries.emplace_back(key, value.get<std::string>());
    } catch (const std::exception& e) {
        // Drops entries taken before the failure, so the store is never half loaded.
        _entries.clear();
        Log::Error("[NativePreferences] Failed to load " + _files->PathOf(_folder, _fileName) + ": " +
                   e.what());
    }
}

bool NativePreferences::HasKey(const std::string& inKey) const {
    return GetString(inKey).has_value();
}

// A linear search; SetString replaces an existing key, so at most one entry matches.
std::optional<std::string> NativePreferences::GetString(const std::string& inKey) const {
    for (const auto& [key, value] : _entries)
        if (key == inKey) return value;
    return std::nullopt;
}

std::vector<std::string> NativePreferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& entry : _entries) keys.push_back(entry.first);
    return keys;
}

// A known key keeps its place in the order and a new one goes to the end. Nothing reaches the disk
// before Save.
void NativePreferences::SetString(const std::string& inKey, const std::string& inValue) {
    for (auto& [key, value] : _entries) {
        if (key == inKey) {
            value = inValue;
            return;
        }
    }
    _entries.emplace_back(inKey, inValue);
}

// An unknown key changes nothing. A key deleted and set again moves to the end.
void NativePreferences::DeleteKey(const std::string& inKey) {
    std::erase_if(_entries, [&](const auto& inEntry) { return inEntry.first == inKey; });
}

void NativePreferences::DeleteAll() {
    _entries.clear();
}

void NativePreferences::Save() {
    // Starts as an object because a default JSON value is null: an empty store would be saved as
    // null, which the constructor rejects. The ordered type keeps the entries in list order across
    // a save and a load.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _entries) document[key] = value;
    const std::string text = document.dump();
    try {
        _files->WriteAtomic(_folder, _fileName, std::vector<std::uint8_t>(text.begin(), text.end()));
    } catch (const FileSystemError& e) {
        // Callers of the preference interface thus need not know the file service's error type.
        // The entries stay in memory, so Save can be called again.
        throw PreferencesError(e.what());
    }
}

// Both services share one file system object. The preferences are loaded right here, while the
// store is being constructed.
void InstallNativeStorageServices(const std::string& inPersistentDir) {
    auto files = std::make_shared<NativeFileSystem>();
    FileSystem::Set(files);
    Preferences::Set(std::make_shared<NativePreferences>(files, inPersistentDir, "preferences.json"));
}

}  // namespace dv
