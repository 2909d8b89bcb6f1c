#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// A bounded lock-free queue for exactly one producer thread and one consumer thread.
// Slots are allocated once; Push and Pop never allocate and never block.
template <class T>
class SpscQueue {
 public:
  explicit SpscQueue(size_t capacity) : slots_(RoundUp(capacity + 1)), mask_(slots_.size() - 1) {}
  SpscQueue(const SpscQueue&) = delete;
  SpscQueue& operator=(const SpscQueue&) = delete;

  // Producer: false (and the value stays with the caller) when the queue is full.
  bool Push(T& value) {
    const size_t head = head_.load(std::memory_order_relaxed);
    const size_t next = (head + 1) & mask_;
    if (next == tail_.load(std::memory_order_acquire)) return false;
    slots_[head] = std::move(value);
    head_.store(next, std::memory_order_release);
    return true;
  }
  bool Push(T&& value) { return Push(value); }

  // Consumer: the oldest value, or nothing when the queue is empty.
  std::optional<T> Pop() {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return std::nullopt;
    std::optional<T> value(std::move(slots_[tail]));
    slots_[tail] = T();
    tail_.store((tail + 1) & mask_, std::memory_order_release);
    return value;
  }

  // Producer side: how many more values fit right now.
  size_t FreeSlots() const {
    const size_t head = head_.load(std::memory_order_relaxed);
    const size_t tail = tail_.load(std::memory_order_acquire);
    return mask_ - ((head - tail) & mask_);
  }

 private:
  static size_t RoundUp(size_t n) {
    size_t p = 2;
    while (p < n) p <<= 1;
    return p;
  }

  std::vector<T> slots_;
  const size_t mask_;
  alignas(64) std::atomic<size_t> head_{0};
  alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace engine
