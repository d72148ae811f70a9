#pragma once
// Serves the API over HTTP on a pool of threads (cpp-httplib). Slow clients are cut off by read
// and write timeouts; bodies over the limit are refused before they are read.

#include <memory>
#include <string>

#include "server/api.h"

namespace httplib {
class Server;
}

namespace tiptoe::server {

struct ListenerOptions {
  std::string host = "127.0.0.1";
  int port = 8470;  // 0: any free port
  int threads = 8;
  int ioTimeoutSeconds = 5;
  std::size_t maxBodyBytes = ApiLimits{}.maxBodyBytes;
};

class HttpListener {
 public:
  HttpListener(Api& api, ListenerOptions options);
  ~HttpListener();

  // Binds the address; the port actually bound (useful with port 0), or -1 when it is taken.
  int Bind();
  // Serves until Stop(); returns false when serving failed.
  bool Serve();
  // Safe from any thread, also before Serve().
  void Stop();

 private:
  Api& api_;
  ListenerOptions options_;
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace tiptoe::server
