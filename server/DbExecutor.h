#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace nemosa::server {

/// Runs every database task of the server on one thread of its own, one after another: the data
/// service and its pooled connection belong to that thread, whatever thread the call came in on.
class DbExecutor {
public:
    DbExecutor();
    ~DbExecutor();
    DbExecutor(const DbExecutor&) = delete;
    DbExecutor& operator=(const DbExecutor&) = delete;

    /// Runs the task on the database thread and waits for it; its exception comes back to the caller.
    void Run(const std::function<void()>& task);

private:
    void loop();
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<void()>> m_tasks;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace nemosa::server
