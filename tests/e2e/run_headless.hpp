#pragma once
// Runs the headless program as a whole process, for the end-to-end tests.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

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

/// Runs sugarspin-headless with `args` (one argument each, no shell), its output thrown away;
/// the raw wait status (for the crash tests, which kill it).
inline int SpawnHeadless(const std::vector<std::string>& args) {
  std::vector<std::string> copy = args;
  std::string exe = SUGARSPIN_HEADLESS_EXE;
  std::vector<char*> argv{exe.data()};
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int err = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

}  // namespace e2e
