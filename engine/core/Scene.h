#pragma once
// Named scenes, made by registered builder functions. Loading a scene destroys
// every root object that does not survive scene loads, then builds the new one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dv {

/// Progress of an asynchronous scene load.
struct AsyncOperation {
    bool IsDone = false;
    /// False when the scene was not found.
    bool Succeeded = false;
    float Progress = 0;
};

/// The scene registry and loader.
class SceneManager {
public:
    /// A builder creates the scene's objects with SceneObject::Create.
    using Builder = std::function<void()>;

    static void Register(std::string inName, Builder inBuilder);
    static bool Exists(const std::string& inName);
    static std::vector<std::string> Names();

    /// Loads at once: this frame's destroys take the old scene away. Returns false
    /// (and logs) for an unknown scene, leaving the current one in place.
    static bool LoadScene(const std::string& inName);
    /// Loads at the start of a later frame; the operation reports when it is done.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& inName);
    static const std::string& ActiveSceneName();
};

}  // namespace dv
