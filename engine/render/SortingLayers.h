#pragma once
// Named sorting layers. Things on a later layer draw over earlier ones, before
// order-in-layer is looked at. "Default" always exists and comes first.
#include <string>
#include <string_view>
#include <vector>

namespace dv {

/// The registry of sorting layers.
class SortingLayers {
public:
    /// Appends a layer (drawn above all existing ones); an existing name keeps its place.
    static void Add(std::string inName);
    /// Position of a layer; unknown names sort as "Default".
    static int IndexOf(std::string_view inName);
    /// Every layer, bottom first.
    static const std::vector<std::string>& Names();
    /// The layer everything is on unless told otherwise.
    static constexpr std::string_view DEFAULT = "Default";
};

}  // namespace dv
