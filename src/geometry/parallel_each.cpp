/*
 * Shares out indices through one atomic counter between the calling thread and its helpers, and
 * joins the helpers before the locals they refer to go away.
 */
#include "geometry/parallel_each.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void parallelEach(std::size_t count, const std::function<void(std::size_t)>& work,
                  unsigned maxThreads) {
  // hardware_concurrency may return 0 when the count is unknown; that becomes 1 and leads to the
  // serial loop.
  const unsigned hardware = std::max(1U, std::thread::hardware_concurrency());
  const auto threads = static_cast<std::size_t>(
      std::min<std::size_t>({count, static_cast<std::size_t>(maxThreads), hardware}));
  if (threads < 2) {
    for (std::size_t i = 0; i < count; ++i) work(i);
    return;
  }
  // Each thread takes the next index not yet taken, so uneven items even out.
  std::atomic<std::size_t> next{0};
  const auto drain = [&next, &work, count] {
    // A thread stops at its first index not below count.
    for (std::size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(drain);
  drain();
  for (std::thread& helper : helpers) helper.join();
}
