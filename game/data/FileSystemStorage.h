#pragma once
// One file per store entry, in a folder (the persistent data folder by default).
#include <cstdint>
#include <map>
#include <set>

#include "game/data/IStorageStrategy.h"

namespace deepvein {

/// Stores each entry in "<Base64 of the key, '/'→'_' and '+'→'-'>.dat"; the prefix is not
/// part of the name. Writes replace the file atomically, so a crash never leaves half a save.
class FileSystemStorage final : public IStorageStrategy {
public:
    /// An empty base path means the application's persistent data folder; the folder is created.
    explicit FileSystemStorage(std::string inBasePath = {});

    /// A store file larger than this counts as damaged and is not read: far above any real
    /// save (a mine of a thousand shafts is about 100 KB), so memory stays small.
    static constexpr std::uint64_t MAX_FILE_BYTES = 8u * 1024u * 1024u;

    std::optional<dv::Bytes> Read(const std::string& inPrefix, const std::string& inKey) override;
    void Write(const std::string& inPrefix, const std::string& inKey, const dv::Bytes& inData) override;
    void Delete(const std::string& inPrefix, const std::string& inKey) override;
    /// File names carry no prefix, so this removes the files of the keys that were read or
    /// written under the prefix through this storage; other stores' files stay.
    void Clear(const std::string& inPrefix) override;

    /// The file name of a key: user_data is dXNlcl9kYXRh.dat.
    static std::string FileNameOf(const std::string& inKey);
    const std::string& BasePath() const { return _basePath; }

private:
    std::string _basePath;
    std::map<std::string, std::set<std::string>> _keysByPrefix;
};

}  // namespace deepvein
