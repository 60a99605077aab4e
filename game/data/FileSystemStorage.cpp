/*
 * Keeps each entry in a file named from its key alone. Read and Write note the key under its
 * prefix in _keysByPrefix, which is what lets Clear find the files of one prefix. Read turns a
 * failure into "no entry", while Write lets it reach the caller.
 */
#include "game/data/FileSystemStorage.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace deepvein {

FileSystemStorage::FileSystemStorage(std::string inBasePath) : _basePath(std::move(inBasePath)) {
    if (_basePath.empty()) _basePath = dv::Application::PersistentDataPath();
    dv::FileSystem::Get().CreateFolder(_basePath);
}

std::string FileSystemStorage::FileNameOf(const std::string& inKey) {
    std::string name = dv::Crypto::Base64Encode(dv::Crypto::AsBytes(inKey));
    // A '/' from Base64 would act as a folder separator. Both replacements are one to one, so
    // different keys still give different names.
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '+', '-');
    return name + ".dat";
}

std::optional<dv::Bytes> FileSystemStorage::Read(const std::string& inPrefix, const std::string& inKey) {
    // Noted before the read, so Clear also removes a file that could not be read.
    _keysByPrefix[inPrefix].insert(inKey);
    auto& files = dv::FileSystem::Get();
    const std::string name = FileNameOf(inKey);
    try {
        return files.ReadAtMost(_basePath, name, MAX_FILE_BYTES);
    } catch (const std::exception& e) {
        dv::Log::Error("Failed to read file at " + files.PathOf(_basePath, name) + ": " + e.what());
        return std::nullopt;
    }
}

void FileSystemStorage::Write(const std::string& inPrefix, const std::string& inKey,
                              const dv::Bytes& inData) {
    _keysByPrefix[inPrefix].insert(inKey);
    dv::FileSystem::Get().WriteAtomic(_basePath, FileNameOf(inKey), inData);
}

void FileSystemStorage::Delete(const std::string& inPrefix, const std::string& inKey) {
    // The file goes first: if this throws, the key stays noted and a later Clear tries again.
    dv::FileSystem::Get().Delete(_basePath, FileNameOf(inKey));
    if (auto it = _keysByPrefix.find(inPrefix); it != _keysByPrefix.end()) it->second.erase(inKey);
}

void FileSystemStorage::Clear(const std::string& inPrefix) {
    auto it = _keysByPrefix.find(inPrefix);
    if (it == _keysByPrefix.end()) return;
    for (const auto& key : it->second) dv::FileSystem::Get().Delete(_basePath, FileNameOf(key));
    _keysByPrefix.erase(it);
}

}  // namespace deepvein
