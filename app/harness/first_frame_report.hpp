#pragma once
/// The game's start-up figures, for the start-up benchmarks. With SUGARSPIN_EXIT_AFTER_FIRST_FRAME
/// in its environment the window program prints two lines and quits: set to "1", right after its
/// first present; set to "home", when the home screen (where the first tap can be made) has
/// loaded, with the moment the sounds were all made among the phases.
///
///   first_frame_ms=F rss_kb=R hwm_kb=H anon_kb=A file_kb=M threads=T
///   phase_ms NAME=MS ...
///   main_thread_cpu_ms NAME=MS ...
///
/// F (and every phase) runs from T0_NS (CLOCK_REALTIME in ns, set by the runner just before it
/// starts the program) when given, else from the kernel's record of the process start; R and H
/// are the resident and the peak resident memory at that moment (VmRSS, VmHWM), A and M the
/// resident memory of the heap and of mapped files (the program and its libraries), T the
/// threads then. The last line
/// has the main thread's own CPU time at each phase, which a busy machine disturbs less.
#include <cstdint>
#include <string>

namespace app {

inline constexpr const char* kExitAfterFirstFrameEnv = "SUGARSPIN_EXIT_AFTER_FIRST_FRAME";

enum class StartupReport { None, FirstFrame, Home };
/// What the environment asks for.
StartupReport StartupReportRequested();
/// Notes that the start-up reached a named step (the time since the program started). Main
/// thread; a few dozen at most.
void MarkPhase(const char* name);
/// The report's lines (each ending in a newline) as of now.
std::string FirstFrameReport();

/// CLOCK_REALTIME now, in ns.
int64_t RealtimeNowNs();
/// When the program started, in CLOCK_REALTIME ns: T0_NS when set, else the process start.
int64_t ProgramStartNs();
/// VmRSS and VmHWM of this process in kB (-1 where /proc has none).
long ResidentKb();
long PeakResidentKb();

}  // namespace app
