#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace dv {
namespace {
// Process-wide: the game's layer names, the same for every run; adding one twice keeps one.
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{std::string(SortingLayers::DEFAULT)};
    return layers;
}
}  // namespace

void SortingLayers::Add(std::string inName) {
    auto& layers = Layers();
    if (std::find(layers.begin(), layers.end(), inName) == layers.end()) layers.push_back(std::move(inName));
}

int SortingLayers::IndexOf(std::string_view inName) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), inName);
    return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

}  // namespace dv
