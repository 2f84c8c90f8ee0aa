#pragma once

// The game's delegates. `Callback` holds at most one listener and registering replaces it;
// `Multicast` holds a list to which listeners add and from which they remove themselves, also while
// the list is being raised. Either is raised only when something is registered.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;
    Callback(Function function) : m_function(std::move(function)) {}
    Callback& operator=(Function function)
    {
        m_function = std::move(function);
        return *this;
    }
    void Set(Function function) { m_function = std::move(function); }
    void Clear() { m_function = nullptr; }
    bool IsSet() const { return static_cast<bool>(m_function); }
    explicit operator bool() const { return IsSet(); }

    // Raises the callback if one is registered; a listener may replace or clear it while it runs.
    void Invoke(Args... args) const
    {
        if (!m_function) return;
        Function keep = m_function; // survives the listener replacing itself
        keep(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    Function m_function;
};

// Identifies one registration in a `Multicast`, for removal.
using ListenerId = std::uint64_t;

template <class... Args> class Multicast {
public:
    using Function = std::function<void(Args...)>;

    // Adds a listener; an optional owner lets it be removed with `RemoveOwner` (every listener of one
    // object at once). Listeners added while the list is raised are first called on the next raise.
    ListenerId Add(Function function, const void* owner = nullptr)
    {
        const ListenerId id = ++m_nextId;
        m_listeners.push_back({id, owner, std::move(function)});
        return id;
    }
    ListenerId operator+=(Function function) { return Add(std::move(function)); }

    void Remove(ListenerId id)
    {
        for (Entry& entry : m_listeners)
            if (entry.id == id) entry.id = 0;
        Compact();
    }
    void RemoveOwner(const void* owner)
    {
        if (!owner) return;
        for (Entry& entry : m_listeners)
            if (entry.owner == owner) entry.id = 0;
        Compact();
    }
    void Clear()
    {
        for (Entry& entry : m_listeners)
            entry.id = 0;
        Compact();
    }

    bool IsEmpty() const
    {
        for (const Entry& entry : m_listeners)
            if (entry.id != 0) return false;
        return true;
    }
    std::size_t Count() const
    {
        std::size_t count = 0;
        for (const Entry& entry : m_listeners)
            count += entry.id != 0 ? 1 : 0;
        return count;
    }

    // Calls every listener registered when the raise began, in the order they were added, skipping
    // those removed meanwhile.
    void Invoke(Args... args)
    {
        if (m_listeners.empty()) return;
        ++m_raiseDepth;
        const std::size_t count = m_listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_listeners[i].id == 0) continue;
            // A copy, so a listener that adds (reallocating the list) or removes itself stays valid.
            Function function = m_listeners[i].function;
            function(args...);
        }
        --m_raiseDepth;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        ListenerId id;
        const void* owner;
        Function function;
    };
    void Compact()
    {
        if (m_raiseDepth > 0) return;
        std::erase_if(m_listeners, [](const Entry& entry) { return entry.id == 0; });
    }

    std::vector<Entry> m_listeners;
    ListenerId m_nextId = 0;
    int m_raiseDepth = 0;
};

} // namespace engine
