#pragma once
// Identity of engine objects. Anything kept across frames is kept as a Handle,
// which reads as absent once the object is gone; ids are never reused while a
// handle to them may exist (the generation counts up per slot).
#include <cstdint>
#include <type_traits>
#include <vector>

namespace dv {

/// A generational id: slot index and the slot's generation when the object took it.
struct ObjectId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;  ///< 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNone() const { return Generation == 0; }
};

class Object;

namespace detail {
// The slots handles are resolved through; process-wide on purpose: a handle kept in a
// static can outlive its engine, and generations that go on counting across engines
// keep it from naming an object of the next one. Slot 0 never holds an object.
struct ObjectSlot {
    Object* Target = nullptr;
    std::uint32_t Generation = 0;
};
struct ObjectRegistry {
    std::vector<ObjectSlot> Slots;
    std::vector<std::uint32_t> Free;
    std::size_t Live = 0;
};
// Constant-initialised, so objects made during static initialisation find it ready. The web
// toolchain's library has no constant vector yet: there it is initialised before main like any
// static, which holds while no static makes an object.
#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#define DV_OBJECTS_CONSTINIT
#else
#define DV_OBJECTS_CONSTINIT constinit
#endif
extern DV_OBJECTS_CONSTINIT ObjectRegistry gObjects;
}  // namespace detail

/// Base of scene objects and components: registers itself for handles.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

    /// The live object with this id, or null. Inline: every handle read goes through it.
    static Object* Resolve(ObjectId inId) {
        const auto& slots = detail::gObjects.Slots;
        if (inId.IsNone() || inId.Index >= slots.size()) return nullptr;
        const detail::ObjectSlot& slot = slots[inId.Index];
        return slot.Generation == inId.Generation ? slot.Target : nullptr;
    }
    /// Number of live objects, for leak checks in tests.
    static std::size_t LiveCount();

private:
    ObjectId _id;
};

/// A weak reference to an object of type T.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* inObject)
        : _id(inObject ? static_cast<const Object*>(inObject)->Id() : ObjectId{}) {}  // NOLINT

    T* Get() const { return static_cast<T*>(Object::Resolve(_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return _id == o._id; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

private:
    ObjectId _id;
};

}  // namespace dv
