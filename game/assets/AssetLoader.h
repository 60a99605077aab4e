#pragma once
// Downloadable content packs: a pack is fetched once into a cache file named by
// the MD5 of its address, loaded from there on demand, and its assets handed out
// to linked objects (the scene objects or components that use them). References
// are counted per linked object, so destroying the object releases all it held;
// a pack nobody holds is unloaded by the collector within about a second.
// Queued requests are served one pack at a time, smallest order first.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingletonMono.h"
#include "engine/routine/Routine.h"
#include "game/assets/AssetPack.h"

namespace deepvein {

/// The loader's work; a concrete loader derives from it without adding behaviour.
class AssetLoader : public dv::Component {
public:
    /// What a request asks for: the pack itself (empty suffix) or an asset of a suffix.
    struct AssetType {
        std::string Extension;
        std::function<std::unique_ptr<PackAsset>()> Make;
        bool IsPack() const { return Extension.empty(); }
    };
    template <class T>
    static AssetType TypeOf();
    using Callback = std::function<void(dv::Object*)>;

    /// The references one pack's users hold.
    class CachedData {
    public:
        /// One asset one linked object took, and how many times.
        struct RefObject {
            int Count = 1;
            dv::Handle<dv::Object> Object;
            std::string ObjectName;
            std::string Type;
            /// 0 once the asset is gone.
            int RefCount() const { return Object ? Count : 0; }
        };
        /// The assets one linked object holds from the pack.
        struct LinkedObject {
            dv::Handle<dv::Object> Object;
            std::vector<RefObject> _refObjects;
            /// 0 once the linked object is gone.
            int RefCount() const;
        };

        std::string url;
        std::unique_ptr<AssetPack> assetBundle;
        std::vector<LinkedObject> _linkedObjList;

        int TotalRefCount() const;
        /// One more reference of the linked object to the asset.
        void Retain(dv::Object* inLinkedObj, dv::Object* inOutput, const std::string& inType,
                    const std::string& inName);
        /// The live asset the linked object holds under that type and name, or null.
        dv::Object* GetObject(dv::Object* inLinkedObj, const std::string& inType,
                              const std::string& inName) const;
        /// One reference fewer, never below 0.
        void Release(dv::Object* inLinkedObj, dv::Object* inOutput);
        /// The linked object holds nothing of this pack any more.
        void ReleaseAll(dv::Object* inLinkedObj);
        /// The pack's asset of a name and type, made once and shared; null when the pack has none.
        PackAsset* LoadAsset(const std::string& inName, const AssetType& inType);

    private:
        std::vector<std::unique_ptr<PackAsset>> _assets;
    };

    /// A queued background request.
    struct ABCacheData {
        int order = 0;
        std::string url;
        dv::Handle<dv::Object> linkedObj;
        bool hadLinkedObj = false;
        Callback callback;
        AssetType outputType;
        std::string outputName;
        bool IsEquals(const std::string& inUrl, const std::string& inType, const std::string& inName) const {
            return url == inUrl && outputType.Extension == inType && outputName == inName;
        }
    };

    /// Where cache files go; empty joins as "/" + name. Set before use.
    std::string _cacheDirectory;

    /// Fetches the pack into its cache file unless it is there; the callback runs either way.
    void Download(std::function<void()> inCallback, const std::string& inUrl);
    /// The pack's cache file exists.
    bool HasAssetBundle(const std::string& inUrl) const;
    /// "{cache directory}/{MD5 of the address}.dat".
    std::string GetFilePath(const std::string& inUrl) const;
    /// Writes the pack's cache file and logs its name.
    void SaveFile(const std::string& inUrl, const std::vector<std::uint8_t>& inBytes);

    /// The asset inName of type T, now when possible, else as soon as the pack is free; null when absent.
    template <class T>
    void Get(std::function<void(T*)> inCallback, const std::string& inUrl, dv::Object* inLinkedObj,
             const std::string& inOutputName) {
        GetTyped(Wrap<T>(std::move(inCallback)), inUrl, inLinkedObj, TypeOf<T>(), inOutputName);
    }
    /// The same through the background queue, served by inOrder (smaller first).
    template <class T>
    void GetAsync(std::function<void(T*)> inCallback, const std::string& inUrl, dv::Object* inLinkedObj,
                  const std::string& inOutputName, int inOrder) {
        GetAsyncTyped(Wrap<T>(std::move(inCallback)), inUrl, inLinkedObj, TypeOf<T>(), inOutputName, inOrder);
    }
    void GetTyped(Callback inCallback, const std::string& inUrl, dv::Object* inLinkedObj,
                  const AssetType& inType, const std::string& inOutputName);
    void GetAsyncTyped(Callback inCallback, const std::string& inUrl, dv::Object* inLinkedObj,
                       const AssetType& inType, const std::string& inOutputName, int inOrder);

