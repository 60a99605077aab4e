// The content pack loader over a pack the tool made and a file:// address:
// download into the cache, immediate and queued loads, reference counts per
// linked object, unloading by the collector and the release operations.
#include "game/assets/AssetLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/platform/native/CurlWebRequestService.h"
#include "game/assets/MD5Extention.h"
#include "tests/engine/platform/LocalHttpServer.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tools/pack/AssetPackTool.h"

namespace deepvein {
namespace {

class TestLoader final : public AssetLoader {};

class AssetLoaderTest : public dv::test::EngineTest {
protected:
    AssetLoaderTest() {
        dv::WebRequests::SetService(&Service);
        std::vector<std::filesystem::path> files;
        for (const char* name : {"theme.wav", "deep.wav", "pages.json", "a.json", "b.json", "c.json"}) {
            std::ofstream(Folder.File(name), std::ios::binary) << "bytes of " << name;
            files.emplace_back(Folder.File(name));
        }
        AssetPackTool::WritePack(Folder.File("shipped/music.pack"), files);
        Url = "file://" + Folder.File("shipped/music.pack");
        Loader = dv::SceneObject::Create("Loader")->AddComponent<TestLoader>();
        Loader->_cacheDirectory = Folder.File("cache");
        dv::Trace::SetSink([this](const nlohmann::ordered_json& inEvent) {
            if (inEvent["event"] == "asset")
                Traced.push_back(inEvent["url"].get<std::string>() + " " +
                                 inEvent["what"].get<std::string>());
        });
    }
    ~AssetLoaderTest() override {
        dv::Trace::SetSink(nullptr);
        dv::WebRequests::SetService(nullptr);
    }
    void DownloadPack() {
        bool done = false;
        Loader->Download([&] { done = true; }, Url);
        ASSERT_TRUE(dv::test::RunFramesUntil(*TheEngine, Service, [&] { return done; }));
    }
    dv::SceneObject* User(const std::string& inName) { return dv::SceneObject::Create(inName); }
    int RefsOf(dv::Object* inLinked) const {
        const auto* data = Loader->Cached(Url);
        if (!data) return 0;
        for (const auto& l : data->_linkedObjList)
            if (l.Object.Get() == inLinked) return l.RefCount();
        return 0;
    }

    test::ScratchDataFolder Folder;
    dv::CurlWebRequestService Service;
    std::string Url;
    TestLoader* Loader = nullptr;
    std::vector<std::string> Traced;
};

TEST_F(AssetLoaderTest, ADownloadFillsTheCacheFileNamedByTheAddressOnce) {
    EXPECT_FALSE(Loader->HasAssetBundle(Url));
    EXPECT_EQ(Loader->GetFilePath(Url), Folder.File("cache") + "/" + MD5Extention::Encrypt(Url) + ".dat");
    DownloadPack();
    EXPECT_TRUE(Loader->HasAssetBundle(Url));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Info, "[" + Url + "] is [" + MD5Extention::Encrypt(Url) + "]"));
    // Already there: the callback runs at once and nothing is fetched.
    int calls = 0;
    Loader->Download([&] { ++calls; }, Url);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Service.ActiveCount(), 0u);

    const std::string missing = "file://" + Folder.File("nowhere.pack");
    bool done = false;
    Loader->Download([&] { done = true; }, missing);
    ASSERT_TRUE(dv::test::RunFramesUntil(*TheEngine, Service, [&] { return done; }));
    EXPECT_FALSE(Loader->HasAssetBundle(missing));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "[AssetLoader] Error in Download: " + missing));
}

