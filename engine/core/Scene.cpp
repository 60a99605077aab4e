/*
 * Maps names to builder functions and runs one to replace the current scene. The immediate and the
 * deferred load both end in Build, which brackets the builder between BeginSceneSwap and
 * EndSceneSwap on the engine. A standard or unknown exception from the builder is caught there and
 * turned into a logged failure, so callers see only a false result.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace dv {
namespace {
// Process-wide: filled at start, before an engine exists.
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}

// Builds a scene with the old one hidden. On success the old scene goes at the end of the
// frame; a builder that throws has what it made destroyed and the old scene shown again.
bool Build(const std::string& inName, const SceneManager::Builder& inBuilder) {
    auto& engine = Engine::Current();
    // The ids present before the build tell the old roots from those the builder adds.
    std::vector<ObjectId> before;
    for (SceneObject* r : engine.Roots()) before.push_back(r->Id());
    const std::vector<ObjectId> hidden = engine.BeginSceneSwap();
    const std::string previousName = engine.SceneName();
    // Set before the builder runs, so ActiveSceneName gives the new name during the build; a
    // failure puts the previous one back.
    engine.SetSceneName(inName);
    Trace::Emit("scene", {{"name", inName}});
    std::string error;
    try {
        inBuilder();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    if (error.empty()) {
        engine.EndSceneSwap(hidden, true);
        engine.SceneLoaded.Raise(inName);
        return true;
    }
    Log::Error("[SceneManager] Error building scene " + inName + ": " + error);
    for (SceneObject* r : engine.Roots())
        if (std::find(before.begin(), before.end(), r->Id()) == before.end()) SceneObject::Destroy(r);
    engine.EndSceneSwap(hidden, false);
    engine.SetSceneName(previousName);
    return false;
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
    auto builder = it->second;  // the builder may register scenes itself
    return Build(inName, builder);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& inName) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Exists(inName)) {
        Log::Error("[SceneManager] Scene not found: " + inName);
        // Completed at once with Succeeded still false, so a caller waiting on IsDone does not
        // wait forever.
        op->Progress = 1;
        op->IsDone = true;
        return op;
    }
    // The callback shares ownership of the operation, so the caller may drop it. LoadScene looks
    // the name up again when it runs and uses the builder registered by then.
    Engine::Current().AtNextFrameStart([op, inName] {
        op->Succeeded = LoadScene(inName);
        op->Progress = 1;
        op->IsDone = true;
    });
    return op;
}

const std::string& SceneManager::ActiveSceneName() { return Engine::Current().SceneName(); }

}  // namespace dv
