// The page and its named operations live in the running engine's store.
#include "engine/platform/Page.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace dv {
namespace {

struct PageServices {
    std::shared_ptr<IPage> Host;
    std::map<std::string, Page::Operation, std::less<>> Operations;
};

// Gives null when no engine runs. The functions below test for that, so setting, registering or
// invoking then has no effect instead of failing.
PageServices* Running() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->Store<PageServices>() : nullptr;
}

}  // namespace

void Page::Set(std::shared_ptr<IPage> inPage) {
    if (PageServices* services = Running()) services->Host = std::move(inPage);
}

// The store keeps its share of the page, so the caller gets a borrowed pointer and should fetch it
// again after a Set instead of keeping it.
IPage* Page::Get() {
    PageServices* services = Running();
    return services ? services->Host.get() : nullptr;
}

void Page::Register(const std::string& inName, Operation inOperation) {
    if (PageServices* services = Running()) services->Operations[inName] = std::move(inOperation);
}

// Erasing a name that was never registered changes nothing, so an owner may call this more than
// once.
void Page::Unregister(const std::string& inName) {
    if (PageServices* services = Running()) services->Operations.erase(inName);
}

std::optional<std::string> Page::Invoke(const std::string& inName, const std::string& inArgument) {
    PageServices* services = Running();
    if (!services) return std::nullopt;
    const auto found = services->Operations.find(inName);
    if (found == services->Operations.end()) {
        Log::Warning("[Page] No operation named " + inName);
        return std::nullopt;
    }
    // A copy: the operation may unregister itself.
    const Operation operation = found->second;
    // An empty std::function throws std::bad_function_call, which is a std::exception, so a name
    // registered with no target is also logged and gives none.
    try {
        return operation(inArgument);
    } catch (const std::exception& e) {
        Log::Error("[Page] Error in " + inName + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace dv
