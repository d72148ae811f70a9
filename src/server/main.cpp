// tiptoe-server: player accounts, saved data and leaderboards for Tiptoe over HTTP/JSON.
//   tiptoe-server --listen 127.0.0.1:8470 --data-dir DIR [--database postgresql://…]
// Stops cleanly on SIGTERM or SIGINT.

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <thread>

#include "server/api.h"
#include "server/game_store.h"
#include "server/http_listener.h"
#include "server/rate_limiter.h"
#include "server/server_config.h"
#include "server/session_tokens.h"
#include "server/store_opening.h"

using namespace tiptoe::server;

namespace {

// Blocks the stop signals in every thread, and waits for one on a thread of its own.
std::thread WatchStopSignals(HttpListener& listener) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return std::thread([signals, &listener] {
    int received = 0;
    sigwait(&signals, &received);
    std::cerr << "tiptoe-server: stopping on " << (received == SIGTERM ? "SIGTERM" : "SIGINT") << std::endl;
    listener.Stop();
  });
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  std::optional<ServerConfig> config = ParseServerArguments(argc, argv, &exitCode);
  if (!config) return exitCode;
  try {
    OpenedStore store = OpenStore(*config);
    GameStore games(*store.pool);
    games.Migrate();
    SessionTokens tokens(LoadTokenSecret(*config), config->tokenLifetimeSeconds);
    RateLimiter limiter(config->ratePerSecond, config->rateBurst);
    Api api(games, tokens, limiter, config->titles, store.name);
    HttpListener listener(api, {config->host, config->port, config->threads, config->ioTimeoutSeconds});
    int port = listener.Bind();
    if (port < 0) {
      std::cerr << "tiptoe-server: cannot listen on " << config->host << ":" << config->port
                << " (in use, or not an address of this machine)\n";
      return 1;
    }
    std::thread watcher = WatchStopSignals(listener);
    std::printf("tiptoe-server: listening on http://%s:%d, store: %s\n", config->host.c_str(), port,
                store.description.c_str());
    std::fflush(stdout);
    bool served = listener.Serve();
    if (!served) {
      // Serving ended without a signal: wake the watcher so it can be joined.
      pthread_kill(watcher.native_handle(), SIGTERM);
    }
    watcher.join();
    return served ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "tiptoe-server: " << e.what() << "\n";
    return 1;
  }
}
