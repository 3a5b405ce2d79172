/*
 * Runs submitted tasks one at a time on a single worker thread started in the constructor. Run
 * queues a packaged task under the mutex, wakes the worker and blocks on the task's future, so the
 * task's exception is rethrown on the caller's thread. The destructor sets the stop flag and
 * joins. The worker first drains the queue, then closes the pooled connections on its own thread.
 */
#include "server/DbExecutor.h"

#include "data/ConnectionPool.h"

namespace nemosa::server {

// m_thread is declared last, so the mutex, condition and queue it uses are already built when the
// thread starts.
DbExecutor::DbExecutor() : m_thread([this] { loop(); }) {}

DbExecutor::~DbExecutor() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void DbExecutor::Run(const std::function<void()>& task) {
    std::packaged_task<void()> job(task);
    std::future<void> done = job.get_future();
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(job));
    }
    m_wake.notify_one();
    done.get();
}

void DbExecutor::loop() {
    while (true) {
        std::packaged_task<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
            // Breaks only once the queue is empty, so tasks queued before the stop still run.
            if (m_tasks.empty())
                break;
            job = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        job();
    }
    ConnectionPool::CloseAll();
}

} // namespace nemosa::server
