#pragma once

#include <memory>

namespace engine {

// Base of everything the scene owns (nodes and components). Each object carries a lifetime
// token; a Ref<T> or an event subscription watches it, so code that keeps a reference can ask
// whether the object still exists instead of touching freed memory.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_;
};

// A non-owning reference that reads as empty once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Reset(object); }  // NOLINT: implicit by design, like a pointer

  void Reset(T* object = nullptr) {
    ptr_ = object;
    life_ = object ? static_cast<const Object*>(object)->LifeToken() : std::weak_ptr<const void>();
  }
  T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

// True when the object behind the pointer is still alive (null is not).
template <class T>
bool Alive(const Ref<T>& ref) {
  return static_cast<bool>(ref);
}

}  // namespace engine
