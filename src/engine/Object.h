#pragma once

// Identity of everything that lives in the world (scene objects and their components), and the weak
// handles that link them. A handle is an index and a generation, so one whose target has been
// destroyed reads as empty instead of dangling.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a live object

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

// The table of live objects. Slots are reused; every reuse bumps the generation. There is one table
// for the process (main thread only), so a handle stays safe to read even after its world is gone.
class ObjectRegistry {
public:
    static ObjectRegistry& Global();

    ObjectId Register(Object* object);
    void Unregister(ObjectId id);
    // The live object with this id, or nullptr once it has been destroyed.
    Object* Find(ObjectId id) const
    {
        if (id.index >= m_slots.size()) return nullptr;
        const Slot& slot = m_slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    std::size_t LiveCount() const { return m_slots.size() - m_free.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
};

// Base of scene objects and components: carries the registry entry from construction to
// destruction, so handles to it read as empty the moment it is gone.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId GetId() const { return m_id; }

private:
    ObjectId m_id;
};

// A non-owning link to a scene object or component. Reads as empty once the target is destroyed.
template <class T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target)
    {
        if (target) m_id = static_cast<const Object*>(target)->GetId();
    }
    WeakRef(T& target) : WeakRef(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> WeakRef(const WeakRef<U>& other) : WeakRef(other.Get()) {}

    T* Get() const
    {
        Object* object = ObjectRegistry::Global().Find(m_id);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return m_id; }
    void Reset() { *this = WeakRef(); }
    bool operator==(const WeakRef& o) const { return m_id == o.m_id; }

private:
    ObjectId m_id;
};

} // namespace engine
