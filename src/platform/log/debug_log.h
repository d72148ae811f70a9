#pragma once
// The debug log: information, warning and error lines, written to whichever sinks are installed.
// The console sink prints "[info] …", "[warning] …", "[error] …"; tests install a LogCapture.

#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

// Names follow the game's own vocabulary: Debug.Log, Debug.LogWarning, Debug.LogError.
class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Sinks are not owned; a sink removes itself before it dies. Sinks run in installation order.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // The console sink is on by default; a capture can mute it for lines a test expects.
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();
};

// Records every line written while it lives. With mute, the console stays quiet meanwhile.
class LogCapture : public LogSink {
 public:
  explicit LogCapture(bool mute = true);
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogLine& line) override;
  const std::vector<LogLine>& Lines() const { return lines_; }
  // How many lines of that level equal text exactly.
  int Count(LogLevel level, std::string_view text) const;
  // How many lines of that level contain the fragment.
  int CountContaining(LogLevel level, std::string_view fragment) const;
  bool Has(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  bool restoreConsole_;
};

}  // namespace tiptoe
