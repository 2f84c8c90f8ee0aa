/*
 * Gives each object a slot and generation on construction and retires the pair on destruction,
 * through one shared table that reuses the last freed slot first.
 */
#include "engine/Object.h"

namespace engine {

ObjectId ObjectRegistry::Register(Object* object)
{
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.push_back({});
    }
    m_slots[index].object = object;
    return {index, m_slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id)
{
    // A stale or repeated id does nothing, so it cannot free a slot that now belongs to another
    // object.
    if (id.index >= m_slots.size() || m_slots[id.index].generation != id.generation) return;
    Slot& slot = m_slots[id.index];
    slot.object = nullptr;
    // Skip 0 on wrap-around: 0 means "no object".
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    // After {3, 1} is freed, slot 3 is next handed out as {3, 2}.
    m_free.push_back(id.index);
}

ObjectRegistry& ObjectRegistry::Global()
{
    // Never destroyed, so objects torn down during static destruction still find it.
    static ObjectRegistry* registry = new ObjectRegistry();
    return *registry;
}

Object::Object() : m_id(ObjectRegistry::Global().Register(this)) {}

Object::~Object()
{
    ObjectRegistry::Global().Unregister(m_id);
}

} // namespace engine
