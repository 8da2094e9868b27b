// sugarspin-headless: the game with the null platform and a fixed 1/60 s clock, for tests,
// benchmarks, scripted checks and screenshots.
#include <stdlib.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/harness/autoplay.hpp"
#include "app/harness/frame_times.hpp"
#include "app/harness/game_app.hpp"
#include "app/harness/monkey.hpp"
#include "app/harness/script.hpp"
#include "app/harness/soak.hpp"
#include "engine/ads/ad_networks.hpp"
#include "engine/ads/demo_networks.hpp"
#include "engine/device.hpp"
#include "engine/platform/sdl/sdl_device.hpp"
#include "engine/log.hpp"
#include "engine/file_system.hpp"
#include "engine/render/assets.hpp"
#include "game/art/sounds.hpp"

namespace {

// Turns a command line into one run of the game without a window. main reads the options into
// locals, refuses combinations that cannot share a run, and applies the process-wide settings for
// ads, the texture budget and the picture cache. Then it boots a single game and hands it to one
// driver: soak, monkey, autoplay, script, or a plain count of frames or seconds. The durable-step
// hook works beside that run on whichever thread writes, steered by globals that the option loop
// fills in. The exit status is 2 for a command line that cannot be used and 1 for a run that
// failed.
const char* kHelp = R"(Usage: sugarspin-headless [options]
Runs the game without a window or sound device, on a fixed 1/60 s clock.

  --seconds S          run S seconds of game time (default 1)
  --frames N           run N frames instead
  --data-dir DIR       keep the saved data in DIR (default: in memory only)
  --start SCENE        start in SCENE instead of the first scene
  --size WxH           the screen in pixels (default 1080x1920)
  --screenshot PATH    save a PNG of the screen at the end (offscreen GL)
  --now "YYYY-MM-DD HH:MM"   the local date and time at the start (default: the real local
                       time; years 1970 to 9999)
  --script FILE        run the steps in FILE (see the README), then stop
  --export-sounds DIR  write every sound of the game as a WAV into DIR, then stop
  --ads MODE           the demo ad networks: demo (default), none, fail, first-only, second-only
  --autoplay           play one cotton candy by taps and drags, from the start through the
                       decorating and the eating back to the home screen, logging each step
                       ("[autoplay] ..."); exits 0 only if the end popup opened and home came back
  --autoplay-seed N    the bot's choices of shape, stick and flavour (default 1)
  --autoplay-limit S   the bot's time limit in game seconds (default 240)
  --screenshot-dir DIR with --autoplay: a PNG of each milestone in DIR (offscreen GL)
  --monkey SEED        send random taps, drags, held presses, back presses, pauses and resumes
                       (seeded) across every scene, checking what must always hold; prints
                       the seed and event number of each violation; exits 1 if any
  --events N           the monkey's number of events (default 1000)
  --soak LOADS         play one candy after another (the autoplay bot through home, workshop,
                       decorating, eating and home again: three scene loads a round) and print
                       the resident memory and the texture cache after every hundred loads
                       ("soak: LOADS loads, RSS MiB, ..."), then each scene's load times; with
                       --render drawn (each scene's first frames and one frame in 300), with a
                       fresh picture cache on disk as the window program keeps one
  --texture-budget MIB the texture cache's budget (default 64; see docs/architecture.md)
  --render             draw every frame with offscreen GL (as for screenshots)
  --frame-times        time every frame (wall and main-thread CPU) and print, at the end, each
                       frame over 16.7 ms with its scene, workshop phase and the bot's last
                       step, then the percentiles and the counts over 16.7 and 33 ms
  --trace-writes       print each step of every durable write of the saved data to stderr,
                       numbered ("durable step N: STEP FILE")
  --kill-at-step N     kill the program (SIGKILL) just before the Nth such step (crash tests)
  --steps-in FOLDER    count (and print) only the steps of files in a folder of that name, such
                       as "shelf": its writes are then numbered alike in every run, whatever
                       the main thread writes meanwhile
  --help               show this text
)";

// The crash tests' seam: count the steps of the saved data's durable writes, print them, and
// die like a killed phone app just before a chosen one. The shelf writes its candies on a worker
// thread, so the count is shared.
std::atomic<long long> g_stepCount{0};
// 0 means never: the count's first value is 1, so no step can match it. This and the two settings
// below are plain variables because they are written only in main's option loop, before the game
// is built; the hook merely reads them.
long long g_killAtStep = 0;
bool g_traceWrites = false;
std::string g_stepFolder;  // "": every step counts

// Filters first and counts second, so a step outside the chosen folder uses up no number. The
// result of the atomic increment is kept in n and not read again: two threads then get different
// numbers, and just one of them can hit the kill step.
void OnDurableStep(const char* step, const std::filesystem::path& file) {
  // Only the folder directly around the file is compared. With "shelf", a file shelf/a counts,
  // while shelf/old/a does not.
  if (!g_stepFolder.empty() && file.parent_path().filename() != g_stepFolder) return;
  const long long n = ++g_stepCount;
  // Printed before the kill, so that the fatal step still appears in the trace.
  if (g_traceWrites) std::fprintf(stderr, "durable step %lld: %s %s\n", n, step, file.c_str());
  // SIGKILL cannot be caught: no destructor runs and no buffer is flushed, so the files stay just
  // as the earlier steps left them.
  if (n == g_killAtStep) std::raise(SIGKILL);
}

// Both sides must be from 1 to 8192. w and h may already be overwritten when this returns false,
// so a caller must not go on with them after a refusal.
bool ParseSize(const std::string& s, int& w, int& h) {
  return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

// The extra %c catches anything after the minutes: "2024-05-01 09:30" converts five fields and is
// accepted, "2024-05-01 09:30:15" converts a sixth and is refused. `out` is written only on
// success, with the seconds at 0.
bool ParseNow(const std::string& s, engine::LocalDateTime& out) {
  int y, mo, d, h, mi;
  char tail;
  if (std::sscanf(s.c_str(), "%d-%d-%d %d:%d%c", &y, &mo, &d, &h, &mi, &tail) != 5) return false;
  // A date the calendar has (no 30 February), in years a player's clock can show.
  if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || h < 0 || h > 23 || mi < 0 || mi > 59) return false;
  // The month is already known to be 1 to 12 here, so DaysInMonth gets only real months. 29
  // February passes for 2024 and fails for 2023.
  if (d < 1 || d > engine::DaysInMonth(y, mo)) return false;
  out = {y, mo, d, h, mi, 0};
  return true;
}

}  // namespace

