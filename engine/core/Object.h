#pragma once
// Identity of engine objects. Anything kept across frames is kept as a Handle,
// which reads as absent once the object is gone; ids are never reused while a
// handle to them may exist (the generation counts up per slot).
#include <cstdint>
#include <type_traits>

namespace dv {

/// A generational id: slot index and the slot's generation when the object took it.
struct ObjectId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;  ///< 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNone() const { return Generation == 0; }
};

/// Base of scene objects and components: registers itself for handles.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

    /// The live object with this id, or null.
    static Object* Resolve(ObjectId inId);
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
    Handle(T* inObject) : _id(inObject ? static_cast<const Object*>(inObject)->Id() : ObjectId{}) {}  // NOLINT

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
