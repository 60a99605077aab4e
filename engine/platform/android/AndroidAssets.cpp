/*
 * Serves files packed in the APK through SDL and hands everything else to an inner service.
 * AndroidAssets decides whether a folder or address lies under the root and reads the whole asset;
 * the file system and web request services both ask it first and fall back to their inner service
 * when it gives no path. A shipped web request is read during Send, but its outcome waits in a
 * pending list until Poll, so callers see the same start-then-finish order as with a network
 * transfer.
 */
#include "engine/platform/android/AndroidAssets.h"

#include <algorithm>

#include "engine/platform/android/AndroidSdl.h"

namespace dv {
namespace {
// Compares whole segments between slashes, so "a/../b" climbs out while "a..b" does not.
bool ClimbsOut(const std::string& inPath) {
    std::size_t start = 0;
    // The bound includes size() so that an empty last segment is visited too. For "a/.." the
    // segments are 0 to 1 and 2 to 4, and the second one matches; without a match, start ends at
    // size() + 1 and the loop stops.
    while (start <= inPath.size()) {
        const std::size_t end = std::min(inPath.find('/', start), inPath.size());
        if (inPath.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}
}  // namespace

// Trailing slashes go because the path checks append their own: "shipped//" is kept as "shipped".
// A lone "/" stays.
AndroidAssets::AndroidAssets(std::string inRoot) : _root(std::move(inRoot)) {
    while (_root.size() > 1 && _root.back() == '/') _root.pop_back();
}

std::optional<std::string> AndroidAssets::PathOf(const std::string& inFolder,
                                                 const std::string& inName) const {
    // The added slash keeps a sibling such as "shipped2" from passing as a folder under "shipped".
    if (inFolder != _root && !inFolder.starts_with(_root + "/")) return std::nullopt;
    // The name may hold slashes of its own, so it is searched for ".." just like the folder.
    if (inName.empty() || ClimbsOut(inFolder) || ClimbsOut(inName)) return std::nullopt;
    return inFolder + "/" + inName;
}

std::optional<std::string> AndroidAssets::PathOfUrl(const std::string& inUrl) const {
    const std::string prefix = "file://" + _root + "/";
    if (!inUrl.starts_with(prefix)) return std::nullopt;
    const std::string rest = inUrl.substr(prefix.size());
    const std::size_t slash = rest.rfind('/');
    const std::string folder = slash == std::string::npos ? _root : _root + "/" + rest.substr(0, slash);
    return PathOf(folder, slash == std::string::npos ? rest : rest.substr(slash + 1));
}

std::optional<std::vector<std::uint8_t>> AndroidAssets::Read(const std::string& inAssetPath,
                                                             std::uint64_t inMaxBytes) {
    SDL_RWops* file = SDL_RWFromFile(inAssetPath.c_str(), "rb");
    if (!file) return std::nullopt;  // the asset manager tells a missing asset from nothing else
    // Closes the file on each way out, including the throws below. It is made after the null
    // check, so it always has a file to close.
    struct Closer {
        SDL_RWops* File;
        ~Closer() { SDL_RWclose(File); }
    } closer{file};
    const Sint64 size = SDL_RWsize(file);
    // Must come before the cast to unsigned below, where a negative size would turn into a huge
    // one.
    if (size < 0)
        throw FileSystemError("the shipped file " + inAssetPath + " cannot be measured: " + SDL_GetError());
    // Checked before the buffer is allocated, so an oversized asset costs no memory.
    if (static_cast<std::uint64_t>(size) > inMaxBytes)
        throw FileSystemError("the shipped file " + inAssetPath + " holds " + std::to_string(size) +
                              " bytes, more than " + std::to_string(inMaxBytes));
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    std::size_t done = 0;
    // SDL_RWread may deliver less than asked, so it is repeated from where it stopped; with an
    // item size of 1 its count is in bytes. An empty asset skips the loop and returns an empty
    // vector, which differs from the none of a missing one.
    while (done < data.size()) {
        const std::size_t got = SDL_RWread(file, data.data() + done, 1, data.size() - done);
        if (got == 0)
            throw FileSystemError("the shipped file " + inAssetPath + " ends after " + std::to_string(done) +
                                  " of " + std::to_string(data.size()) + " bytes: " + SDL_GetError());
        done += got;
    }
    return data;
}

AndroidFileSystem::AndroidFileSystem(std::shared_ptr<IFileSystem> inInner, AndroidAssets inAssets)
    : _inner(std::move(inInner)), _assets(std::move(inAssets)) {}

// "x" is only a name that PathOf accepts, so the answer depends on the folder alone. A folder
// containing ".." does not count as shipped and goes to the inner service.
bool AndroidFileSystem::IsShipped(const std::string& inFolder) const {
    return _assets.PathOf(inFolder, "x").has_value();
}

void AndroidFileSystem::RefuseWrite(const std::string& inFolder, const std::string& inWhat) const {
    throw FileSystemError("cannot " + inWhat + " in " + inFolder + ": the shipped folder is read-only");
}

std::string AndroidFileSystem::PathOf(const std::string& inFolder, const std::string& inName) const {
    return IsShipped(inFolder) ? inFolder + "/" + inName : _inner->PathOf(inFolder, inName);
}

std::optional<std::vector<std::uint8_t>> AndroidFileSystem::Read(const std::string& inFolder,
                                                                 const std::string& inName) const {
    // The limit applies to the inner service's folders as well, not just to shipped ones.
    return ReadAtMost(inFolder, inName, AndroidWebRequests::MAX_ASSET_BYTES);
}

std::optional<std::vector<std::uint8_t>> AndroidFileSystem::ReadAtMost(const std::string& inFolder,
                                                                       const std::string& inName,
                                                                       std::uint64_t inMaxBytes) const {
    if (!IsShipped(inFolder)) return _inner->ReadAtMost(inFolder, inName, inMaxBytes);
    const auto asset = _assets.PathOf(inFolder, inName);
    // The folder has already passed, so only an empty or climbing name gets here. It throws,
    // whereas a missing asset reads as none.
    if (!asset) throw FileSystemError(inFolder + "/" + inName + " is not a file of the shipped folder");
    return AndroidAssets::Read(*asset, inMaxBytes);
}

void AndroidFileSystem::WriteAtomic(const std::string& inFolder, const std::string& inName,
                                    const std::vector<std::uint8_t>& inData) {
    // RefuseWrite always throws, so the inner service is never asked to change a shipped folder.
    if (IsShipped(inFolder)) RefuseWrite(inFolder, "write " + inName);
    _inner->WriteAtomic(inFolder, inName, inData);
}

bool AndroidFileSystem::Exists(const std::string& inFolder, const std::string& inName) const {
    if (!IsShipped(inFolder)) return _inner->Exists(inFolder, inName);
    const auto asset = _assets.PathOf(inFolder, inName);
    if (!asset) return false;
    // Opening the asset is the test for its existence; the handle is closed at once and only its
    // pointer is compared with null afterwards.
    SDL_RWops* file = SDL_RWFromFile(asset->c_str(), "rb");
    if (file) SDL_RWclose(file);
    return file != nullptr;
}

void AndroidFileSystem::Delete(const std::string& inFolder, const std::string& inName) {
    if (IsShipped(inFolder)) RefuseWrite(inFolder, "delete " + inName);
    _inner->Delete(inFolder, inName);
}

std::vector<std::string> AndroidFileSystem::List(const std::string& inFolder) const {
    if (IsShipped(inFolder)) return {};
    return _inner->List(inFolder);
}

void AndroidFileSystem::CreateFolder(const std::string& inFolder) {
    if (IsShipped(inFolder)) RefuseWrite(inFolder, "create a folder");
    _inner->CreateFolder(inFolder);
}

bool AndroidFileSystem::FolderExists(const std::string& inFolder) const {
    return !IsShipped(inFolder) && _inner->FolderExists(inFolder);
}

void AndroidFileSystem::DeleteFolder(const std::string& inFolder, bool inRecursive) {
    if (IsShipped(inFolder)) RefuseWrite(inFolder, "delete the folder");
    _inner->DeleteFolder(inFolder, inRecursive);
}

AndroidWebRequests::AndroidWebRequests(std::unique_ptr<IWebRequestService> inInner, AndroidAssets inAssets)
    : _inner(std::move(inInner)), _assets(std::move(inAssets)) {}

void AndroidWebRequests::Send(std::shared_ptr<WebRequest> inRequest) {
    if (!inRequest) return;
    if (const auto asset = _assets.PathOfUrl(inRequest->Url())) {
        Pending pending{inRequest, std::nullopt, {}};
        try {
            pending.Data = AndroidAssets::Read(*asset, MAX_ASSET_BYTES);
            // Failures are stored like data, so a missing or oversized asset is also reported at
            // the next Poll and not from within Send.
            if (!pending.Data) pending.Error = "the APK has no shipped file " + *asset;
        } catch (const FileSystemError& e) {
            pending.Error = e.what();
        }
        _pending.push_back(std::move(pending));
        return;
    }
    // Unlike a shipped file, this request is already done when Send returns.
    if (!_inner) {
        inRequest->Finish(EWebRequestResult::ConnectionError, 0, "this build sends no web requests");
        return;
    }
    _inner->Send(std::move(inRequest));
}

void AndroidWebRequests::Abort(const std::shared_ptr<WebRequest>& inRequest) {
    const auto it = std::find_if(_pending.begin(), _pending.end(),
                                 [&](const Pending& p) { return p.Request == inRequest; });
    // A request still in the list has its data read but not delivered; finishing and erasing it
    // here keeps Poll from later marking it as a success.
    if (it != _pending.end()) {
        it->Request->Finish(EWebRequestResult::ConnectionError, 0, "aborted");
        _pending.erase(it);
        return;
    }
    if (_inner) _inner->Abort(inRequest);
}

std::size_t AndroidWebRequests::ActiveCount() const {
    return _pending.size() + (_inner ? _inner->ActiveCount() : 0);
}

void AndroidWebRequests::Poll() {
    std::vector<Pending> due;
    // Emptying the list first means each entry is delivered once, and ActiveCount no longer counts
    // it.
    due.swap(_pending);
    for (Pending& p : due) {
        // Tests whether data is present, not its size, so an empty asset still succeeds with an
        // empty body. The body is appended before Finish so that a request that reads as done is
        // complete.
        if (p.Data) {
            p.Request->AppendBody(reinterpret_cast<const char*>(p.Data->data()), p.Data->size());
            p.Request->Finish(EWebRequestResult::Success, 0, "");
        } else {
            p.Request->Finish(EWebRequestResult::ConnectionError, 0, p.Error);
        }
    }
    if (_inner) _inner->Poll();
}

}  // namespace dv