// Options take effect in the order given, and a repeated one overwrites the earlier value. The
// checks on combinations wait until the loop is over, so they do not depend on that order.
int main(int argc, char** argv) {
  app::SetUpProcessHeap();
  app::Headless::Options options;
  double seconds = 1.0;
  // -1 means that --frames was not given, which keeps --frames 0 a valid run of no frames.
  long long frames = -1;
  std::string screenshot, scriptFile, screenshotDir;
  // `timed` records that --seconds or --frames was given. The value of `seconds` cannot tell,
  // since it starts at a usable default.
  bool autoplay = false, timed = false, monkey = false, render = false, frameTimes = false;
  long long soakLoads = 0;
  app::MonkeyOptions monkeyOptions;
  app::AutoplayOptions bot;
  std::string adsMode = "demo";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advances i past the value, so the loop does not take it for an option. Whatever comes next
    // is the value, even if it begins with dashes.
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", name);
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--seconds") {
      const std::string v = value("--seconds");
      char* end = nullptr;
      seconds = std::strtod(v.c_str(), &end);
      timed = true;
      if (!end || *end || seconds < 0) {
        std::fprintf(stderr, "--seconds: not a number of seconds: %s\n", v.c_str());
        return 2;
      }
    } else if (arg == "--autoplay") {
      autoplay = true;
    } else if (arg == "--autoplay-seed") {
      const std::string v = value("--autoplay-seed");
      char* end = nullptr;
      bot.seed = std::strtoull(v.c_str(), &end, 10);
      // strtoull accepts a minus sign and wraps, so "-1" would become 18446744073709551615; hence
      // the look at the first character. Empty text needs its own test as well, because `end` then
      // points at the terminator, just as after a complete number.
      if (v.empty() || v[0] == '-' || !end || *end) {
        std::fprintf(stderr, "--autoplay-seed: not a whole number: %s\n", v.c_str());
        return 2;
      }
    } else if (arg == "--soak") {
      const std::string v = value("--soak");
      char* end = nullptr;
      soakLoads = std::strtoll(v.c_str(), &end, 10);
      // Refusing anything below 1 leaves 0 free to mean "no soak" in the checks further down.
      if (v.empty() || !end || *end || soakLoads < 1) {
        std::fprintf(stderr, "--soak: not a number of loads: %s\n", v.c_str());
        return 2;
      }
    } else if (arg == "--render") {
      render = true;
    } else if (arg == "--frame-times") {
      frameTimes = true;
    } else if (arg == "--texture-budget") {
      const std::string v = value("--texture-budget");
      char* end = nullptr;
      const long long mib = std::strtoll(v.c_str(), &end, 10);
      // The upper limit of 1048576 MiB keeps the shift to bytes within 64 bits: 2^20 << 20 is
      // 2^40. 0 is accepted.
      if (v.empty() || !end || *end || mib < 0 || mib > (1 << 20)) {
        std::fprintf(stderr, "--texture-budget: not a number of MiB: %s\n", v.c_str());
        return 2;
      }
      engine::Assets::SetTextureBudget(static_cast<int64_t>(mib) << 20);
    } else if (arg == "--steps-in") {
      g_stepFolder = value("--steps-in");
      // The hook compares against a single folder name, so a value with a slash could never match,
      // and an empty one would switch the filter off.
      if (g_stepFolder.empty() || g_stepFolder.find('/') != std::string::npos) {
        std::fprintf(stderr, "--steps-in: not a folder name: %s\n", g_stepFolder.c_str());
        return 2;
      }
    } else if (arg == "--trace-writes") {
      g_traceWrites = true;
      // --kill-at-step installs the same function, so the two options can be combined in either
      // order and share one count.
      engine::files::SetDurableStepHook(OnDurableStep);
    } else if (arg == "--kill-at-step") {
      const std::string v = value("--kill-at-step");
      char* end = nullptr;
      g_killAtStep = std::strtoll(v.c_str(), &end, 10);
      if (v.empty() || !end || *end || g_killAtStep < 1) {
        std::fprintf(stderr, "--kill-at-step: not a step number: %s\n", v.c_str());
        return 2;
      }
      engine::files::SetDurableStepHook(OnDurableStep);
    } else if (arg == "--monkey" || arg == "--events") {
      const std::string v = value(arg.c_str());
      char* end = nullptr;
      const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      // The two options share the parsing, but only the event count has a range, 1 to 1000000000.
      // As a seed, 0 is as good as any other number.
      if (v.empty() || v[0] == '-' || !end || *end || (arg == "--events" && (n == 0 || n > 1000000000ULL))) {
        std::fprintf(stderr, "%s: not a whole number: %s\n", arg.c_str(), v.c_str());
        return 2;
      }
      if (arg == "--monkey") {
        monkey = true;
        monkeyOptions.seed = n;
      } else {
        monkeyOptions.events = static_cast<int64_t>(n);
      }
    } else if (arg == "--autoplay-limit") {
      const std::string v = value("--autoplay-limit");
      char* end = nullptr;
      bot.timeLimit = std::strtod(v.c_str(), &end);
      // Written as !(x > 0) so that "nan", which strtod accepts, is refused too; x <= 0 would be
      // false for it.
      if (!end || *end || !(bot.timeLimit > 0)) {
        std::fprintf(stderr, "--autoplay-limit: not a number of seconds: %s\n", v.c_str());
        return 2;
      }
    } else if (arg == "--screenshot-dir") {
      screenshotDir = value("--screenshot-dir");
    } else if (arg == "--frames") {
      const std::string v = value("--frames");
      char* end = nullptr;
      frames = std::strtoll(v.c_str(), &end, 10);
      timed = true;
      if (!end || *end || frames < 0) {
        std::fprintf(stderr, "--frames: not a number of frames: %s\n", v.c_str());
        return 2;
      }
    } else if (arg == "--data-dir") {
      options.dataDir = value("--data-dir");
    } else if (arg == "--start") {
      options.startScene = value("--start");
    } else if (arg == "--size") {
      const std::string v = value("--size");
      if (!ParseSize(v, options.width, options.height)) {
        std::fprintf(stderr, "--size: expected WxH, got %s\n", v.c_str());
        return 2;
      }
    } else if (arg == "--screenshot") {
      screenshot = value("--screenshot");
    } else if (arg == "--now") {
      const std::string v = value("--now");
      engine::LocalDateTime now;
      if (!ParseNow(v, now)) {
        std::fprintf(stderr, "--now: expected \"YYYY-MM-DD HH:MM\", got %s\n", v.c_str());
        return 2;
      }
      options.now = now;
    } else if (arg == "--export-sounds") {
      std::string error;
      // Runs at once and ends the program without building a game, so options after it are not
      // even looked at.
      if (!art::sounds::ExportSounds(value("--export-sounds"), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
      }
      return 0;
    } else if (arg == "--ads") {
      adsMode = value("--ads");
      // Only checks the name here; the mode is set after the loop.
      if (!engine::ParseAdsMode(adsMode, nullptr)) {
        std::fprintf(stderr, "--ads: expected demo, none, fail, first-only or second-only, got %s\n", adsMode.c_str());
        return 2;
      }
    } else if (arg == "--script") {
      scriptFile = value("--script");
    } else {
      std::fprintf(stderr, "unknown option %s (see --help)\n", arg.c_str());
      return 2;
    }
  }

  // The driver chain below tries autoplay before the script and the timed runs, so without this
  // check those options would be dropped silently.
  if (autoplay && (!scriptFile.empty() || timed)) {
    std::fprintf(stderr, "--autoplay runs on its own: it does not go with --script, --seconds or --frames\n");
    return 2;
  }
  if (monkey && (autoplay || !scriptFile.empty() || timed)) {
    std::fprintf(stderr, "--monkey runs on its own: it does not go with --autoplay, --script, --seconds or --frames\n");
    return 2;
  }
  if (!screenshotDir.empty() && !autoplay) {
    std::fprintf(stderr, "--screenshot-dir goes with --autoplay\n");
    return 2;
  }
  bot.screenshotDir = screenshotDir;

  std::string script;
  if (!scriptFile.empty()) {
    std::ifstream in(scriptFile, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read script %s\n", scriptFile.c_str());
      return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script = text.str();
  }
  if (soakLoads > 0 && (monkey || autoplay || !scriptFile.empty() || timed)) {
    std::fprintf(stderr, "--soak runs on its own: it does not go with --monkey, --autoplay, --script, --seconds or --frames\n");
    return 2;
  }
  // Must be settled before the game is built from these options. Without --script the text is
  // empty and adds no screenshot step.
  options.render = render || !screenshot.empty() || !screenshotDir.empty() || app::ScriptNeedsRendering(script);

  // Demo videos last a second here, and every frame waits for the demo networks' answers that
  // are due, so runs repeat exactly.
  engine::DemoAdsSettings ads;
  ads.videoSeconds = 1;
  ads.lockstep = true;
  engine::SetDemoAdsSettings(ads);
  engine::SetAdsMode(adsMode);

  // Without --now the clock is the real one: a run on a real data folder must not store a
  // made-up exit time, which would reset the player's daily-reward days.
  if (!options.now) options.now = engine::SystemLocalNow();

  // The soak keeps its painted pictures on disk, as the window program does, in a folder of its
  // own that goes with it.
  std::filesystem::path soakCache;
  if (soakLoads > 0) {
    char folder[] = "/tmp/sugarspin-soak-XXXXXX";
    // mkdtemp fills in the X's in place, which is why the name is a writable array. If it fails,
    // soakCache stays empty: the soak runs without a cache folder of its own, and there is nothing
    // to remove at the end.
    if (::mkdtemp(folder)) {
      soakCache = folder;
      engine::Assets::SetCacheDir(soakCache / "pictures");
    }
  }
  app::Headless game(options);
  // One frame in 300 is one per 5 s of game time. RunSoak asks for three more drawn frames
  // whenever a scene other than the relay arrives.
  if (soakLoads > 0) game.DrawOneFrameIn(300);
  if (!game.Boot()) {
    std::fprintf(stderr, "the game could not start (see the log above)\n");
    return 1;
  }
  app::FrameTimes frameRecord;
  if (frameTimes) game.RecordFrameTimes(&frameRecord);
  int status = 0;
  // The first branch that matches is the only driver to run. Each records a failure in `status`
  // instead of returning, so the screenshot, the frame report and the cleanup below still happen.
  if (soakLoads > 0) {
    app::SoakOptions soak;
    soak.loads = soakLoads;
    soak.report = [](int64_t loads, int64_t rss, const engine::Assets::TextureCacheStats& t) {
      constexpr double kMiB = 1 << 20;
      std::printf("soak: %lld loads, RSS %.0f MiB, textures %.0f MiB in %d (%.0f MiB unused), %lld released\n",
                  static_cast<long long>(loads), static_cast<double>(rss) / kMiB, static_cast<double>(t.bytes) / kMiB,
                  t.textures, static_cast<double>(t.idleBytes) / kMiB, static_cast<long long>(t.released));
      // Shows each line as it is made, even when stdout is a pipe or a file and therefore fully
      // buffered.
      std::fflush(stdout);
    };
    const app::SoakResult r = app::RunSoak(game, soak);
    // Printed for a failed soak too, covering the loads it managed. The mean includes the first
    // load: 900 ms and then twice 300 ms gives a mean of 500 ms, with 300 ms as the slowest after
    // the first.
    for (const auto& [scene, t] : r.loadTimes) {
      if (t.loads == 0) continue;
      std::printf("soak: %s loaded %d times: first %.0f ms, mean %.1f ms, slowest after the first %.1f ms\n", scene.c_str(),
                  t.loads, t.firstMs, t.totalMs / t.loads, t.maxLaterMs);
    }
    if (!r.ok) {
      std::fprintf(stderr, "soak: %s\n", r.message.c_str());
      status = 1;
    }
  } else if (monkey) {
    // The callback lets the monkey boot this same game object again during its run.
    const app::MonkeyResult r = app::RunMonkey(game, monkeyOptions, [&] { return game.Boot(); });
    std::fputs(app::MonkeyReport(monkeyOptions, r).c_str(), stdout);
    if (!r.violations.empty()) status = 1;
  } else if (autoplay) {
    const app::AutoplayResult r = app::Autoplay(game, bot);
    if (!r.ok) {
      std::fprintf(stderr, "autoplay did not play the candy to the end: %s\n", r.message.c_str());
      status = 1;
    }
  } else if (!scriptFile.empty()) {
    const app::ScriptResult r = app::RunScript(game, script);
    if (!r.ok) {
      std::fprintf(stderr, "%s:%d: %s\n", scriptFile.c_str(), r.line, r.message.c_str());
      status = 1;
    }
  } else if (frames >= 0) {
    // Frames win when both --frames and --seconds were given.
    game.Frames(frames);
  } else {
    game.Seconds(seconds);
  }
  // Taken after whichever driver ran, failed or not, and before Quit, while the game is still up.
  if (!screenshot.empty()) {
    std::string error;
    if (!game.Screenshot(screenshot, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      status = 1;
    }
  }
  if (frameTimes) {
    // Detached before the report is read. frameRecord is declared after the game and so destroyed
    // before it; the game must not keep the pointer.
    game.RecordFrameTimes(nullptr);
    std::fputs(frameRecord.Report().c_str(), stdout);
  }
  game.Quit();
  engine::ShutdownAds();
  if (!soakCache.empty()) {
    // The error_code overload does not throw, so a folder that cannot be removed leaves the exit
    // status as it is.
    std::error_code ignored;
    std::filesystem::remove_all(soakCache, ignored);
  }
  return status;
}
