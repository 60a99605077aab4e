#include "engine/core/Scene.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace dv {
namespace {
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}
}  // namespace

void SceneManager::Register(std::string inName, Builder inBuilder) { Builders()[std::move(inName)] = std::move(inBuilder); }

bool SceneManager::Exists(const std::string& inName) { return Builders().count(inName) != 0; }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& [name, _] : Builders()) out.push_back(name);
    return out;
}

bool SceneManager::LoadScene(const std::string& inName) {
    auto it = Builders().find(inName);
    if (it == Builders().end()) {
        Log::Error("[SceneManager] Scene not found: " + inName);
        return false;
    }
    auto& engine = Engine::Current();
    engine.DestroySceneObjects();
    engine.SetSceneName(inName);
    Trace::Emit("scene", {{"name", inName}});
    auto builder = it->second;  // the builder may register scenes itself
    builder();
    engine.SceneLoaded.Raise(inName);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& inName) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Exists(inName)) {
        Log::Error("[SceneManager] Scene not found: " + inName);
        op->IsDone = true;
        return op;
    }
    Engine::Current().AtNextFrameStart([op, inName] {
        op->Succeeded = LoadScene(inName);
        op->Progress = 1;
        op->IsDone = true;
    });
    return op;
}

const std::string& SceneManager::ActiveSceneName() { return Engine::Current().SceneName(); }

}  // namespace dv
