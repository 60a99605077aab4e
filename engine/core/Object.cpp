#include "engine/core/Object.h"

#include <vector>

namespace dv {
namespace {
struct Slot {
    Object* Target = nullptr;
    std::uint32_t Generation = 0;
};
struct Registry {
    std::vector<Slot> Slots{Slot{}};  // slot 0 stays empty
    std::vector<std::uint32_t> Free;
    std::size_t Live = 0;
};
// Process-wide on purpose: a handle kept in a static can outlive its engine, and generations
// that go on counting across engines keep it from naming an object of the next one.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

Object::Object() {
    auto& r = TheRegistry();
    std::uint32_t index;
    if (!r.Free.empty()) {
        index = r.Free.back();
        r.Free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.Slots.size());
        r.Slots.push_back({});
    }
    Slot& slot = r.Slots[index];
    ++slot.Generation;
    slot.Target = this;
    _id = {index, slot.Generation};
    ++r.Live;
}

Object::~Object() {
    auto& r = TheRegistry();
    Slot& slot = r.Slots[_id.Index];
    slot.Target = nullptr;
    // A slot whose generation would wrap is retired rather than reused.
    if (slot.Generation != UINT32_MAX) r.Free.push_back(_id.Index);
    --r.Live;
}

Object* Object::Resolve(ObjectId inId) {
    if (inId.IsNone()) return nullptr;
    auto& r = TheRegistry();
    if (inId.Index >= r.Slots.size()) return nullptr;
    const Slot& slot = r.Slots[inId.Index];
    return slot.Generation == inId.Generation ? slot.Target : nullptr;
}

std::size_t Object::LiveCount() { return TheRegistry().Live; }

}  // namespace dv
