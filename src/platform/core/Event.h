#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

// An observer event. A subscription made with an owner lives as long as that owner: once the
// owner is destroyed its callback is never called again and the entry is dropped.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  void Subscribe(const Object& owner, Callback callback) {
    entries_.push_back({owner.LifeToken(), true, std::move(callback)});
  }
  // A subscription with no owner, for holders that live as long as the event.
  void Subscribe(Callback callback) { entries_.push_back({{}, false, std::move(callback)}); }

  void Invoke(Args... args) {
    // Listeners may subscribe while the event runs; those wait for the next raise.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (entries_[i].owned && entries_[i].owner.expired()) continue;
      auto callback = entries_[i].callback;  // the entry may move if a listener subscribes
      callback(args...);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.owned && e.owner.expired(); });
  }

  size_t ListenerCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += (!e.owned || !e.owner.expired()) ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    std::weak_ptr<const void> owner;
    bool owned;
    Callback callback;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
