#include "engine/core/Object.h"

namespace dv {

namespace detail {
DV_OBJECTS_CONSTINIT ObjectRegistry gObjects;
}  // namespace detail

Object::Object() {
    auto& r = detail::gObjects;
    if (r.Slots.empty()) r.Slots.emplace_back();  // slot 0 stays empty
    std::uint32_t index;
    if (!r.Free.empty()) {
        index = r.Free.back();
        r.Free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.Slots.size());
        r.Slots.emplace_back();
    }
    detail::ObjectSlot& slot = r.Slots[index];
    ++slot.Generation;
    slot.Target = this;
    _id = {index, slot.Generation};
    ++r.Live;
}

Object::~Object() {
    auto& r = detail::gObjects;
    detail::ObjectSlot& slot = r.Slots[_id.Index];
    slot.Target = nullptr;
    // A slot whose generation would wrap is retired rather than reused.
    if (slot.Generation != UINT32_MAX) r.Free.push_back(_id.Index);
    --r.Live;
}

std::size_t Object::LiveCount() {
    return detail::gObjects.Live;
}

}  // namespace dv
