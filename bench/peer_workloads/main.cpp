// peer-workloads WORKLOAD [--n N] [--frames F] [--renderer window|offscreen|null] [--per-frame] [--direct]
//                         [--overlap] [--inputs DIR]
// WORKLOAD: W1 (the first frame; one run per process) or W2.
//
// Runs one of the shared workloads (see workloads.hpp) and prints its figures as one line of
// key=value pairs: the medians over the frames, then the workload's checks. "window" (the
// default when there is a display) is SDL's GL renderer in a 540 x 960 window with vsync off,
// as under xvfb-run; "offscreen" is the headless program's driver; "null" draws nothing.
// Exit status: 0, 2 for bad arguments, 3 when a check fails.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/peer_workloads/workloads.hpp"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: peer-workloads W1|W2 [--inputs DIR] [--n N] [--frames F] [--renderer window|offscreen|null] [--per-frame] [--direct] [--overlap]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string workload = argv[1];
  peer::Options options;
  options.renderer = std::getenv("DISPLAY") ? "window" : "offscreen";
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--n") {
      const char* v = value();
      if (!v || (options.n = std::atoi(v)) <= 0) return Usage();
    } else if (arg == "--frames") {
      const char* v = value();
      if (!v || (options.frames = std::atoi(v)) <= 0) return Usage();
    } else if (arg == "--renderer") {
      const char* v = value();
      if (!v) return Usage();
      options.renderer = v;
      if (options.renderer != "window" && options.renderer != "offscreen" && options.renderer != "null") return Usage();
    } else if (arg == "--inputs") {
      const char* v = value();
      if (!v) return Usage();
      options.inputs = v;
    } else if (arg == "--direct") {
      options.direct = true;
    } else if (arg == "--overlap") {
      options.overlap = true;
    } else if (arg == "--per-frame") {
      options.perFrame = true;
    } else {
      return Usage();
    }
  }
  if (workload == "W1") return peer::RunW1(options);
  if (workload == "W2") return peer::RunW2(options);
  return Usage();
}
