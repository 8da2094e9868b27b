/*
 * Measures start-up against one origin on CLOCK_REALTIME and reads memory figures from /proc.
 * MarkPhase appends to a process-wide list, and FirstFrameReport walks that list twice: once for
 * the real-time readings minus the origin, once for the CPU readings as they are. The origin comes
 * from the environment or, failing that, from the kernel's start record.
 */
#include "app/harness/first_frame_report.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/harness/clock_ns.hpp"

namespace app {
namespace {

/// A "Name:   123 kB" line of /proc/self/status, in kB.
long StatusKb(const char* name) {
  std::ifstream in("/proc/self/status");
  const size_t n = std::strlen(name);
  for (std::string line; std::getline(in, line);) {
    // The colon must follow the name directly, so a longer key with the same beginning does not
    // match. atol stops before the unit, so the Threads line, a plain count, reads the same way.
    if (line.compare(0, n, name) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
  }
  return -1;
}

/// The process start from /proc/self/stat (field 22, clock ticks since boot), moved onto
/// CLOCK_REALTIME; the record is rounded down to a tick.
int64_t ProcessStartRealtimeNs() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  std::getline(in, line);
  const size_t close = line.rfind(')');  // the name in brackets may hold spaces
  if (close == std::string::npos) return RealtimeNowNs();
  // Skipping the bracket and the blank after it makes the first word field 3, where the loop
  // starts.
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i == 22) {
      const long ticks = sysconf(_SC_CLK_TCK);
      // With 100 ticks a second a tick is 10,000,000 ns, so a field of 12345 means 123.45 s after
      // boot.
      const int64_t sinceBoot = std::stoll(field) * (1000000000LL / ticks);
      return RealtimeNowNs() - (ClockNs(CLOCK_BOOTTIME) - sinceBoot);
    }
  }
  return RealtimeNowNs();
}

struct Phase {
  const char* name;
  int64_t ns;     ///< CLOCK_REALTIME
  int64_t cpuNs;  ///< the main thread's CPU time
};

std::vector<Phase>& Phases() {
  static std::vector<Phase> phases;
  return phases;
}

}  // namespace

// The pointer is stored, not the text, so the name must stay alive until the report, as a string
// literal does.
void MarkPhase(const char* name) { Phases().push_back({name, RealtimeNowNs(), ClockNs(CLOCK_THREAD_CPUTIME_ID)}); }

StartupReport StartupReportRequested() {
  const char* v = std::getenv(kExitAfterFirstFrameEnv);
  if (v && std::strcmp(v, "1") == 0) return StartupReport::FirstFrame;
  if (v && std::strcmp(v, "home") == 0) return StartupReport::Home;
  return StartupReport::None;
}

int64_t RealtimeNowNs() { return ClockNs(CLOCK_REALTIME); }

int64_t ProgramStartNs() {
  if (const char* t0 = std::getenv("T0_NS")) {
    char* end = nullptr;
    const long long v = std::strtoll(t0, &end, 10);
    // An empty value, trailing characters, zero or a negative number fall through to the process
    // start.
    if (end && *end == '\0' && v > 0) return v;
  }
  return ProcessStartRealtimeNs();
}

long ResidentKb() { return StatusKb("VmRSS"); }
long PeakResidentKb() { return StatusKb("VmHWM"); }

std::string FirstFrameReport() {
  const int64_t start = ProgramStartNs();
  const auto ms = [start](int64_t ns) { return static_cast<double>(ns - start) / 1e6; };
  char line[160];
  std::snprintf(line, sizeof line,
                "first_frame_ms=%.1f rss_kb=%ld hwm_kb=%ld anon_kb=%ld file_kb=%ld threads=%ld main_cpu_ms=%.1f\n",
                ms(RealtimeNowNs()), ResidentKb(), PeakResidentKb(), StatusKb("RssAnon"), StatusKb("RssFile"),
                StatusKb("Threads"), static_cast<double>(ClockNs(CLOCK_THREAD_CPUTIME_ID)) / 1e6);
  std::string out = line;
  out += "phase_ms";
  for (const Phase& p : Phases()) {
    std::snprintf(line, sizeof line, " %s=%.1f", p.name, ms(p.ns));
    out += line;
  }
  out += "\nmain_thread_cpu_ms";
  for (const Phase& p : Phases()) {
    std::snprintf(line, sizeof line, " %s=%.1f", p.name, static_cast<double>(p.cpuNs) / 1e6);
    out += line;
  }
  out += "\n";
  return out;
}

}  // namespace app
