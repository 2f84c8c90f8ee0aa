#pragma once

// A variable with one value per world: the engine's answer to board-wide statics. The game keeps
// its design's static names (`GameConfig::s_fSectionAngle`, `GameRingFormation::s_onFormationLocked`),
// but each world holds its own value, made from the initial value the first time that world asks,
// and gone with the world. Two worlds in one process (the editor and its test play, tests side by
// side) never see each other's values, and nothing needs resetting between tests.
//
// Components reach their own world's value with `In(GetWorld())`. Code without a world of its own
// (plain helpers, tests) reads and writes through the conversions below, which use
// `World::Current()`; with no world alive at all they fall back to one detached value per variable.
//
// Main thread only, like the worlds themselves.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/World.h"

namespace engine {

template <class T> class WorldLocal {
public:
    WorldLocal() = default;
    explicit WorldLocal(T initial) : m_initial(std::move(initial)) {}
    WorldLocal(const WorldLocal&) = delete;
    WorldLocal& operator=(const WorldLocal&) = delete;

    // This variable's value in `world`.
    T& In(World& world) const
    {
        // The board asks for the same few values many times a frame: the last world's slot is kept.
        if (m_cachedSerial == world.Serial()) return *m_cached;
        World::LocalSlot* slot = world.FindLocal(this);
        if (!slot) slot = &world.AddLocal(this, std::make_unique<Slot>(m_initial));
        m_cached = &static_cast<Slot*>(slot)->value;
        m_cachedSerial = world.Serial();
        return *m_cached;
    }
    // In the current world, or the detached value when no world is alive.
    T& Get() const
    {
        if (World* world = World::Current()) return In(*world);
        if (!m_detached) m_detached = std::make_unique<T>(m_initial);
        return *m_detached;
    }
    const T& Initial() const { return m_initial; }

    // So that code naming the variable reads as it did when it was a plain static.
    operator T&() const { return Get(); }
    WorldLocal& operator=(const T& value)
    {
        Get() = value;
        return *this;
    }
    template <class U>
    requires std::is_assignable_v<T&, U&&> WorldLocal& operator=(U&& value)
    {
        Get() = std::forward<U>(value);
        return *this;
    }
    T* operator->() const { return &Get(); }
    template <class... Args> decltype(auto) operator()(Args&&... args) const
    {
        return Get()(std::forward<Args>(args)...);
    }

private:
    struct Slot final : World::LocalSlot {
        explicit Slot(const T& initial) : value(initial) {}
        T value;
    };

    T m_initial{};
    mutable std::unique_ptr<T> m_detached;
    // The slot of the world asked last (its serial; 0 is no world's). A world's slots live as long
    // as it does, and a later world never has the same serial.
    mutable std::uint64_t m_cachedSerial = 0;
    mutable T* m_cached = nullptr;
};

} // namespace engine