TEST_F(AssetLoaderTest, AnImmediateGetSharesOneAssetAndCountsEachTake) {
    DownloadPack();
    auto* a = User("A");
    auto* b = User("B");
    SoundAsset *first = nullptr, *again = nullptr, *other = nullptr;
    Loader->Get<SoundAsset>([&](SoundAsset* s) { first = s; }, Url, a, "theme");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text(), "bytes of theme.wav");
    Loader->Get<SoundAsset>([&](SoundAsset* s) { again = s; }, Url, a, "theme");
    Loader->Get<SoundAsset>([&](SoundAsset* s) { other = s; }, Url, b, "theme");
    EXPECT_EQ(again, first);
    EXPECT_EQ(other, first);
    EXPECT_EQ(RefsOf(a), 2);
    EXPECT_EQ(RefsOf(b), 1);
    EXPECT_EQ(Loader->Cached(Url)->TotalRefCount(), 3);
    // The same name asked for as another kind is another asset, or none.
    auto* json = reinterpret_cast<JsonAsset*>(a);
    Loader->Get<JsonAsset>([&](JsonAsset* j) { json = j; }, Url, a, "theme");
    EXPECT_EQ(json, nullptr);
    AssetPack* pack = nullptr;
    Loader->Get<AssetPack>([&](AssetPack* p) { pack = p; }, Url, a, "music");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Entries().size(), 6u);
}

TEST_F(AssetLoaderTest, WhatCannotBeLoadedGivesNone) {
    auto* a = User("A");
    int calls = 0;
    dv::Object* got = a;
    Loader->Get<SoundAsset>([&](SoundAsset* s) { got = s, ++calls; }, Url, a, "theme");  // not downloaded
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    DownloadPack();
    Loader->Get<SoundAsset>([&](SoundAsset* s) { got = s, ++calls; }, Url, a, "");
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(
        Logs.Contains(dv::ELogLevel::Error, "[Asset bundle load error]" + Url + "'s object name is null."));
    // A damaged cache file: an error and no asset, and the file is left for a later download to replace.
    std::ofstream(Loader->GetFilePath(Url), std::ios::binary | std::ios::trunc) << "not a pack";
    Loader->Get<SoundAsset>([&](SoundAsset* s) { got = s, ++calls; }, Url, a, "theme");
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "no DVPK magic"));
}

TEST_F(AssetLoaderTest, DestroyingTheOnlyUserUnloadsThePackWithinASecond) {
    DownloadPack();
    auto* a = User("A");
    auto* b = User("B");
    dv::Handle<SoundAsset> theme;
    Loader->Get<SoundAsset>([&](SoundAsset* s) { theme = s; }, Url, a, "theme");
    Loader->Get<SoundAsset>([&](SoundAsset*) {}, Url, b, "deep");
    dv::SceneObject::Destroy(a);
    Frames(90);
    EXPECT_TRUE(Loader->IsCached(Url));  // B still holds a sound of it
    EXPECT_TRUE(theme);
    dv::SceneObject::Destroy(b);
    Frames(62);
    EXPECT_FALSE(Loader->IsCached(Url));
    EXPECT_FALSE(theme);  // the assets went with their pack
    EXPECT_EQ(Traced, (std::vector<std::string>{Url + " downloaded", Url + " loaded", Url + " unloaded"}));
}

TEST_F(AssetLoaderTest, ReleasingByAddressUserAndAssetUnloadsWhenNothingIsLeft) {
    DownloadPack();
    auto* a = User("A");
    auto* b = User("B");
    SoundAsset* theme = nullptr;
    Loader->Get<SoundAsset>([&](SoundAsset* s) { theme = s; }, Url, a, "theme");
    Loader->Get<SoundAsset>([&](SoundAsset*) {}, Url, a, "theme");
    Loader->Get<SoundAsset>([&](SoundAsset*) {}, Url, b, "theme");
    Loader->Release(Url, a, theme);
    EXPECT_EQ(RefsOf(a), 1);
    Loader->Release(Url, a, theme);
    Loader->Release(Url, a, theme);  // below zero stays at zero
    EXPECT_EQ(Loader->Cached(Url)->_linkedObjList[0]._refObjects[0].Count, 0);
    EXPECT_TRUE(Loader->IsCached(Url));
    Loader->Release(Url, b, theme);  // the last reference: unloaded at once
    EXPECT_FALSE(Loader->IsCached(Url));

    Loader->Get<SoundAsset>([&](SoundAsset* s) { theme = s; }, Url, a, "theme");
    Loader->Release(a);  // forgets A everywhere; the collector takes the pack
    EXPECT_TRUE(Loader->IsCached(Url));
    Frames(62);
    EXPECT_FALSE(Loader->IsCached(Url));

    Loader->Get<SoundAsset>([&](SoundAsset*) {}, Url, a, "theme");
    Loader->Release(Url);  // whatever its references
    EXPECT_FALSE(Loader->IsCached(Url));
    Loader->Release(Url, a);  // not cached: nothing
    Loader->Release("file:///never", a, theme);
}

