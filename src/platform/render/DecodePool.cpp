#include "platform/render/DecodePool.h"

#include <algorithm>

namespace engine {

DecodePool& DecodePool::Shared() {
  // One thread fewer than the cores (the main thread keeps building), at least one, at most four.
  static DecodePool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4));
  return pool;
}

DecodePool::DecodePool(int threads) {
  for (int i = 0; i < std::max(threads, 1); ++i) threads_.emplace_back([this] { Work(); });
}

DecodePool::~DecodePool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void DecodePool::Push(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

// Runs jobs until the pool stops; the jobs still queued then run first, so no future is left
// without its value.
void DecodePool::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace engine
