#pragma once

// One background thread for the desktop SDK stand-ins, so that their slow work (file checks and
// reads) completes off the main thread as a phone SDK's does, and the game's hand-over to the main
// thread is really exercised. Jobs run one at a time in posting order. The thread starts with the
// first job; the destructor lets queued jobs finish, then joins.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class DesktopAnalyticsWorker {
public:
    DesktopAnalyticsWorker() = default;
    ~DesktopAnalyticsWorker();
    DesktopAnalyticsWorker(const DesktopAnalyticsWorker&) = delete;
    DesktopAnalyticsWorker& operator=(const DesktopAnalyticsWorker&) = delete;

    // Queues `job`; a job that throws is logged and the next one runs.
    void Post(std::function<void()> job);
    // Blocks until every job posted so far has finished (tests, shutdown). Not from inside a job.
    void WaitUntilIdle();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake; // a job arrived, or stopping
    std::condition_variable m_idle; // the queue ran dry
    std::deque<std::function<void()>> m_jobs;
    bool m_bBusy = false;
    bool m_bStopping = false;
    std::thread m_thread;
};
