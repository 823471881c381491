/*
 * Runs posted tasks on a fixed set of threads that take them from one mutex-guarded FIFO queue.
 * Each task's completion is marked in done_ under its post number, and Wait blocks on that flag.
 * The first exception from any task is kept and thrown again by every later Wait. With no threads,
 * Post runs the task at once on the caller's thread.
 */
#include "run/task_pool.h"

namespace colvane {

TaskPool::TaskPool(std::size_t workers) {
  threads_.reserve(workers);
  for (std::size_t w = 0; w < workers; ++w) threads_.emplace_back([this, w] { Work(w); });
}

TaskPool::~TaskPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void TaskPool::Post(Task task) {
  const std::size_t index = posted_++;
  // With no threads nothing else touches the state, so no lock is taken, and the task is done
  // before Post returns.
  if (threads_.empty()) {
    done_.push_back(false);
    try {
      task(0);
    } catch (...) {
      if (!failure_) failure_ = std::current_exception();
    }
    done_[index] = true;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_.push_back(false);
    queue_.emplace_back(index, std::move(task));
  }
  work_ready_.notify_one();
}

void TaskPool::Wait(std::size_t index) {
  std::unique_lock<std::mutex> lock(mutex_);
  // A failure in any task wakes every waiter and is thrown, even when task `index` itself
  // finished.
  task_done_.wait(lock, [&] { return failure_ || done_[index]; });
  if (failure_) std::rethrow_exception(failure_);
}

void TaskPool::Work(std::size_t worker) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // Stopping still runs what was posted: a caller waits for nothing that
    // never comes, and no task outlives the state it uses.
    work_ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    // The wait's condition held, so an empty queue here means stopping with nothing left to run.
    if (queue_.empty()) return;
    auto [index, task] = std::move(queue_.front());
    queue_.pop_front();
    // Once a task has failed, the tasks still queued are marked done without running, so their
    // waiters wake and then throw.
    if (failure_) {  // the run is failing: what is left is not wanted
      done_[index] = true;
      task_done_.notify_all();
      continue;
    }
    // The lock is released while the task runs, so other workers and Post can go on.
    lock.unlock();
    std::exception_ptr failure;
    try {
      task(worker);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    done_[index] = true;
    if (failure && !failure_) failure_ = failure;
    task_done_.notify_all();
  }
}

std::size_t DefaultWorkerCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  // A value of 0 means the core count is unknown.
  return cores == 0 ? 1 : cores;
}

}  // namespace colvane
