// tiptoe-server under load, SQLite and PostgreSQL side by side, in one run:
//   device logins per second with the server on one core, and their p50 / p99 latency;
//   the top-100 leaderboard read with 1,000,000 entries (p50 / p99);
//   statistic writes per second.
// PostgreSQL comes from TIPTOE_TEST_POSTGRES_URL, or a throw-away cluster this run starts with
// scripts/pg-test-cluster. Goals: ≥ 1,000 logins/s with p99 < 50 ms; leaderboard p99 < 10 ms.
//   build/release/bench/bench_server_bench [--seconds S]

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/game_store.h"
#include "server/postgres_connection.h"
#include "server/sqlite_connection.h"

using namespace tiptoe::server;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

namespace {

constexpr int kClients = 8;
constexpr int kEntries = 1'000'000;

// Rates are per second and percentiles in milliseconds. A percentile of 0 means there were no
// samples, not a fast server.
struct Figures {
  double loginsPerSecond = 0, loginP50 = 0, loginP99 = 0;
  double boardP50 = 0, boardP99 = 0;
  double writesPerSecond = 0;
};

// Sorts its own copy, so the caller's samples keep their order. The index is p times the count,
// cut to a whole number: 500 samples at p = 0.99 give index 495, the fifth slowest. The minimum
// keeps p = 1 on the last sample.
double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[std::min(samples.size() - 1, static_cast<std::size_t>(p * static_cast<double>(samples.size())))];
}

