#include "sdk/analytics/LocalTicks.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace analyticsservice {
namespace {
// Asking the C library for the zone offset costs far more than the rest of an enqueue, so the
// offset is looked up again only once a minute; a zone change shows up within that minute.
constexpr std::int64_t OffsetRefreshSeconds = 60;
std::atomic<std::int64_t> cachedOffsetTicks{0};
std::atomic<std::int64_t> offsetValidUntil{0};  // unix seconds; 0: never looked up

std::int64_t offsetTicks(std::time_t unixSeconds) {
  if (unixSeconds < offsetValidUntil.load(std::memory_order_acquire)) {
    return cachedOffsetTicks.load(std::memory_order_relaxed);
  }
  std::tm local{};
  localtime_r(&unixSeconds, &local);
  std::int64_t offset = static_cast<std::int64_t>(local.tm_gmtoff) * LocalTicks::PerSecond;
  cachedOffsetTicks.store(offset, std::memory_order_relaxed);
  offsetValidUntil.store(static_cast<std::int64_t>(unixSeconds) + OffsetRefreshSeconds, std::memory_order_release);
  return offset;
}
}  // namespace

std::int64_t LocalTicks::now() {
  auto now = std::chrono::system_clock::now();
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  return UnixEpoch + ns / 100 + offsetTicks(std::chrono::system_clock::to_time_t(now));
}

}  // namespace analyticsservice
