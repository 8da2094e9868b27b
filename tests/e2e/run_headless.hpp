#pragma once
// Runs the headless program as a whole process, for the end-to-end tests.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace e2e {

struct ProcessRun {
  int status = -1;
  std::string output;  ///< stdout and stderr
};

/// Runs sugarspin-headless with `args` (a shell command line) and collects what it printed.
/// Without a `--now` of its own the run starts at a fixed moment, so it repeats whatever the
/// date (the program itself uses the real clock then).
inline ProcessRun RunHeadless(const std::string& args) {
  const std::string clock = args.find("--now") == std::string::npos ? " --now \"2026-01-01 10:00\"" : "";
  const std::string cmd = std::string(SUGARSPIN_HEADLESS_EXE) + clock + " " + args + " 2>&1";
  ProcessRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

}  // namespace e2e
