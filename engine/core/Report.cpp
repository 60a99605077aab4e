/*
 * Collects named callbacks in one list and later runs them in order, storing each result under its
 * name. A section that throws a standard exception is logged and written as null, so those after
 * it still run.
 */
#include "engine/core/Report.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace dv {
namespace {
// Process-wide: filled at start, before an engine exists.
std::vector<std::pair<std::string, RunReport::Section>>& Sections() {
    // Built on the first call, so a static initialiser elsewhere can already register.
    static std::vector<std::pair<std::string, RunReport::Section>> sections;
    return sections;
}
}  // namespace

void RunReport::AddSection(std::string inName, Section inSection) {
    for (auto& [name, section] : Sections())
        if (name == inName) {
            section = std::move(inSection);
            return;
        }
    Sections().emplace_back(std::move(inName), std::move(inSection));
}

void RunReport::Fill(nlohmann::ordered_json& ioReport) {
    for (auto& [name, section] : Sections()) {
        try {
            ioReport[name] = section();
        } catch (const std::exception& e) {
            Log::Error("[RunReport] Error in section " + name + ": " + e.what());
            ioReport[name] = nullptr;
        }
    }
}

}  // namespace dv
