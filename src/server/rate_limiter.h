#pragma once
// Per-client request budgets: a token bucket per client address that refills at `perSecond` and
// holds up to `burst`. Thread-safe; forgets clients whose bucket has filled up again.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tiptoe::server {

class RateLimiter {
 public:
  // perSecond 0 turns limiting off.
  RateLimiter(double perSecond, double burst);

  // 0 when the request may go ahead (and is counted); otherwise the whole seconds to wait.
  int Admit(const std::string& client, double nowSeconds);

 private:
  struct Bucket {
    double tokens;
    double updated;
  };
  void ForgetIdle(double nowSeconds);

  double perSecond_, burst_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::mutex mutex_;
};

}  // namespace tiptoe::server
