#pragma once
/// The game's log: information, warning and error lines.
///
/// Lines go to stderr as "[I] text", "[W] text", "[E] text". A test or the script runner may
/// install a sink that sees every line as well (LogCapture). Main thread or any thread: the
/// sink list is guarded, so worker threads (ad networks) may log too.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogLine(LogLevel level, std::string_view text);

/// Turns the stderr echo off or on (tests keep their output quiet); sinks see lines either way.
void SetLogEcho(bool echo);

struct LogEntry {
  LogLevel level;
  std::string text;
};

/// Records every line logged while it lives. Nested captures all record.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  /// True when some line contains `text`.
  bool Contains(std::string_view text) const;
  /// Number of lines that contain `text`.
  int Count(std::string_view text) const;
  void Clear();

 private:
  friend void LogLine(LogLevel, std::string_view);
  void Add(LogLevel level, std::string_view text);
  std::vector<LogEntry> m_entries;
};

}  // namespace engine
