#pragma once
// The end-of-run report of the runner: modules add named sections, each a
// function that describes their state as JSON when the report is written.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace dv {

/// Registry of report sections, kept in registration order.
class RunReport {
public:
    using Section = std::function<nlohmann::ordered_json()>;
    /// Registering a name again replaces its section in place.
    static void AddSection(std::string inName, Section inSection);
    /// Adds every section's current value to the object.
    static void Fill(nlohmann::ordered_json& ioReport);
};

}  // namespace dv
