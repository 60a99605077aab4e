/*
 * Fetches asset packs by URL into a cache directory, loads them from there and unloads them when
 * nothing refers to them any more. Download puts the file in place; the getters read the cache or
 * that file and never the network, so a download has to finish first. GetTyped answers directly
 * unless the URL is busy, while GetAsyncTyped queues requests that CheckLoader serves one at a
 * time through Co_LoadAssetAsync. Both paths record references in CachedData, keyed by the object
 * that uses the asset. A collector routine unloads unreferenced packs about once a second.
 * Routines hold the loader by handle and test it after each wait.
 */
#include "game/assets/AssetLoader.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/platform/WebRequest.h"
#include "game/assets/FileManager.h"
#include "game/assets/MD5Extention.h"

namespace deepvein {
namespace {
bool Contains(const std::vector<std::string>& inList, const std::string& inUrl) {
    return std::find(inList.begin(), inList.end(), inUrl) != inList.end();
}
void Remove(std::vector<std::string>& ioList, const std::string& inUrl) {
    // Takes out all equal entries and does nothing when there is none, so it can be called after
    // Clear has emptied the list.
    ioList.erase(std::remove(ioList.begin(), ioList.end(), inUrl), ioList.end());
}
}  // namespace

// --- references ----------------------------------------------------------------------------

int AssetLoader::CachedData::LinkedObject::RefCount() const {
    // References lapse with the object that held them, so a destroyed user needs no explicit
    // release. A null linked object counts as 0 too: an asset requested without one does not keep
    // its pack loaded past the next collection.
    if (!Object) return 0;
    int total = 0;
    for (const RefObject& r : _refObjects) total += r.RefCount();
    return total;
}

int AssetLoader::CachedData::TotalRefCount() const {
    int total = 0;
    for (const LinkedObject& l : _linkedObjList) total += l.RefCount();
    return total;
}

// Counts uses per linked object, output and type. A second request by the same object for the same
// asset raises Count to 2 and must be matched by two single releases; a first one adds an entry
// with Count 1. Entries whose linked object has died are passed over, so they cannot be revived by
// a new object.
void AssetLoader::CachedData::Retain(dv::Object* inLinkedObj, dv::Object* inOutput, const std::string& inType,
                                     const std::string& inName) {
    auto linked = std::find_if(_linkedObjList.begin(), _linkedObjList.end(), [&](const LinkedObject& l) {
        return l.Object.Get() == inLinkedObj && l.Object;
    });
    if (linked == _linkedObjList.end()) {
        _linkedObjList.push_back({inLinkedObj, {}});
        linked = std::prev(_linkedObjList.end());
    }
    for (RefObject& r : linked->_refObjects)
        if (r.Object && r.Object.Get() == inOutput && r.Type == inType) {
            ++r.Count;
            return;
        }
    linked->_refObjects.push_back({1, inOutput, inName, inType});
}

// Finds only what this linked object has already been given. Another object asking for the same
// asset gets null here and goes through LoadAsset, which returns the existing asset. Count is not
// looked at, so an entry released down to 0 can be picked up again while the pack is still loaded.
dv::Object* AssetLoader::CachedData::GetObject(dv::Object* inLinkedObj, const std::string& inType,
                                               const std::string& inName) const {
    for (const LinkedObject& l : _linkedObjList) {
        if (!l.Object || l.Object.Get() != inLinkedObj) continue;
        for (const RefObject& r : l._refObjects)
            if (r.Object && r.Type == inType && r.ObjectName == inName) return r.Object.Get();
        // Retain keeps one entry per live linked object, so there is no second one to look
        // through.
        return nullptr;
    }
    return nullptr;
}

void AssetLoader::CachedData::Release(dv::Object* inLinkedObj, dv::Object* inOutput) {
    for (LinkedObject& l : _linkedObjList) {
        if (!l.Object || l.Object.Get() != inLinkedObj) continue;
        for (RefObject& r : l._refObjects)
            if (r.Object && r.Object.Get() == inOutput) {
                // Stops at 0, so surplus releases cannot cancel another object's references. The
                // entry stays in the list; unloading is up to the caller.
                r.Count = std::max(0, r.Count - 1);
                break;
            }
    }
}

void AssetLoader::CachedData::ReleaseAll(dv::Object* inLinkedObj) {
    for (LinkedObject& l : _linkedObjList)
        if (l.Object && l.Object.Get() == inLinkedObj) l._refObjects.clear();
}

// Makes each asset of a pack once and returns the same object for the same name and extension
// afterwards. Null means there is no pack, no such entry in it, or no way to make the type. The
// asset belongs to this CachedData, so the pointer is good until the pack is unloaded.
PackAsset* AssetLoader::CachedData::LoadAsset(const std::string& inName, const AssetType& inType) {
    for (auto& a : _assets)
        if (a->Name == inName && a->Extension == inType.Extension) return a.get();
    const AssetPackEntry* entry = assetBundle ? assetBundle->Find(inName, inType.Extension) : nullptr;
    if (!entry || !inType.Make) return nullptr;
    std::unique_ptr<PackAsset> asset = inType.Make();
    asset->Name = inName;
    asset->Extension = inType.Extension;
    asset->Bytes = entry->Bytes;
    _assets.push_back(std::move(asset));
    // The list holds unique_ptrs, so its growth moves the owners and not the assets; pointers
    // handed out earlier stay valid.
    return _assets.back().get();
}

// --- files ---------------------------------------------------------------------------------

void AssetLoader::Awake() {
    StartRoutine(Co_Collect(this), "collector");
}

std::string AssetLoader::GetFilePath(const std::string& inUrl) const {
    // Saving, checking and reading all build their path here, so a change to the scheme makes
    // files already cached under the old names unreachable.
    return _cacheDirectory + "/" + MD5Extention::Encrypt(inUrl) + ".dat";
}

// Says that the file exists, not that it holds a readable pack; ReadPackFile finds that out. A
// file system error counts as absent.
bool AssetLoader::HasAssetBundle(const std::string& inUrl) const {
    try {
        return FileManager::FileExists(GetFilePath(inUrl));
    } catch (const std::exception&) {
        return false;
    }
}

// Failures are logged and not passed on, so the caller carries on as after a success.
void AssetLoader::SaveFile(const std::string& inUrl, const std::vector<std::uint8_t>& inBytes) {
    try {
        if (!_cacheDirectory.empty()) FileManager::DirectoryCreateDirectory(_cacheDirectory);
        FileManager::FileWriteAllBytes(GetFilePath(inUrl), inBytes);
        dv::Log::Info("[" + inUrl + "] is [" + MD5Extention::Encrypt(inUrl) + "]");
        Trace(inUrl, "downloaded");
    } catch (const std::exception& e) {
        dv::Log::Error("[AssetLoader] Error in SaveFile: " + inUrl + ": " + e.what());
    }
}

// Returns null, with an error in the log, both when the file cannot be read and when its contents
// cannot be parsed.
std::unique_ptr<AssetPack> AssetLoader::ReadPackFile(const std::string& inUrl) const {
    try {
        return std::make_unique<AssetPack>(
            AssetPackFormat::Read(FileManager::FileReadAllBytes(GetFilePath(inUrl))));
    } catch (const std::exception& e) {
        dv::Log::Error("[AssetLoader] Error in LoadAssetBundle: " + inUrl + ": " + e.what());
        return nullptr;
    }
}

void AssetLoader::Trace(const std::string& inUrl, const char* inEvent) {
    // The dv:: prefix is needed, because inside this class a plain Trace names this method.
    if (dv::Trace::Enabled()) dv::Trace::Emit("asset", {{"url", inUrl}, {"what", inEvent}});
}

void AssetLoader::Download(std::function<void()> inCallback, const std::string& inUrl) {
    // With the file already there, the callback runs before Download returns. Callers must be
    // ready for both timings.
    if (HasAssetBundle(inUrl)) {
        if (inCallback) inCallback();
        return;
    }
    StartRoutine(Co_Download(this, inUrl, std::move(inCallback)), "download");
}

// The parameters are values and a handle because they live in the routine's frame across the wait,
// when the caller's arguments are gone.
dv::Routine AssetLoader::Co_Download(dv::Handle<AssetLoader> inSelf, std::string inUrl,
                                     std::function<void()> inCallback) {
    auto request = dv::WebRequest::Get(inUrl);
    request->SetRequestHeader("Content-Type", "text/plain");
    dv::WebRequests::Send(request);
    dv::WaitUntil done([request] { return request->IsDone(); });
    co_await done;
    // If the loader was destroyed during the request, the result is dropped and the callback is
    // not called.
    if (!inSelf) co_return;
    // A successful answer with an empty body is treated as a failure and logged as "no data", so
    // no empty pack file is written.
    if (request->Result() == dv::EWebRequestResult::Success && !request->Body().empty())
        inSelf->SaveFile(inUrl, request->Body());
    else
        dv::Log::Error("[AssetLoader] Error in Download: " + inUrl + ": " +
                       (request->Error().empty() ? std::string("no data") : request->Error()));
    // Runs after a failure as well and carries no result; HasAssetBundle tells the caller whether
    // the file arrived.
    if (inCallback) inCallback();
}

// --- requests ------------------------------------------------------------------------------

const AssetLoader::CachedData* AssetLoader::Cached(const std::string& inUrl) const {
    auto it = _loadedCachedDataList.find(inUrl);
    // The pointer leads into a std::map, so adding other packs leaves it valid; unloading this one
    // does not.
    return it == _loadedCachedDataList.end() ? nullptr : &it->second;
}

dv::Object* AssetLoader::GetCachedObject(const std::string& inUrl, dv::Object* inLinkedObj,
                                         const std::string& inType, const std::string& inOutputName) const {
    const CachedData* data = Cached(inUrl);
    return data ? data->GetObject(inLinkedObj, inType, inOutputName) : nullptr;
}

// Does two jobs: it adds the pack if the URL is new, then records a reference if an output is
// given. For a URL already in the cache the pack passed in is discarded, which is why callers pass
// null when they only want the reference.
void AssetLoader::AddAssetBundle(const std::string& inUrl, std::unique_ptr<AssetPack> inNewBundle,
                                 dv::Object* inLinkedObj, dv::Object* inOutput, const std::string& inType,
                                 const std::string& inOutputName) {
    auto it = _loadedCachedDataList.find(inUrl);
    if (it == _loadedCachedDataList.end()) {
        CachedData data;
        data.url = inUrl;
        data.assetBundle = std::move(inNewBundle);
        it = _loadedCachedDataList.emplace(inUrl, std::move(data)).first;
        Trace(inUrl, "loaded");
    }
    if (inOutput) it->second.Retain(inLinkedObj, inOutput, inType, inOutputName);
}

bool AssetLoader::Busy(const std::string& inUrl) const {
    // The first list holds the URL being served from the queue, the second the URL whose file is
    // being read.
    return Contains(_processingUrlList, inUrl) || Contains(_asyncLoadingUrlList, inUrl);
}

void AssetLoader::GetTyped(Callback inCallback, const std::string& inUrl, dv::Object* inLinkedObj,
                           const AssetType& inType, const std::string& inOutputName) {
    // A hit still counts as a new use and needs its own release. It also proves that the URL is in
    // the cache, so the at() below cannot throw.
    if (dv::Object* held = GetCachedObject(inUrl, inLinkedObj, inType.Extension, inOutputName)) {
        _loadedCachedDataList.at(inUrl).Retain(inLinkedObj, held, inType.Extension, inOutputName);
        if (inCallback) inCallback(held);
        return;
    }
    // Waiting keeps the same pack from being read twice. When the URL is free, the callback runs
    // before GetTyped returns.
    if (Busy(inUrl))
        StartRoutine(Co_WaitAndLoad(this, std::move(inCallback), inUrl, inLinkedObj, inType, inOutputName),
                     "get");
    else
        LoadAssetDirect(std::move(inCallback), inUrl, inLinkedObj, inType, inOutputName);
}

dv::Routine AssetLoader::Co_WaitAndLoad(dv::Handle<AssetLoader> inSelf, Callback inCallback,
                                        std::string inUrl, dv::Handle<dv::Object> inLinkedObj,
                                        AssetType inType, std::string inOutputName) {
    while (inSelf && inSelf->Busy(inUrl)) co_await dv::NextFrame();
    // The callback is called even if the linked object died during the wait, unlike for queued
    // requests.
    if (inSelf)
        inSelf->LoadAssetDirect(std::move(inCallback), std::move(inUrl), inLinkedObj.Get(), std::move(inType),
                                std::move(inOutputName));
}

void AssetLoader::LoadAssetDirect(Callback inCallback, std::string inUrl, dv::Object* inLinkedObj,
                                  AssetType inType, std::string inOutputName) {
    dv::Object* asset = nullptr;
    AssetPack* pack = nullptr;
    auto cached = _loadedCachedDataList.find(inUrl);
    // Owns a pack just read from disk until the cache takes it over. Moving the unique_ptr leaves
    // the pack at its address, so the plain pointer stays right.
    std::unique_ptr<AssetPack> fresh;
    if (cached != _loadedCachedDataList.end())
        pack = cached->second.assetBundle.get();
    else if (HasAssetBundle(inUrl) && (fresh = ReadPackFile(inUrl)))
        pack = fresh.get();
    if (pack) {
        // A name is required even when the pack itself is wanted. A freshly read pack is then not
        // cached and is freed on return.
        if (inOutputName.empty()) {
            dv::Log::Error("[Asset bundle load error]" + inUrl + "'s object name is null.");
        } else {
            // The pack joins the cache before its asset is made, so the asset has a home to live in.
            if (fresh)
                AddAssetBundle(inUrl, std::move(fresh), nullptr, nullptr, inType.Extension, inOutputName);
            CachedData& data = _loadedCachedDataList.at(inUrl);
            asset = inType.IsPack() ? static_cast<dv::Object*>(pack) : data.LoadAsset(inOutputName, inType);
            if (asset)
                AddAssetBundle(inUrl, nullptr, inLinkedObj, asset, inType.Extension, inOutputName);
            else
                dv::Log::Error("[AssetLoader] " + inUrl + " holds no " + inOutputName + "." +
                               inType.Extension);
        }
    }
    RebindShader(asset);
    // Queued requests for the same asset are answered with this result, null included, before the
    // caller's own callback runs.
    AnswerQueued(inUrl, inType, inOutputName, asset, pack);
    if (inCallback) inCallback(asset);
}

void AssetLoader::AnswerQueued(const std::string& inUrl, const AssetType& inType, const std::string& inName,
                               dv::Object* inAsset, AssetPack* /*inPack*/) {
    for (auto it = _requestABCachingDataList.begin(); it != _requestABCachingDataList.end();) {
        if (!it->IsEquals(inUrl, inType.Extension, inName)) {
            ++it;
            continue;
        }
        // Taken out of the list before its callback runs, so that the callback finds a consistent
        // queue and the request cannot be answered twice.
        ABCacheData request = std::move(*it);
        it = _requestABCachingDataList.erase(it);
        // Each request gets a reference for its own linked object, taken before the callback so
        // that the asset is already held when it arrives.
        if (inAsset)
            AddAssetBundle(inUrl, nullptr, request.linkedObj.Get(), inAsset, inType.Extension, inName);
        // hadLinkedObj separates a request made without a linked object, which is answered, from
        // one whose object has died since, which is dropped.
        if (request.callback && (!request.hadLinkedObj || request.linkedObj)) request.callback(inAsset);
        // A callback may have queued or released; start over from the front.
        it = _requestABCachingDataList.begin();
    }
}

void AssetLoader::GetAsyncTyped(Callback inCallback, const std::string& inUrl, dv::Object* inLinkedObj,
                                const AssetType& inType, const std::string& inOutputName, int inOrder) {
    if (dv::Object* held = GetCachedObject(inUrl, inLinkedObj, inType.Extension, inOutputName)) {
        _loadedCachedDataList.at(inUrl).Retain(inLinkedObj, held, inType.Extension, inOutputName);
        if (inCallback) inCallback(held);
        return;
    }
    ABCacheData request;
    request.order = inOrder;
    request.url = inUrl;
    request.linkedObj = inLinkedObj;
    request.hadLinkedObj = inLinkedObj != nullptr;
    request.callback = std::move(inCallback);
    request.outputType = inType;
    request.outputName = inOutputName;
    _requestABCachingDataList.push_back(std::move(request));
    // Lower orders are served first, and the stable sort keeps equal ones in order of arrival.
    // With 0 and 5 waiting, a new 0 goes between them.
    std::stable_sort(_requestABCachingDataList.begin(), _requestABCachingDataList.end(),
                     [](const ABCacheData& a, const ABCacheData& b) { return a.order < b.order; });
    CheckLoader();
}

void AssetLoader::CheckLoader() {
    // Lets one request through at a time. It is called after each new request and again when one
    // has been served, which keeps the queue moving.
    if (!_processingUrlList.empty() || _requestABCachingDataList.empty()) return;
    ABCacheData request = std::move(_requestABCachingDataList.front());
    _requestABCachingDataList.erase(_requestABCachingDataList.begin());
    // Marked before the routine starts, so that Busy holds back direct requests for this URL from
    // its first step on.
    _processingUrlList.push_back(request.url);
    StartRoutine(Co_LoadAssetAsync(this, std::move(request)), "serve");
}

dv::Routine AssetLoader::Co_LoadAssetAsync(dv::Handle<AssetLoader> inSelf, ABCacheData inRequest) {
    const std::string url = inRequest.url;
    while (inSelf && Contains(inSelf->_asyncLoadingUrlList, url)) co_await dv::NextFrame();
    if (!inSelf) co_return;
    AssetPack* pack = nullptr;
    std::unique_ptr<AssetPack> fresh;
    if (auto it = inSelf->_loadedCachedDataList.find(url); it != inSelf->_loadedCachedDataList.end()) {
        pack = it->second.assetBundle.get();
    } else if (inSelf->HasAssetBundle(url)) {
        inSelf->_asyncLoadingUrlList.push_back(url);
        co_await dv::NextFrame();  // the pack file is read over a frame of its own
        // The loader may be gone after any wait, so its members are not touched before this test.
        if (!inSelf) co_return;
        fresh = inSelf->ReadPackFile(url);
        Remove(inSelf->_asyncLoadingUrlList, url);
        pack = fresh.get();
    }
    dv::Object* asset = nullptr;
    if (pack) {
        if (!inRequest.outputType.IsPack()) co_await dv::NextFrame();  // and the asset over another
        if (!inSelf) co_return;
        // From here to the reference below there is no wait, so the collector cannot run in
        // between and find the new pack without references.
        if (fresh) inSelf->AddAssetBundle(url, std::move(fresh), nullptr, nullptr, {}, {});
        // Looked up again because a pack found in the cache earlier may have been unloaded during
        // the frame just waited. The asset then stays null and the callback is told so.
        auto it = inSelf->_loadedCachedDataList.find(url);
        if (it != inSelf->_loadedCachedDataList.end()) {
            pack = it->second.assetBundle.get();
            asset = inRequest.outputType.IsPack()
                        ? static_cast<dv::Object*>(pack)
                        : it->second.LoadAsset(inRequest.outputName, inRequest.outputType);
            if (asset)
                inSelf->AddAssetBundle(url, nullptr, inRequest.linkedObj.Get(), asset,
                                       inRequest.outputType.Extension, inRequest.outputName);
        }
    }
    RebindShader(asset);
    if (inRequest.callback && (!inRequest.hadLinkedObj || inRequest.linkedObj)) inRequest.callback(asset);
    // The callback may have destroyed the loader.
    if (!inSelf) co_return;
    inSelf->AnswerQueued(url, inRequest.outputType, inRequest.outputName, asset, pack);
    // Cleared only after the callbacks. Until then the URL is busy, so a request made inside a
    // callback for an asset not yet held is queued or waits; CheckLoader then starts the next one.
    Remove(inSelf->_processingUrlList, url);
    inSelf->CheckLoader();
}

// --- releasing -----------------------------------------------------------------------------

void AssetLoader::Unload(std::map<std::string, CachedData>::iterator inAt) {
    // Copied because the key is destroyed along with the map entry, and the trace still needs it.
    const std::string url = inAt->first;
    _loadedCachedDataList.erase(inAt);  // the pack and every asset made from it go with it
    Trace(url, "unloaded");
}

void AssetLoader::Release(dv::Object* inLinkedObj) {
    // Drops the object's references in all packs but unloads none, since erasing would break this
    // loop. The collector removes the emptied packs on its next pass.
    for (auto& [url, data] : _loadedCachedDataList) data.ReleaseAll(inLinkedObj);
}

void AssetLoader::Release(const std::string& inUrl) {
    // Unloads at once, whatever references remain; pointers to the pack's assets are invalid
    // afterwards.
    if (auto it = _loadedCachedDataList.find(inUrl); it != _loadedCachedDataList.end()) Unload(it);
}

void AssetLoader::Release(const std::string& inUrl, dv::Object* inLinkedObj) {
    auto it = _loadedCachedDataList.find(inUrl);
    if (it == _loadedCachedDataList.end()) return;
    it->second.ReleaseAll(inLinkedObj);
    // Unloads at once when this was the last user, without waiting for the collector.
    if (it->second.TotalRefCount() <= 0) Unload(it);
}

void AssetLoader::Release(const std::string& inUrl, dv::Object* inLinkedObj, dv::Object* inOutput) {
    auto it = _loadedCachedDataList.find(inUrl);
    if (it == _loadedCachedDataList.end()) return;
    // Gives back a single use. After two requests by the same object the first release leaves
    // Count at 1 and the pack loaded; the second unloads it if no other object refers to it.
    it->second.Release(inLinkedObj, inOutput);
    if (it->second.TotalRefCount() <= 0) Unload(it);
}

void AssetLoader::Clear() {
    _processingUrlList.clear();
    _asyncLoadingUrlList.clear();
    // Waiting requests are dropped without their callbacks being called.
    _requestABCachingDataList.clear();
    while (!_loadedCachedDataList.empty()) Unload(_loadedCachedDataList.begin());
    StopAllRoutines();
    // StopAllRoutines has ended the collector too, so it is started again; otherwise unreferenced
    // packs would pile up.
    StartRoutine(Co_Collect(this), "collector");
}

void AssetLoader::GC() {
    for (auto it = _loadedCachedDataList.begin(); it != _loadedCachedDataList.end();) {
        // Taken before Unload erases the current entry; erasing from a std::map leaves iterators
        // to the others valid.
        auto next = std::next(it);
        if (it->second.TotalRefCount() == 0) Unload(it);
        it = next;
    }
}

dv::Routine AssetLoader::Co_Collect(dv::Handle<AssetLoader> inSelf) {
    while (inSelf) {
        co_await dv::WaitSeconds(1);
        // Tested again because the loader may have been destroyed during the second just waited;
        // the loop then ends.
        if (inSelf) inSelf->GC();
    }
}

void AssetLoader::RebindShader(dv::Object* /*inResult*/) {}

void AssetLoader::WithdrawReservation(const std::string& /*inUrl*/, dv::Object* /*inLinkedObj*/,
                                      const std::string& /*inOutputType*/,
                                      const std::string& /*inOutputName*/) {}

void GameAssetLoader::Awake() {
    SingletonMono::Awake();
    // With a data path of "/data" the packs go to "/data/asset_cache"; without one, to a folder
    // relative to the working directory. This has to be set before the first download or request,
    // as file paths are built from it.
    _cacheDirectory = dv::Application::PersistentDataPath().empty()
                          ? std::string("asset_cache")
                          : dv::Application::PersistentDataPath() + "/asset_cache";
}

}  // namespace deepvein
