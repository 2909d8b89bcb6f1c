#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few worker threads that decode pictures and prepare their pixels for the GPU while the main
// thread goes on building the scene; jobs run in the order they were given. The result of a job
// does not depend on which thread ran it or when, so a picture is the same as decoded in line.
class DecodePool {
 public:
  // The process's pool, started on first use.
  static DecodePool& Shared();

  explicit DecodePool(int threads);
  ~DecodePool();
  DecodePool(const DecodePool&) = delete;
  DecodePool& operator=(const DecodePool&) = delete;

  template <class F>
  auto Submit(F job) -> std::shared_future<decltype(job())> {
    auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
    std::shared_future<decltype(job())> result = task->get_future().share();
    Push([task] { (*task)(); });
    return result;
  }
  int threadCount() const { return static_cast<int>(threads_.size()); }

 private:
  void Push(std::function<void()> job);
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
