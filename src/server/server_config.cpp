/*
 * Builds the server's settings from the command line and finds the secret for signing tokens.
 * ParseServerArguments lets CLI11 check single options, then splits the listen address and fills
 * in the titles itself. LoadTokenSecret works from the resulting config and may create a file in
 * the data directory, so that a restarted server finds the same secret again. RedactedDatabase
 * only rewrites text for display.
 */
#include "server/server_config.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "server/session_tokens.h"

namespace tiptoe::server {

namespace {

constexpr const char* kSecretVariable = "TIPTOE_SERVER_TOKEN_SECRET";
constexpr const char* kDefaultTitle = "tiptoe";

// Trims the end only, so the newline an editor or echo leaves behind does not become part of the
// secret; leading blanks are kept.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string ReadSecretFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the token secret file " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return Trimmed(text.str());
}

}  // namespace

// exitCode must not be null. It is set on each return, and an empty result means the caller should
// exit with it.
std::optional<ServerConfig> ParseServerArguments(int argc, char** argv, int* exitCode) {
  ServerConfig config;
  std::string listen = "127.0.0.1:8470";
  std::vector<std::string> titles;
  CLI::App cli{"tiptoe-server: player accounts, saved data and leaderboards for Tiptoe over HTTP/JSON"};
  cli.add_option("--listen", listen, "HOST:PORT to listen on (port 0 picks a free one)")->capture_default_str();
  cli.add_option("--data-dir", config.dataDir, "Where the SQLite database and the generated token secret live")
      ->capture_default_str();
  cli.add_option("--database", config.database,
                 "postgresql://USER@HOST:PORT/DB to use PostgreSQL; empty for SQLite in the data directory");
  cli.add_option("--title", titles, "A title id whose players this server serves (repeatable; default tiptoe)");
  cli.add_option("--threads", config.threads, "Request threads (and database connections)")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  cli.add_option("--token-lifetime", config.tokenLifetimeSeconds, "Seconds a session token stays valid")
      ->check(CLI::Range(std::int64_t{60}, std::int64_t{30} * 24 * 3600))
      ->capture_default_str();
  cli.add_option("--token-secret-file", config.tokenSecretFile,
                 std::string("File holding the token signing secret (or set ") + kSecretVariable +
                     "); servers sharing a database must share it");
  cli.add_option("--rate-limit", config.ratePerSecond, "Requests per second allowed per client address (0: no limit)")
      ->check(CLI::Range(0.0, 1e6))
      ->capture_default_str();
  cli.add_option("--rate-burst", config.rateBurst, "Requests a client may send at once before the limit applies")
      ->check(CLI::Range(1.0, 1e6))
      ->capture_default_str();
  cli.add_option("--io-timeout", config.ioTimeoutSeconds, "Seconds a slow client may take to send or read")
      ->check(CLI::Range(1, 300))
      ->capture_default_str();
  cli.add_flag("--full-sync", config.fullSync, "SQLite: wait for the disk on every commit (survives power loss)");
  try {
    // A request for help arrives as a ParseError too; cli.exit prints the fitting text and returns
    // the code, 0 for help.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    *exitCode = cli.exit(e);
    return std::nullopt;
  }
  // The last colon separates the port, so a host that contains colons itself, such as ::1, stays
  // whole.
  auto colon = listen.rfind(':');
  try {
    if (colon == std::string::npos) throw std::invalid_argument("no port");
    config.host = listen.substr(0, colon);
    std::size_t used = 0;
    config.port = std::stoi(listen.substr(colon + 1), &used);
    // stoi stops at the first non-digit, so for "80x" it reads 80 with used = 2, and the length
    // comparison catches the rest. Its own exceptions, for no digits or overflow, land in the same
    // handler.
    if (used != listen.size() - colon - 1 || config.port < 0 || config.port > 65535 || config.host.empty())
      throw std::invalid_argument("bad port");
  } catch (const std::exception&) {
    std::cerr << "tiptoe-server: --listen expects HOST:PORT (for example 127.0.0.1:8470), not '" << listen << "'\n";
    *exitCode = 2;
    return std::nullopt;
  }
  // The default applies only when no title was given; naming one replaces it. The set drops
  // repeats.
  config.titles = titles.empty() ? std::set<std::string>{kDefaultTitle}
                                 : std::set<std::string>(titles.begin(), titles.end());
  *exitCode = 0;
  return config;
}

std::string LoadTokenSecret(const ServerConfig& config) {
  std::string secret;
  // The sources are tried in order: the named file, the environment, then the file in the data
  // directory. A named file that cannot be read is an error and does not fall through to the next
  // source.
  if (!config.tokenSecretFile.empty()) {
    secret = ReadSecretFile(config.tokenSecretFile);
  } else if (const char* fromEnvironment = std::getenv(kSecretVariable); fromEnvironment && *fromEnvironment) {
    secret = Trimmed(fromEnvironment);
  } else {
    // One server on one machine: keep a generated secret beside the database, readable by us only.
    std::filesystem::path file = config.dataDir / "token-secret";
    // An existing secret is reused, because a new one would invalidate the tokens signed before
    // the restart.
    if (std::filesystem::exists(file)) {
      secret = ReadSecretFile(file);
    } else {
      secret = NewSecret();
      std::filesystem::path partial = file;
      partial += ".new";
      // A leftover from an interrupted start would make the O_EXCL open below fail. Removing a
      // file that does not exist is not an error.
      std::filesystem::remove(partial);
      // Created readable by us only from the start, then renamed into place whole.
      int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
      std::string line = secret + "\n";
      // A short write counts as failure. The fsync comes before the rename so that the final name
      // does not appear before its contents are on disk.
      bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
                     ::fsync(fd) == 0;
      if (fd >= 0) ::close(fd);
      if (!written) throw std::runtime_error("cannot write " + partial.string());
      // Both names are in the same directory, so the rename replaces the name in one step and
      // readers do not see a half-written file.
      std::filesystem::rename(partial, file);
    }
  }
  // Applies to each source, so a short or empty file stops the start-up here. The length is in
  // bytes after trimming.
  if (secret.size() < 32) throw std::runtime_error("the token secret must be at least 32 characters long");
  return secret;
}

std::string RedactedDatabase(const std::string& database) {
  auto scheme = database.find("://");
  auto at = database.find('@');
  if (scheme == std::string::npos || at == std::string::npos || at < scheme) return database;
  auto colon = database.find(':', scheme + 3);
  // A colon past the '@' belongs to the port, so the address has a user but no password and is
  // returned unchanged.
  if (colon == std::string::npos || colon > at) return database;
  return database.substr(0, colon + 1) + "***" + database.substr(at);
}

}  // namespace tiptoe::server
