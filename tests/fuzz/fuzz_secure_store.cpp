// A store file of any bytes, read as the game reads its saves: the secure store and the
// five data managers over files in a folder of their own. The first byte picks the store
// (bits 0-2) and the form of the rest (bit 3 set: the plain text under the cipher,
// encrypted here with the store's key, so the JSON side is reached too). Whatever loads
// must save and load again as the same data.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/crypto/Crypto.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "game/common/BuildSettings.h"
#include "game/data/DefaultEncryptionKeyProvider.h"
#include "game/data/FacilityDataManager.h"
#include "game/data/FileSystemStorage.h"
#include "game/data/ForemanDataManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameProgressManager.h"
#include "game/data/SecureStore.h"
#include "game/data/TutorialManager.h"
#include "game/data/UserDataManager.h"
#include "tests/fuzz/FuzzSupport.h"

namespace deepvein::fuzz {
namespace {

struct Stores {
    std::string Folder;
    std::shared_ptr<IEncryptionKeyProvider> Keys;
    std::shared_ptr<FileSystemStorage> Files;
};

Stores& TheStores() {
    static Stores stores = [] {
        // In memory where there is such a folder: every save is written and synced.
        std::string folder = "/dev/shm/deepvein-fuzz-store-XXXXXX";
        if (!mkdtemp(folder.data())) {
            folder = "/tmp/deepvein-fuzz-store-XXXXXX";
            if (!mkdtemp(folder.data())) std::abort();
        }
        dv::FileSystem::Set(std::make_shared<dv::NativeFileSystem>());
        // The build's own master key, so real saves decrypt.
        RegisterSettingsResources();
        return Stores{folder, std::make_shared<DefaultEncryptionKeyProvider>(GameDataManager::MASTER_KEY()),
                      std::make_shared<FileSystemStorage>(folder)};
    }();
    return stores;
}

template <class T>
std::string Snapshot(const T& inRecord) {
    if constexpr (std::is_same_v<T, Json>)
        return inRecord.dump();
    else
        return JsonDecoderExtensions::EncodeToJson(inRecord).dump();
}

// The record of a single-record manager, or every record of a list manager, as saved text.
template <class TManager>
std::string Loaded(const Stores& inStores) {
    TManager manager(inStores.Keys, inStores.Files);
    manager.Initialize();
    if constexpr (requires { manager.All(); }) {
        std::string all;
        for (const auto& record : manager.All()) all += Snapshot(*record) + "\n";
        return all;
    } else {
        return Snapshot(manager.Record());
    }
}

template <class TManager>
void CheckManager(const Stores& inStores) {
    const std::string first = Loaded<TManager>(inStores);
    {
        TManager manager(inStores.Keys, inStores.Files);
        manager.Initialize();
        manager.SaveData();
    }
    Check(Loaded<TManager>(inStores) == first, "a loaded save saves and loads again the same", first);
}

template <class TManager>
void Run(const Stores& inStores, const std::vector<std::uint8_t>& inFile) {
    const std::string path = inStores.Folder + "/" + FileSystemStorage::FileNameOf(TManager::ENTRY_KEY);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(inFile.data()), static_cast<std::streamsize>(inFile.size()));
    }
    {
        SecureStore store(TManager::PREFIX, inStores.Keys, inStores.Files);
        const Json value = store.Get(TManager::ENTRY_KEY, Json());
        if (!value.is_null()) {
            store.Set(TManager::ENTRY_KEY, value);
            store.SaveChanges();
            SecureStore again(TManager::PREFIX, inStores.Keys, inStores.Files);
            Check(again.Get(TManager::ENTRY_KEY, Json()) == value, "a stored value reads back the same",
                  value.dump());
        }
    }
    // The stored value above went back unchanged; the managers read it now.
    CheckManager<TManager>(inStores);
}

}  // namespace
}  // namespace deepvein::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize) {
    using namespace deepvein;
    using namespace deepvein::fuzz;
    if (inSize == 0) return 0;
    TheEngine();
    Stores& stores = TheStores();
    const std::uint8_t choices = inData[0];
    std::vector<std::uint8_t> file(inData + 1, inData + inSize);
    const char* prefixes[] = {UserDataManager::PREFIX, FacilityDataManager::PREFIX,
                              ForemanDataManager::PREFIX, TutorialManager::PREFIX,
                              GameProgressManager::PREFIX};
    const int which = (choices & 7) % 5;
    if ((choices & 8) != 0) {
        const dv::Bytes iv(SecureStore::IV_LENGTH, 0x5a);
        dv::Bytes stored = iv;
        const dv::Bytes cipher = dv::Crypto::AesCbcEncrypt(stores.Keys->GetKey(prefixes[which]), iv, file);
        stored.insert(stored.end(), cipher.begin(), cipher.end());
        file = std::move(stored);
    }
    switch (which) {
        case 0:
            Run<UserDataManager>(stores, file);
            break;
        case 1:
            Run<FacilityDataManager>(stores, file);
            break;
        case 2:
            Run<ForemanDataManager>(stores, file);
            break;
        case 3:
            Run<TutorialManager>(stores, file);
            break;
        default:
            Run<GameProgressManager>(stores, file);
            break;
    }
    return 0;
}
