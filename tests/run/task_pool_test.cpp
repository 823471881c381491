#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/task_pool.h"

namespace colvane {
namespace {

// Tasks finish in any order; waiting by number sees each one's result, and
// every worker index stays below worker_count().
TEST(TaskPoolTest, WaitingByNumberSeesEachTasksWork) {
  for (std::size_t workers : {0u, 1u, 3u}) {
    TaskPool pool(workers);
    std::vector<std::string> made(200);
    std::atomic<bool> worker_in_range{true};
    for (std::size_t t = 0; t < made.size(); ++t) {
      pool.Post([&, t](std::size_t worker) {
        if (worker >= pool.worker_count()) worker_in_range = false;
        made[t] = std::string(t % 7, 'x') + std::to_string(t);
      });
    }
    for (std::size_t t = 0; t < made.size(); ++t) {
      pool.Wait(t);
      EXPECT_EQ(made[t], std::string(t % 7, 'x') + std::to_string(t)) << workers;
    }
    EXPECT_TRUE(worker_in_range) << workers;
  }
}

// A task that throws (out of memory, say) reaches the caller's thread at
// its next wait; the pool still ends cleanly.
TEST(TaskPoolTest, AFailingTaskIsThrownAtTheCaller) {
  for (std::size_t workers : {0u, 2u}) {
    TaskPool pool(workers);
    pool.Post([](std::size_t) {});
    pool.Post([](std::size_t) { throw std::runtime_error("no memory"); });
    for (int t = 0; t < 20; ++t) pool.Post([](std::size_t) {});
    EXPECT_THROW(
        {
          for (std::size_t t = 0; t < pool.posted(); ++t) pool.Wait(t);
        },
        std::runtime_error)
        << workers;
  }
}

}  // namespace
}  // namespace colvane
