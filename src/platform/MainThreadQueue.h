#pragma once

// Hands work from SDK threads to the game's main thread. An SDK's completion (a remote fetch, the
// analytics dependency check) posts a task from wherever it runs; the host drains the queue at the
// start of every frame, before input and component updates, so the task runs on the main thread
// between frames' work and needs no lock of its own. Needs no world: it works before the first
// scene exists.
//
//     MainThreadQueue::Main().Post([result] { RemoteConfig::OnFetched(result); });  // any thread
//     MainThreadQueue::Main().Drain();                                               // host, each frame
//
// The main thread is the one that last bound itself (BindToCurrentThread) or drained the queue.

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class MainThreadQueue {
public:
    // The game's queue, for the whole run.
    static MainThreadQueue& Main();

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Queues `task` for the next Drain. Safe from any thread.
    void Post(std::function<void()> task);
    // Runs `task` now when called on the main thread, otherwise posts it.
    void RunOnMainThread(std::function<void()> task);

    // Runs, in posting order, every task queued before the call; tasks they post wait for the next
    // drain. A task that throws is logged and the rest still run. Binds the calling thread as the
    // main thread. Returns the number of tasks run; a drain from inside a task runs nothing.
    std::size_t Drain();

    void BindToCurrentThread() { m_mainThread.store(std::this_thread::get_id()); }
    // True on the bound main thread; false on any thread before one is bound.
    bool IsMainThread() const { return m_mainThread.load() == std::this_thread::get_id(); }

    std::size_t Pending() const;
    // Drops every queued task without running it (a new run in the same process).
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;   // guarded by m_mutex
    std::vector<std::function<void()>> m_running; // only touched by Drain, on the main thread
    bool m_bDraining = false;                     // main thread only
    std::atomic<std::thread::id> m_mainThread{};
};