// The exit status is not passed on and a failed popen gives an empty string, so the caller has to
// judge success by the text, as main does with the URL prefix.
std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  ::pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// The real server process, pinned to one core.
class Server {
 public:
  Server(const std::filesystem::path& dataDir, const std::string& database, const std::string& title) {
    int out[2];
    if (::pipe(out) != 0) std::exit(1);
    pid_ = ::fork();
    if (pid_ == 0) {
      // The affinity is set in the child and survives execv, so it confines the server to core 0
      // and leaves the load threads, which run in the parent, as they were.
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(0, &one);
      ::sched_setaffinity(0, sizeof one, &one);
      ::dup2(out[1], STDOUT_FILENO);
      std::vector<std::string> args = {TIPTOE_SERVER_EXECUTABLE, "--listen", "127.0.0.1:0", "--data-dir",
                                       dataDir.string(), "--rate-limit", "0", "--threads", "4", "--title", title};
      if (!database.empty()) {
        args.push_back("--database");
        args.push_back(database);
      }
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    // The parent has closed its write end by now; otherwise a server that died early would leave
    // fgets waiting for ever instead of seeing end of file, and port_ staying 0.
    FILE* output = ::fdopen(out[0], "r");
    char line[512] = {};
    if (std::fgets(line, sizeof line, output)) {
      std::string text = line;
      // Finds the last colon before ", store", so a line containing ":40123, store" gives 40123,
      // with atoi stopping at the comma. Without that marker the search starts from the end of the
      // line.
      auto colon = text.rfind(':', text.find(", store"));
      port_ = std::atoi(text.c_str() + colon + 1);
    }
    std::fclose(output);
  }
  ~Server() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  int Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// Runs `request` from kClients threads for `seconds`; the latency of each answered request (ms).
template <class Request>
std::vector<double> Load(int port, double seconds, Request request) {
  // Each thread sends its next request only when the last one has returned. A failed request
  // leaves no latency but still uses up a sequence number, so numbers do not repeat within one
  // call.
  std::vector<double> latencies;
  std::mutex lock;
  std::atomic<long> sequence{0};
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  std::vector<std::thread> threads;
  for (int t = 0; t < kClients; ++t) {
    threads.emplace_back([&] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      // Samples gather in a list per thread and are merged under the lock once at the end, so the
      // threads do not wait for each other while timing.
      std::vector<double> mine;
      while (Clock::now() < end) {
        auto start = Clock::now();
        if (!request(client, sequence++)) continue;
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
      std::lock_guard<std::mutex> guard(lock);
      latencies.insert(latencies.end(), mine.begin(), mine.end());
    });
  }
  for (auto& thread : threads) thread.join();
  return latencies;
}

std::string Token(httplib::Client& client, const std::string& title, const std::string& id) {
  auto answer = client.Post("/v1/login", json{{"title", title}, {"kind", "device"}, {"id", id}, {"create", true}}.dump(),
                            "application/json");
  return answer && answer->status == 200 ? json::parse(answer->body)["token"].get<std::string>() : "";
}

// A million ranked players, written straight into the store before the server starts. Their ids
// start with the run's title, so runs against one PostgreSQL do not collide.
void Populate(SqlConnection& db, const std::string& title) {
  if (db.Dialect() == "sqlite") db.Execute("PRAGMA cache_size=-262144");  // random index inserts stay in memory
  SqlTransaction transaction(db);
  if (db.Dialect() == "postgresql") {
    db.Execute("INSERT INTO accounts SELECT $1 || lpad(to_hex(g), 8, '0'), $1, 'Player ' || g, 'device', 0 "
               "FROM generate_series(1, $2::int) g", {title, std::int64_t{kEntries}});
    // The scores are all different, because 7919 and 1000003 share no factor and g stays below
    // 1000003. Player 1 gets 7919 and player 127 gets 1005713 - 1000003 = 5710, so score order
    // differs from insert order. The bigint cast is needed because 1,000,000 × 7919 does not fit
    // in 32 bits.
    db.Execute("INSERT INTO statistics SELECT $1 || lpad(to_hex(g), 8, '0'), 'TotalScore', $1, "
               "(g::bigint * 7919) % 1000003, 0, 0 FROM generate_series(1, $2::int) g", {title, std::int64_t{kEntries}});
  } else {
    // The sequence starts at 1 and adds a row while g < $2, so it ends at exactly 1,000,000. For g
    // = 255 the id is the title followed by 000000ff, the same form the PostgreSQL branch builds.
    db.Execute("WITH RECURSIVE seq(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM seq WHERE g < $2) "
               "INSERT INTO accounts SELECT $1 || printf('%08x', g), $1, 'Player ' || g, 'device', 0 FROM seq",
               {title, std::int64_t{kEntries}});
    db.Execute("WITH RECURSIVE seq(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM seq WHERE g < $2) "
               "INSERT INTO statistics SELECT $1 || printf('%08x', g), 'TotalScore', $1, (g * 7919) % 1000003, 0, 0 FROM seq",
               {title, std::int64_t{kEntries}});
  }
  transaction.Commit();
  // A bulk insert leaves the planner without fresh statistics; gathering them here keeps the
  // leaderboard plan from depending on whether autovacuum has run yet.
  if (db.Dialect() == "postgresql") db.Execute("ANALYZE statistics");
}

// A scratch folder for one store's run, gone when the run ends however it ends (a million rows
// make a SQLite file of several hundred megabytes).
struct ScratchFolder {
  std::filesystem::path path;
  explicit ScratchFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() / ("tiptoe-server-bench-" + std::to_string(::getpid()) + "-" + name)) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

Figures Measure(const std::string& storeName, const std::string& database, double seconds) {
  ScratchFolder scratch(storeName);
  const std::filesystem::path& dir = scratch.path;
  const std::string title = "bench" + NewPlayerId();
  {
    auto open = [&]() -> std::unique_ptr<SqlConnection> {
      if (database.empty()) return std::make_unique<SqliteConnection>(dir / "tiptoe-server.sqlite3", false);
      return std::make_unique<PostgresConnection>(database);
    };
    // The pool lives only in this block, so it is gone before the server process opens the same
    // store. Migrate has to come before Populate, which inserts into existing tables.
    ConnectionPool pool(open, 1);
    GameStore(pool).Migrate();
    auto start = Clock::now();
    Populate(*pool.Acquire(), title);
    std::printf("  %-10s %d ranked players written in %.1f s\n", storeName.c_str(), kEntries,
                std::chrono::duration<double>(Clock::now() - start).count());
  }
  Figures f;
  // Declared after scratch and therefore destroyed before it: the server has been stopped and
  // waited for by the time its data folder is removed.
  Server server(dir, database, title);
  // Each request names a device not yet used under this run's new title, so the figure is for
  // first logins, not for returning players.
  std::vector<double> logins = Load(server.Port(), seconds, [&](httplib::Client& c, long n) {
    auto answer = c.Post("/v1/login", json{{"title", title}, {"kind", "device"}, {"id", "bench-device-" + std::to_string(n)},
                                           {"create", true}}.dump(), "application/json");
    return answer && answer->status == 200;
  });
  f.loginsPerSecond = static_cast<double>(logins.size()) / seconds;
  f.loginP50 = Percentile(logins, 0.50);
  f.loginP99 = Percentile(logins, 0.99);

  httplib::Client setup("127.0.0.1", server.Port());
  const std::string token = Token(setup, title, "bench-reader-0001");
  httplib::Headers auth{{"Authorization", "Bearer " + token}};
  std::vector<double> board;
  for (int i = 0; i < 500; ++i) {
    auto start = Clock::now();
    auto answer = setup.Get("/v1/leaderboard?statistic=TotalScore&start=0&count=100", auth);
    if (answer && answer->status == 200) board.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  f.boardP50 = Percentile(board, 0.50);
  f.boardP99 = Percentile(board, 0.99);

  // All threads send the reader's token, so the writes go to one player's Bench statistic, and
  // they start only after the leaderboard has been timed.
  std::vector<double> writes = Load(server.Port(), seconds, [&](httplib::Client& c, long n) {
    auto answer = c.Post("/v1/player/statistics", auth,
                         json{{"statistics", {{{"name", "Bench"}, {"value", n}}}}}.dump(), "application/json");
    return answer && answer->status == 200;
  });
  f.writesPerSecond = static_cast<double>(writes.size()) / seconds;
  return f;
}

void Print(const char* name, const Figures& f) {
  std::printf("  %-10s logins %7.0f/s  p50 %6.2f ms  p99 %6.2f ms | top-100 of 1M p50 %6.2f ms  p99 %6.2f ms | "
              "statistic writes %7.0f/s\n",
              name, f.loginsPerSecond, f.loginP50, f.loginP99, f.boardP50, f.boardP99, f.writesPerSecond);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  double seconds = 3;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--seconds") seconds = std::atof(argv[i + 1]);

  std::string pgUrl = std::getenv("TIPTOE_TEST_POSTGRES_URL") ? std::getenv("TIPTOE_TEST_POSTGRES_URL") : "";
  std::string cluster;
  // The cluster path is filled in only when this run starts a cluster, so a database named by the
  // environment is not stopped at the end.
  if (pgUrl.empty()) {
    cluster = (std::filesystem::temp_directory_path() / ("tiptoe-bench-pg-" + std::to_string(::getpid()))).string();
    pgUrl = Run(std::string(TIPTOE_SOURCE_DIR) + "/scripts/pg-test-cluster start " + cluster);
  }
  std::printf("tiptoe-server, the server on one core, %d clients, %.0f s per load:\n", kClients, seconds);
  Figures sqlite = Measure("sqlite", "", seconds);
  Print("sqlite", sqlite);
  if (pgUrl.rfind("postgresql://", 0) == 0) {
    Figures postgres = Measure("postgresql", pgUrl, seconds);
    Print("postgresql", postgres);
    // A ratio above 1 favours PostgreSQL for logins and writes but SQLite for the p99, where lower
    // is better: 1500 against 1000 logins/s prints 1.50×.
    std::printf("  postgresql / sqlite: logins %.2f×, top-100 p99 %.2f×, statistic writes %.2f×\n",
                postgres.loginsPerSecond / sqlite.loginsPerSecond, postgres.boardP99 / sqlite.boardP99,
                postgres.writesPerSecond / sqlite.writesPerSecond);
  } else {
    std::printf("  postgresql: no cluster could be started; only SQLite was measured\n");
  }
  if (!cluster.empty()) Run(std::string(TIPTOE_SOURCE_DIR) + "/scripts/pg-test-cluster stop " + cluster);
  return 0;
}
