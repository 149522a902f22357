#pragma once

#include <memory>
#include <utility>
#include <vector>

// An allocator that leaves the elements a vector grows by uninitialised (default-initialised)
// instead of zeroing them, for arrays that are written in full right after they are sized:
// zeroing them first would touch every fresh page once on the thread that sizes them, where
// the writes may go on several threads.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <typename U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}

  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// The plain arrays of a mesh's draw cache: resize leaves new elements unset.
template <typename T>
using DrawArray = std::vector<T, UninitializedAllocator<T>>;
