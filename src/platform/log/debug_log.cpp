/*
 * Every log call goes through Debug::Write, which prints to the console if enabled and then hands
 * the line to each sink in the order added. The sinks and the console switch are shared by the
 * whole process and have no lock here. LogCapture is a sink that collects lines for as long as it
 * lives.
 */
#include "platform/log/debug_log.h"

#include <algorithm>
#include <cstdio>

namespace tiptoe {
namespace {

struct LogState {
  std::vector<LogSink*> sinks;
  bool console = true;
};

LogState& State() {
  // Built on first use, so logging also works from the constructors of other static objects.
  static LogState state;
  return state;
}

void WriteConsole(const LogLine& line) {
  std::FILE* out = line.level == LogLevel::Info ? stdout : stderr;
  // "%s" needs a terminated string, so LogLevelName must keep returning string literals.
  std::fprintf(out, "[%s] %s\n", LogLevelName(line.level).data(), line.text.c_str());
  // Flushed per line, so the text is out before a following abort.
  std::fflush(out);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  LogState& state = State();
  if (state.console) WriteConsole(line);
  // A sink may remove itself while writing; walk a copy.
  std::vector<LogSink*> sinks = state.sinks;
  for (LogSink* sink : sinks) sink->Write(line);
}

// Sinks are not owned. One added twice gets each line twice, and RemoveSink drops both entries.
void Debug::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Debug::RemoveSink(LogSink* sink) {
  auto& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Debug::SetConsoleEnabled(bool enabled) { State().console = enabled; }
bool Debug::ConsoleEnabled() { return State().console; }

// The old console state is saved before muting, so nested captures restore it correctly when they
// end in reverse order.
LogCapture::LogCapture(bool mute) : restoreConsole_(Debug::ConsoleEnabled()) {
  if (mute) Debug::SetConsoleEnabled(false);
  Debug::AddSink(this);
}

LogCapture::~LogCapture() {
  Debug::RemoveSink(this);
  Debug::SetConsoleEnabled(restoreConsole_);
}

void LogCapture::Write(const LogLine& line) { lines_.push_back(line); }

int LogCapture::Count(LogLevel level, std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text == text;
  }));
}

int LogCapture::CountContaining(LogLevel level, std::string_view fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace tiptoe
