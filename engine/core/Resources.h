#pragma once
// Templates (what other engines call prefabs) and built-in resources. A template
// is a registered builder that makes a fresh object tree on every instantiation;
// a resource is a template or a text addressed by a path such as "Popups/SimplePopup".
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dv {

class SceneObject;

/// Registered object builders, by name.
class Templates {
public:
    /// Builds the tree under the given parent (null: at the root) and returns its top object.
    using Builder = std::function<SceneObject*(SceneObject* inParent)>;

    static void Register(std::string inName, Builder inBuilder);
    static bool Exists(const std::string& inName);
    /// A fresh copy, or null (logged) for an unknown template.
    static SceneObject* Instantiate(const std::string& inName, SceneObject* inParent = nullptr);
};

/// Built-in resources by path: templates and texts.
class Resources {
public:
    static void RegisterText(std::string inPath, std::string inText);
    /// Absent (not an error) when there is no text under the path.
    static std::optional<std::string> LoadText(const std::string& inPath);
    /// Whether any resource, template or text, is under the path.
    static bool Exists(const std::string& inPath);
    /// A fresh copy of the template under the path, or null when there is none.
    static SceneObject* Instantiate(const std::string& inPath, SceneObject* inParent = nullptr);
};

}  // namespace dv
