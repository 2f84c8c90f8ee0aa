/*
 * Posted tasks gather in m_tasks under the mutex; Drain swaps that vector out and runs its content
 * with the lock released. Tasks and other threads can therefore post while a drain is running, and
 * what they add waits for the next one. The main-thread role goes to whichever thread bound itself
 * or drained last.
 */
#include "platform/MainThreadQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"

MainThreadQueue& MainThreadQueue::Main()
{
    static MainThreadQueue s_queue;
    return s_queue;
}

void MainThreadQueue::Post(std::function<void()> task)
{
    if (!task) return;
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

void MainThreadQueue::RunOnMainThread(std::function<void()> task)
{
    if (!task) return;
    if (IsMainThread())
        task();
    else
        Post(std::move(task));
}

std::size_t MainThreadQueue::Drain()
{
    BindToCurrentThread();
    // A nested call leaves here, before the swap could disturb m_running, which the outer loop is
    // still walking.
    if (m_bDraining) return 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_tasks.empty()) return 0;
        m_running.swap(m_tasks); // both keep their capacity, so a steady drain does not allocate
    }
    const std::size_t count = m_running.size();
    m_bDraining = true;
    for (std::function<void()>& task : m_running) {
        try {
            task();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("A task handed to the main thread failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("A task handed to the main thread failed with an unknown exception");
        }
    }
    m_running.clear();
    m_bDraining = false;
    return count;
}

std::size_t MainThreadQueue::Pending() const
{
    std::lock_guard lock(m_mutex);
    return m_tasks.size();
}

void MainThreadQueue::Clear()
{
    // Declared outside the locked block so the tasks are destroyed after the unlock: a captured
    // object whose destructor posts would otherwise lock the mutex again.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped.swap(m_tasks);
    }
}
