// The file and preference services live in the running engine's stores: dropped with
// it, after its objects (which may still save on the way out).
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"

namespace dv {
namespace {

// The services one engine holds.
struct StorageServices {
    std::shared_ptr<IFileSystem> Files;
    std::shared_ptr<IPreferences> Preferences;
};

StorageServices* RunningServices() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->Store<StorageServices>() : nullptr;
}

// The three operations of either service, over its slot in the running engine; inWhat names
// the service in the errors.
template <class TError, class TService>
void SetIn(std::shared_ptr<TService> StorageServices::*inSlot, std::shared_ptr<TService> inService,
           const char* inWhat) {
    if (StorageServices* services = RunningServices())
        services->*inSlot = std::move(inService);
    else if (inService)
        throw TError(std::string("no engine runs to hold the ") + inWhat);
}

template <class TService>
bool IsSetIn(std::shared_ptr<TService> StorageServices::*inSlot) {
    const StorageServices* services = RunningServices();
    return services && services->*inSlot;
}

template <class TError, class TService>
TService& GetFrom(std::shared_ptr<TService> StorageServices::*inSlot, const char* inWhat) {
    const StorageServices* services = RunningServices();
    if (!services) throw TError(std::string("no engine runs, so no ") + inWhat + " is installed");
    if (!(services->*inSlot)) throw TError(std::string("no ") + inWhat + " is installed");
    return *(services->*inSlot);
}

}  // namespace

void FileSystem::Set(std::shared_ptr<IFileSystem> inService) {
    SetIn<FileSystemError>(&StorageServices::Files, std::move(inService), "file system service");
}

bool FileSystem::IsSet() {
    return IsSetIn(&StorageServices::Files);
}

IFileSystem& FileSystem::Get() {
    return GetFrom<FileSystemError>(&StorageServices::Files, "file system service");
}

void Preferences::Set(std::shared_ptr<IPreferences> inService) {
    SetIn<PreferencesError>(&StorageServices::Preferences, std::move(inService), "preference store");
}

bool Preferences::IsSet() {
    return IsSetIn(&StorageServices::Preferences);
}

IPreferences& Preferences::Get() {
    return GetFrom<PreferencesError>(&StorageServices::Preferences, "preference store");
}

}  // namespace dv