    /// The live asset the linked object already holds from the pack under that type and name.
    dv::Object* GetCachedObject(const std::string& inUrl, dv::Object* inLinkedObj, const std::string& inType,
                                const std::string& inOutputName) const;
    /// Records that the linked object holds the asset; adopts the pack when it is new to the cache.
    void AddAssetBundle(const std::string& inUrl, std::unique_ptr<AssetPack> inNewBundle,
                        dv::Object* inLinkedObj, dv::Object* inOutput, const std::string& inType,
                        const std::string& inOutputName);
    /// Starts the next queued request when none is served.
    void CheckLoader();
    /// Nothing queued and nothing served.
    bool isDone() const { return _requestABCachingDataList.empty() && _processingUrlList.empty(); }

    void Release(dv::Object* inLinkedObj);
    void Release(const std::string& inUrl);
    void Release(const std::string& inUrl, dv::Object* inLinkedObj);
    void Release(const std::string& inUrl, dv::Object* inLinkedObj, dv::Object* inOutput);
    /// Unloads everything, forgets every request and restarts the collector.
    void Clear();
    /// Unloads every pack nobody holds.
    void GC();
    /// Kept for callers of the old interface; this engine has no shaders to re-attach.
    static void RebindShader(dv::Object* inResult);
    /// Has no effect.
    void WithdrawReservation(const std::string& inUrl, dv::Object* inLinkedObj,
                             const std::string& inOutputType, const std::string& inOutputName);

    bool IsCached(const std::string& inUrl) const { return _loadedCachedDataList.contains(inUrl); }
    const CachedData* Cached(const std::string& inUrl) const;
    std::size_t QueuedCount() const { return _requestABCachingDataList.size(); }

protected:
    void Awake() override;

private:
    template <class T>
    static Callback Wrap(std::function<void(T*)> inCallback) {
        if (!inCallback) return {};
        return [cb = std::move(inCallback)](dv::Object* inAsset) { cb(dynamic_cast<T*>(inAsset)); };
    }
    bool Busy(const std::string& inUrl) const;
    std::unique_ptr<AssetPack> ReadPackFile(const std::string& inUrl) const;
    void LoadAssetDirect(Callback inCallback, std::string inUrl, dv::Object* inLinkedObj, AssetType inType,
                         std::string inOutputName);
    void AnswerQueued(const std::string& inUrl, const AssetType& inType, const std::string& inName,
                      dv::Object* inAsset, AssetPack* inPack);
    void Unload(std::map<std::string, CachedData>::iterator inAt);
    static void Trace(const std::string& inUrl, const char* inEvent);

    static dv::Routine Co_Collect(dv::Handle<AssetLoader> inSelf);
    static dv::Routine Co_Download(dv::Handle<AssetLoader> inSelf, std::string inUrl,
                                   std::function<void()> inCallback);
    static dv::Routine Co_WaitAndLoad(dv::Handle<AssetLoader> inSelf, Callback inCallback, std::string inUrl,
                                      dv::Handle<dv::Object> inLinkedObj, AssetType inType,
                                      std::string inOutputName);
    static dv::Routine Co_LoadAssetAsync(dv::Handle<AssetLoader> inSelf, ABCacheData inRequest);

    std::map<std::string, CachedData> _loadedCachedDataList;
    std::vector<ABCacheData> _requestABCachingDataList;
    std::vector<std::string> _processingUrlList;
    std::vector<std::string> _asyncLoadingUrlList;
};

template <class T>
AssetLoader::AssetType AssetLoader::TypeOf() {
    if constexpr (std::is_same_v<T, AssetPack>)
        return {};
    else
        return {std::string(T::EXTENSION), [] { return std::unique_ptr<PackAsset>(std::make_unique<T>()); }};
}

/// The game's loader, one for the run; its cache is "asset_cache" in the persistent data folder.
class GameAssetLoader final : public dv::SingletonMono<GameAssetLoader, AssetLoader> {
protected:
    void Awake() override;
};

}  // namespace deepvein