TEST_F(AssetLoaderTest, QueuedRequestsAreServedOneAtATimeSmallestOrderFirst) {
    DownloadPack();
    auto* a = User("A");
    std::vector<std::string> served;
    auto record = [&](const std::string& inName) {
        return [&, inName](JsonAsset* j) { served.push_back(j ? inName : "none"); };
    };
    Loader->GetAsync<JsonAsset>(record("pages"), Url, a, "pages", 9);  // served at once
    EXPECT_FALSE(Loader->isDone());
    Loader->GetAsync<JsonAsset>(record("a"), Url, a, "a", 5);
    Loader->GetAsync<JsonAsset>(record("b"), Url, a, "b", 1);
    Loader->GetAsync<JsonAsset>(record("c"), Url, a, "c", 3);
    EXPECT_EQ(Loader->QueuedCount(), 3u);
    EXPECT_TRUE(served.empty());  // the pack is read over frames
    for (int i = 0; i < 20 && !Loader->isDone(); ++i) Frames(1);
    EXPECT_TRUE(Loader->isDone());
    EXPECT_EQ(served, (std::vector<std::string>{"pages", "b", "c", "a"}));
    EXPECT_EQ(RefsOf(a), 4);
}

TEST_F(AssetLoaderTest, ARequestForWhatIsBeingServedIsAnsweredByThatLoad) {
    DownloadPack();
    auto* a = User("A");
    auto* b = User("B");
    JsonAsset *first = nullptr, *second = nullptr;
    Loader->GetAsync<JsonAsset>([&](JsonAsset* j) { first = j; }, Url, a, "pages", 0);
    Loader->GetAsync<JsonAsset>([&](JsonAsset* j) { second = j; }, Url, b, "pages", 0);
    for (int i = 0; i < 10 && !Loader->isDone(); ++i) Frames(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(RefsOf(a), 1);
    EXPECT_EQ(RefsOf(b), 1);
}

TEST_F(AssetLoaderTest, AnImmediateGetWaitsForTheServingOfItsAddress) {
    DownloadPack();
    auto* a = User("A");
    std::vector<std::string> order;
    Loader->GetAsync<JsonAsset>([&](JsonAsset*) { order.push_back("queued"); }, Url, a, "pages", 0);
    SoundAsset* theme = nullptr;
    Loader->Get<SoundAsset>(
        [&](SoundAsset* s) {
            theme = s;
            order.push_back("immediate");
        },
        Url, a, "theme");
    EXPECT_TRUE(order.empty());
    for (int i = 0; i < 10 && order.size() < 2; ++i) Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "immediate"}));
    EXPECT_NE(theme, nullptr);
}

TEST_F(AssetLoaderTest, ARequestWhoseUserIsDestroyedMeanwhileGetsNoCallback) {
    DownloadPack();
    auto* a = User("A");
    auto* b = User("B");
    int calls = 0;
    Loader->GetAsync<JsonAsset>([&](JsonAsset*) { ++calls; }, Url, a, "pages", 0);
    Loader->GetAsync<JsonAsset>([&](JsonAsset*) { ++calls; }, Url, b, "a", 1);
    dv::SceneObject::Destroy(a);
    for (int i = 0; i < 10 && !Loader->isDone(); ++i) Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(RefsOf(b), 1);
    EXPECT_EQ(Loader->Cached(Url)->TotalRefCount(), 1);  // what A was given counts for nothing
    Loader->Clear();
    EXPECT_FALSE(Loader->IsCached(Url));
    EXPECT_TRUE(Loader->isDone());
}

}  // namespace
}  // namespace deepvein
