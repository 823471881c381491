// Worker threads for the runner's blocks. Tasks are numbered in the order
// they are posted; the caller waits for them by number, so that whatever
// they made can be taken in that order (the output stays in row order
// however the threads were scheduled). A task is told which worker runs
// it, so that each worker can keep its own working state.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace colvane {

class TaskPool {
 public:
  using Task = std::function<void(std::size_t worker)>;

  // `workers` threads; with 0, a task runs inside Post() on the caller's
  // thread (as worker 0).
  explicit TaskPool(std::size_t workers);
  // Waits for the tasks posted and ends the threads.
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  // Workers' states needed: at least 1.
  std::size_t worker_count() const { return threads_.empty() ? 1 : threads_.size(); }

  // Posts task number posted() (counting from 0).
  void Post(Task task);
  std::size_t posted() const { return posted_; }
  // Waits until task `index` has run. An exception thrown by any task is
  // thrown again here (the first one), so that it reaches the caller's
  // thread.
  void Wait(std::size_t index);

 private:
  void Work(std::size_t worker);

  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable task_done_;
  std::deque<std::pair<std::size_t, Task>> queue_;
  std::vector<bool> done_;
  std::exception_ptr failure_;
  bool stopping_ = false;
  std::size_t posted_ = 0;
  std::vector<std::thread> threads_;
};

// The number of workers the machine's cores make worth having.
std::size_t DefaultWorkerCount();

}  // namespace colvane
