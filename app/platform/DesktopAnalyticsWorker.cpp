/*
 * Runs posted jobs one after another on a single lazily started thread. Post and the destructor
 * change the shared state under m_mutex and signal m_wake; Run takes a job out, runs it unlocked
 * and signals m_idle when nothing is left for WaitUntilIdle.
 */
#include "app/platform/DesktopAnalyticsWorker.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"

DesktopAnalyticsWorker::~DesktopAnalyticsWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void DesktopAnalyticsWorker::Post(std::function<void()> job)
{
    if (!job) return;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

void DesktopAnalyticsWorker::WaitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the last job has left it while still running, which m_bBusy
    // shows.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_bBusy; });
}

void DesktopAnalyticsWorker::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_bStopping || !m_jobs.empty(); });
        if (m_jobs.empty()) return; // stopping, and every queued job has run
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_bBusy = true;
        // Jobs run unlocked, so a job may itself call Post without deadlock.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("A desktop SDK job failed: ") + engine::LogText::Escape(e.what()));
        } catch (...) {
            engine::Log::Error("A desktop SDK job failed with an unknown exception");
        }
        job = nullptr; // its captures go on this thread, before the next job
        lock.lock();
        m_bBusy = false;
        if (m_jobs.empty()) m_idle.notify_all();
    }
}
