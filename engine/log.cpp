/*
 * Sends each log line to stderr when the echo is on, then to every capture registered at that
 * moment. The level helpers all funnel into LogLine, and captures add and remove themselves in
 * their constructor and destructor. One mutex guards both the capture list and the entries inside
 * every capture, so reading a capture is also safe against a thread that is logging.
 */
#include "engine/log.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<LogCapture*> g_captures;
std::atomic<bool> g_echo{true};
}  // namespace

void SetLogEcho(bool echo) { g_echo = echo; }

void LogLine(LogLevel level, std::string_view text) {
  std::lock_guard lock(g_mutex);
  if (g_echo) {
    const char* tag = level == LogLevel::Info ? "I" : level == LogLevel::Warning ? "W" : "E";
    // A string_view need not end in a zero byte, so the precision argument bounds the read.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  for (LogCapture* c : g_captures) c->Add(level, text);
}

void LogInfo(std::string_view text) { LogLine(LogLevel::Info, text); }
void LogWarning(std::string_view text) { LogLine(LogLevel::Warning, text); }
void LogError(std::string_view text) { LogLine(LogLevel::Error, text); }

LogCapture::LogCapture() {
  std::lock_guard lock(g_mutex);
  g_captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(g_mutex);
  g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

// Relies on LogLine already holding g_mutex; locking it again here would deadlock.
void LogCapture::Add(LogLevel level, std::string_view text) {
  m_entries.push_back({level, std::string(text)});
}

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(g_mutex);
  return m_entries;
}

// Takes no lock itself because Count does.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(g_mutex);
  return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) {
    return e.text.find(text) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(g_mutex);
  m_entries.clear();
}

}  // namespace engine
