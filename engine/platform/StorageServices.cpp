// The file and preference services live in the running engine's stores: dropped with
// it, after its objects (which may still save on the way out).
#include <memory>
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

}  // namespace

void FileSystem::Set(std::shared_ptr<IFileSystem> inService) {
    StorageServices* services = RunningServices();
    if (services)
        services->Files = std::move(inService);
    else if (inService)
        throw FileSystemError("no engine runs to hold the file system service");
}

bool FileSystem::IsSet() {
    const StorageServices* services = RunningServices();
    return services && services->Files;
}

IFileSystem& FileSystem::Get() {
    const StorageServices* services = RunningServices();
    if (!services) throw FileSystemError("no engine runs, so no file system service is installed");
    if (!services->Files) throw FileSystemError("no file system service is installed");
    return *services->Files;
}

void Preferences::Set(std::shared_ptr<IPreferences> inService) {
    StorageServices* services = RunningServices();
    if (services)
        services->Preferences = std::move(inService);
    else if (inService)
        throw PreferencesError("no engine runs to hold the preference store");
}

bool Preferences::IsSet() {
    const StorageServices* services = RunningServices();
    return services && services->Preferences;
}

IPreferences& Preferences::Get() {
    const StorageServices* services = RunningServices();
    if (!services) throw PreferencesError("no engine runs, so no preference store is installed");
    if (!services->Preferences) throw PreferencesError("no preference store is installed");
    return *services->Preferences;
}

}  // namespace dv
