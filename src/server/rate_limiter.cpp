/*
 * Keeps a token bucket for each client under one mutex, refilled from the time elapsed whenever
 * Admit is called, so no timer is needed.
 */
#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace tiptoe::server {

namespace {
constexpr std::size_t kForgetAbove = 10000;  // clients kept before idle ones are dropped
}

RateLimiter::RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(std::max(burst, 1.0)) {}

int RateLimiter::Admit(const std::string& client, double nowSeconds) {
  if (perSecond_ <= 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  if (buckets_.size() > kForgetAbove) ForgetIdle(nowSeconds);
  auto [it, added] = buckets_.try_emplace(client, Bucket{burst_, nowSeconds});
  Bucket& bucket = it->second;
  // With 10 per second and a burst of 20, 5 tokens become 15 after one second and stop at 20 after
  // two.
  bucket.tokens = std::min(burst_, bucket.tokens + (nowSeconds - bucket.updated) * perSecond_);
  bucket.updated = nowSeconds;
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return 0;
  }
  // With 0.25 tokens at 0.5 per second, 0.75 / 0.5 = 1.5 is rounded up to 2.
  return std::max(1, static_cast<int>(std::ceil((1 - bucket.tokens) / perSecond_)));
}

void RateLimiter::ForgetIdle(double nowSeconds) {
  std::erase_if(buckets_, [&](const auto& entry) {
    const Bucket& bucket = entry.second;
    // A full bucket equals a newly made one, so dropping it changes no answer.
    return bucket.tokens + (nowSeconds - bucket.updated) * perSecond_ >= burst_;
  });
}

}  // namespace tiptoe::server
