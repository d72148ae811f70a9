#pragma once
// Database connections shared by the request threads: a thread borrows one for a request and
// gives it back. Connections are opened on demand up to the limit; a connection that failed is
// dropped rather than handed out again.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/sql_connection.h"

namespace tiptoe::server {

class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<SqlConnection>()>;

  ConnectionPool(Factory factory, std::size_t limit);

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
        : pool_(&pool), connection_(std::move(connection)) {}
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (connection_) pool_->Return(std::move(connection_), broken_);
    }
    SqlConnection& operator*() const { return *connection_; }
    SqlConnection* operator->() const { return connection_.get(); }
    // The connection saw an error it may not recover from; it is closed instead of reused.
    void MarkBroken() { broken_ = true; }

   private:
    ConnectionPool* pool_;
    std::unique_ptr<SqlConnection> connection_;
    bool broken_ = false;
  };

  // Waits while every connection is in use. Throws SqlError when a new connection cannot open.
  Lease Acquire();

 private:
  void Return(std::unique_ptr<SqlConnection> connection, bool broken);

  Factory factory_;
  std::size_t limit_;
  std::size_t open_ = 0;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
  std::mutex mutex_;
  std::condition_variable returned_;
};

}  // namespace tiptoe::server
