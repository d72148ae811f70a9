/*
 * Tracks connections under one mutex; open_ counts lent and idle ones together, so the limit
 * covers both.
 */
#include "server/connection_pool.h"

namespace tiptoe::server {

ConnectionPool::ConnectionPool(Factory factory, std::size_t limit)
    : factory_(std::move(factory)), limit_(limit == 0 ? 1 : limit) {}

ConnectionPool::Lease ConnectionPool::Acquire() {
  std::unique_lock<std::mutex> lock(mutex_);
  returned_.wait(lock, [&] { return !idle_.empty() || open_ < limit_; });
  if (!idle_.empty()) {
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(connection));
  }
  ++open_;
  // Connects without the lock, so a slow open does not block returns. The slot is already counted
  // above; a failed open gives it back and wakes a waiter.
  lock.unlock();
  try {
    return Lease(*this, factory_());
  } catch (...) {
    lock.lock();
    --open_;
    returned_.notify_one();
    throw;
  }
}

void ConnectionPool::Return(std::unique_ptr<SqlConnection> connection, bool broken) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (broken) {
      --open_;
    } else {
      idle_.push_back(std::move(connection));
    }
  }
  connection.reset();
  returned_.notify_one();
}

}  // namespace tiptoe::server
