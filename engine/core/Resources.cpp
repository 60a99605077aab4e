/*
 * Keeps one map from name to builder and one from path to text, and answers lookups from them. A
 * resource path doubles as a template name, so instantiation is passed on to Templates, while
 * texts are returned as copies. Registering a key again replaces its value.
 */
#include "engine/core/Resources.h"

#include <map>

#include "engine/core/Log.h"

namespace dv {
namespace {
// Process-wide, both: filled at start, before an engine exists.
std::map<std::string, Templates::Builder>& TemplateMap() {
    static std::map<std::string, Templates::Builder> map;
    return map;
}
std::map<std::string, std::string>& TextMap() {
    static std::map<std::string, std::string> map;
    return map;
}
}  // namespace

void Templates::Register(std::string inName, Builder inBuilder) { TemplateMap()[std::move(inName)] = std::move(inBuilder); }

bool Templates::Exists(const std::string& inName) { return TemplateMap().count(inName) != 0; }

SceneObject* Templates::Instantiate(const std::string& inName, SceneObject* inParent) {
    auto it = TemplateMap().find(inName);
    if (it == TemplateMap().end()) {
        Log::Error("[Templates] Template not found: " + inName);
        return nullptr;
    }
    // Runs a copy, so a builder that registers its own name again doesn't replace the function
    // being executed.
    auto builder = it->second;
    return builder(inParent);
}

void Resources::RegisterText(std::string inPath, std::string inText) { TextMap()[std::move(inPath)] = std::move(inText); }

std::optional<std::string> Resources::LoadText(const std::string& inPath) {
    auto it = TextMap().find(inPath);
    if (it == TextMap().end()) return std::nullopt;
    return it->second;
}

bool Resources::Exists(const std::string& inPath) { return TextMap().count(inPath) || Templates::Exists(inPath); }

SceneObject* Resources::Instantiate(const std::string& inPath, SceneObject* inParent) {
    // Checked first so that a missing template gives null quietly; Templates::Instantiate would
    // log an error.
    if (!Templates::Exists(inPath)) return nullptr;
    return Templates::Instantiate(inPath, inParent);
}

}  // namespace dv
