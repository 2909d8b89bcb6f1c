#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

// A lock-free ring of float samples for one writer thread (the capture callback) and one
// reader thread (the game). When it is full the newest samples are dropped, never the oldest.
class SampleRing {
 public:
  explicit SampleRing(size_t capacity) : data_(capacity + 1) {}

  size_t Write(const float* in, size_t count) {
    const size_t head = head_.load(std::memory_order_relaxed);
    const size_t tail = tail_.load(std::memory_order_acquire);
    const size_t size = data_.size();
    const size_t room = (tail + size - head - 1) % size;
    const size_t n = std::min(count, room);
    for (size_t i = 0; i < n; ++i) data_[(head + i) % size] = in[i];
    head_.store((head + n) % size, std::memory_order_release);
    return n;
  }

  size_t Read(float* out, size_t count) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    const size_t head = head_.load(std::memory_order_acquire);
    const size_t size = data_.size();
    const size_t n = std::min(count, (head + size - tail) % size);
    for (size_t i = 0; i < n; ++i) out[i] = data_[(tail + i) % size];
    tail_.store((tail + n) % size, std::memory_order_release);
    return n;
  }

 private:
  std::vector<float> data_;
  std::atomic<size_t> head_{0};
  std::atomic<size_t> tail_{0};
};

}  // namespace engine
