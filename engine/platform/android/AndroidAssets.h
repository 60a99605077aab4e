#pragma once
// The shipped folder inside the APK. An APK's assets are no files of the file system: a path or a
// file:// address cannot reach them, SDL_RWops can. These services answer for the shipped folder
// through SDL and pass everything else (the saves, the game server) to the native ones.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/WebRequest.h"

namespace dv {

/// Names of the shipped folder's files, as SDL_RWFromFile opens them from the APK.
class AndroidAssets {
public:
    /// The shipped folder's path among the assets ("shipped" on a phone; a test gives a folder).
    explicit AndroidAssets(std::string inRoot);
    /// The asset path of a file of a folder at or under the root; none for any other folder or a
    /// name that climbs out with "..".
    std::optional<std::string> PathOf(const std::string& inFolder, const std::string& inName) const;
    /// The asset path a file:// address names: "file://" then the root, as the shipped folder's
    /// address reads on a phone (see GameCommon::streamingAssetPath); none for other addresses.
    std::optional<std::string> PathOfUrl(const std::string& inUrl) const;
    /// The whole asset; none when the APK has no such asset. Throws FileSystemError when it is larger
    /// than inMaxBytes or cannot be read to its end.
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& inAssetPath,
                                                         std::uint64_t inMaxBytes);

private:
    std::string _root;
};

/// The file service of a phone: the shipped folder from the APK (read-only), the rest from the
/// native service underneath.
class AndroidFileSystem final : public IFileSystem {
public:
    AndroidFileSystem(std::shared_ptr<IFileSystem> inInner, AndroidAssets inAssets);

    std::string PathOf(const std::string& inFolder, const std::string& inName) const override;
    std::optional<std::vector<std::uint8_t>> Read(const std::string& inFolder,
                                                  const std::string& inName) const override;
    std::optional<std::vector<std::uint8_t>> ReadAtMost(const std::string& inFolder,
                                                        const std::string& inName,
                                                        std::uint64_t inMaxBytes) const override;
    /// Throws FileSystemError for the shipped folder: the APK cannot be written.
    void WriteAtomic(const std::string& inFolder, const std::string& inName,
                     const std::vector<std::uint8_t>& inData) override;
    bool Exists(const std::string& inFolder, const std::string& inName) const override;
    /// Throws FileSystemError for the shipped folder.
    void Delete(const std::string& inFolder, const std::string& inName) override;
    /// Empty for the shipped folder: SDL offers no listing of the assets.
    std::vector<std::string> List(const std::string& inFolder) const override;
    /// Throws FileSystemError for the shipped folder.
    void CreateFolder(const std::string& inFolder) override;
    /// False for the shipped folder, which is no folder of the file system.
    bool FolderExists(const std::string& inFolder) const override;
    /// Throws FileSystemError for the shipped folder.
    void DeleteFolder(const std::string& inFolder, bool inRecursive) override;

private:
    bool IsShipped(const std::string& inFolder) const;
    [[noreturn]] void RefuseWrite(const std::string& inFolder, const std::string& inWhat) const;

    std::shared_ptr<IFileSystem> _inner;
    AndroidAssets _assets;
};

/// The web requests of a phone: the shipped folder's file:// addresses from the APK, the rest
/// through the native service underneath (none in a build without web requests).
class AndroidWebRequests final : public IWebRequestService {
public:
    /// The largest shipped file a request reads; the static document is a few hundred kilobytes.
    static constexpr std::uint64_t MAX_ASSET_BYTES = 64ull << 20;

    AndroidWebRequests(std::unique_ptr<IWebRequestService> inInner, AndroidAssets inAssets);

    /// A shipped file is read here and reads as done at the next Poll, as a transfer would.
    void Send(std::shared_ptr<WebRequest> inRequest) override;
    void Abort(const std::shared_ptr<WebRequest>& inRequest) override;
    std::size_t ActiveCount() const override;
    void Poll() override;

private:
    struct Pending {
        std::shared_ptr<WebRequest> Request;
        std::optional<std::vector<std::uint8_t>> Data;
        std::string Error;
    };
    std::unique_ptr<IWebRequestService> _inner;
    AndroidAssets _assets;
    std::vector<Pending> _pending;
};

}  // namespace dv
