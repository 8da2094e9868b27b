#include "app/harness/monkey.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <random>
#include <stack>
#include <thread>

#include "app/harness/autoplay.hpp"
#include "engine/camera.hpp"
#include "engine/device.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world/world_transform.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/workshop/gameplay.hpp"

namespace app {
namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;

// What the signal handler and the watchdog report: plain atomics, read without locks.
std::atomic<uint64_t> g_seed{0};
std::atomic<int64_t> g_event{0};

/// Writes "monkey: seed S event E: <what>\n" with async-signal-safe calls only.
void WriteCrashLine(const char* what) {
  char buf[160];
  size_t n = 0;
  auto put = [&](const char* s) {
    while (*s && n < sizeof buf - 1) buf[n++] = *s++;
  };
  auto num = [&](uint64_t v) {
    char digits[24];
    int k = 0;
    do {
      digits[k++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (k > 0 && n < sizeof buf - 1) buf[n++] = digits[--k];
  };
  put("monkey: seed ");
  num(g_seed.load());
  put(" event ");
  num(static_cast<uint64_t>(std::max<int64_t>(0, g_event.load())));
  put(": ");
  put(what);
  put("\n");
  [[maybe_unused]] const ssize_t w = ::write(STDERR_FILENO, buf, n);
}

extern "C" void OnFatalSignal(int sig) {
  WriteCrashLine(sig == SIGABRT ? "aborted (a failed check or a sanitizer report above)" : "crashed");
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

/// Reports a frame that takes too long of real time, then ends the program (a stalled loop
/// would never give the monkey back control to report it).
class Watchdog {
 public:
  explicit Watchdog(double limitSeconds)
      : m_limit(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds))),
        m_thread([this] { Run(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(m_mutex);
      m_done = true;
    }
    m_wake.notify_all();
    m_thread.join();
  }
  void Beat() { m_lastBeat.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed); }

 private:
  void Run() {
    std::unique_lock lock(m_mutex);
    while (!m_done) {
      m_wake.wait_for(lock, std::chrono::milliseconds(250));
      if (m_done) break;
      const Clock::time_point last{Clock::duration{m_lastBeat.load(std::memory_order_relaxed)}};
      if (Clock::now() - last > m_limit) {
        WriteCrashLine("the frame loop stalled (one frame took longer than the stall limit)");
        ::_exit(3);
      }
    }
  }

  Clock::duration m_limit;
  std::atomic<Clock::rep> m_lastBeat{Clock::now().time_since_epoch().count()};
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_done = false;
  std::thread m_thread;  // last: starts once the rest is ready
};

/// A place the monkey may aim at: the screen rectangle of an object that takes presses.
struct Target {
  Vec2 min, max;
};

bool TakesPresses(const engine::GameObject* o) {
  for (const auto& c : o->Components()) {
    if (!c->enabled()) continue;
    if (auto* button = dynamic_cast<const engine::Button*>(c.get())) {
      if (button->IsInteractable()) return true;
      continue;
    }
    if (dynamic_cast<const engine::PointerHandler*>(c.get())) return true;
  }
  return false;
}

void CollectTargets(const engine::GameObject* o, std::vector<Target>& out) {
  if (!o->ActiveInHierarchy()) return;
  if (TakesPresses(o)) {
    const engine::UiGeometry g = engine::ComputeGeometry(o);
    if (g.valid) {
      const Vec2 a = g.toScreen.Apply(g.LocalMin());
      const Vec2 b = g.toScreen.Apply(g.LocalMax());
      out.push_back({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
    } else if (const engine::Camera* cam = engine::Camera::Main()) {
      // A world object (a decoration): a small square around where the camera shows it.
      const engine::Vec3 s = cam->WorldToScreenPoint(engine::WorldPosition(o));
      out.push_back({{s.x - 40, s.y - 40}, {s.x + 40, s.y + 40}});
    }
  }
  for (const auto& child : o->Children()) CollectTargets(child.get(), out);
}

/// The overlay of a click blocker that holds input now, if any.
bool InputBlocked() {
  for (engine::GameObject* root : engine::Runtime::Get().Roots()) {
    if (!root->ActiveInHierarchy()) continue;
    for (const auto& child : root->Children()) {
      if (child->Name() != "BlockAll" || !child->ActiveInHierarchy()) continue;
      const auto* fader = child->GetComponent<engine::GroupFader>();
      if (fader && fader->enabled() && fader->blocksInput) return true;
    }
  }
  return false;
}

/// The back-key entries that close a popup.
int PopupsAnsweringBack(std::string* entries) {
  std::stack<std::string> stack = EscapeButtonManager::EscapeButonFunctionStack;
  int popups = 0;
  while (!stack.empty()) {
    const std::string& e = stack.top();
    if (e == "CloseDailyReward" || e.rfind("ClosePopUpMenuEsc", 0) == 0) {
      ++popups;
      if (entries) *entries += (entries->empty() ? "" : ", ") + e;
    }
    stack.pop();
  }
  return popups;
}

std::string Where() {
  std::string where = engine::Runtime::Get().ActiveSceneName();
  if (const Gameplay* w = Workshop()) where += " (workshop phase " + std::to_string(w->GamePhase) + ")";
  return where;
}

std::string Seconds1(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", s);
  return buf;
}

/// The one stretch the game blocks longer by design: from the flavour's tap (phase 4) through its
/// presentation (about 7 s) and the machine's arrival until the machine takes its start button
/// (about 8 s more).
constexpr double kFlavourToMachineSeconds = 18;

constexpr const char* kGatePath = "Canvas/PopUps/PopUpGate";

class Monkey {
 public:
  Monkey(Headless& game, const MonkeyOptions& options, const std::function<bool()>& boot)
      : m_game(game), m_options(options), m_boot(boot), m_rng(options.seed), m_watchdog(options.stallSeconds) {}

  MonkeyResult Run() {
    for (m_event = 1; m_event <= m_options.events && !m_stopped; ++m_event) {
      g_event.store(m_event);
      OneEvent();
    }
    m_result.events = std::min(m_event - 1, m_options.events);
    return std::move(m_result);
  }

 private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
  float UniformF(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_rng); }

  Vec2 AnyPoint() {
    return {UniformF(0, static_cast<float>(engine::Screen::Width())),
            UniformF(0, static_cast<float>(engine::Screen::Height()))};
  }
  /// Three times in four a point on something that takes presses, else anywhere.
  Vec2 AimedPoint() {
    std::vector<Target> targets;
    for (engine::GameObject* root : engine::Runtime::Get().Roots()) CollectTargets(root, targets);
    if (targets.empty() || Uniform(0, 3) == 0) return AnyPoint();
    const Target& t = targets[static_cast<size_t>(Uniform(0, static_cast<int>(targets.size()) - 1))];
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    return {std::clamp(UniformF(t.min.x, std::max(t.min.x, t.max.x)), 0.0f, w),
            std::clamp(UniformF(t.min.y, std::max(t.min.y, t.max.y)), 0.0f, h)};
  }

  void Push(engine::InputType type, Vec2 p = {}) { engine::Runtime::Get().PushInput({type, p}); }

  void Violation(const std::string& what) {
    m_result.violations.push_back({m_event, what});
    std::fprintf(stderr, "monkey: seed %llu event %lld: %s\n", static_cast<unsigned long long>(m_options.seed),
                 static_cast<long long>(m_event), what.c_str());
  }

  /// One frame and the checks after it. A game that quit is started again.
  void Frame() {
    if (m_stopped) return;
    m_game.Frames(1);
    m_watchdog.Beat();
    ++m_result.frames;
    ++m_result.sceneFrames[engine::Runtime::Get().ActiveSceneName()];
    Check();
    if (engine::QuitRequested()) Restart();
  }
  void Frames(int n) {
    for (int i = 0; i < n && !m_stopped; ++i) Frame();
  }

  void Check() {
    if (const Gameplay* w = Workshop()) m_result.deepestPhase = std::max(m_result.deepestPhase, w->GamePhase);
    if (!m_paused && InputBlocked()) {
      if (m_blockedFrames++ == 0) {
        const Gameplay* w = Workshop();
        m_blockLimit = w && w->GamePhase == 4 ? kFlavourToMachineSeconds : m_options.blockLimitSeconds;
      }
      if (m_blockedFrames == static_cast<int64_t>(m_blockLimit * 60) + 1) {
        Violation("input blocked by BlockAll for more than " + Seconds1(m_blockLimit) + " s in " + Where());
      }
    } else if (!m_paused) {
      m_blockedFrames = 0;
    }
    std::string entries;
    const int popups = PopupsAnsweringBack(&entries);
    if (popups > 1 && !m_manyPopups) {
      Violation(std::to_string(popups) + " popups answer the back key at once (" + entries + ") in " + Where());
    }
    m_manyPopups = popups > 1;  // said once per stretch
    // What random tapping reached behind the grown-up gate: its openings, and every address the
    // game asked the device to open (the store page, the privacy page).
    const bool gate = engine::Find(kGatePath) != nullptr;
    if (gate && !m_gateShown) ++m_result.gateOpenings;
    m_gateShown = gate;
    const size_t urls = m_game.Device().openedUrls.size();
    if (urls < m_urlsSeen) m_urlsSeen = 0;  // a fresh device after a restart
    m_result.addressesOpened += static_cast<int64_t>(urls - m_urlsSeen);
    m_urlsSeen = urls;
  }

  void Restart() {
    if (m_pointerHeld) m_pointerHeld = false;
    m_game.Quit();
    ++m_result.restarts;
    m_paused = false;
    m_blockedFrames = 0;
    m_manyPopups = false;
    m_gateShown = false;
    m_urlsSeen = 0;
    if (!m_boot || !m_boot()) {
      Violation("the game did not start again after quitting");
      m_stopped = true;
    }
  }

  void OneEvent() {
    const int roll = Uniform(0, 99);
    if (roll < 45) {  // a tap, then a short look
      const Vec2 p = AimedPoint();
      Push(engine::InputType::PointerDown, p);
      Frame();
      Push(engine::InputType::PointerUp, p);
      Frame();
      Frames(Uniform(0, 20));
    } else if (roll < 75 && Uniform(0, 3) != 0 && Winding()) {
    } else if (roll < 65) {  // a drag of one to four legs
      Vec2 at = AimedPoint();
      Push(engine::InputType::PointerDown, at);
      Frame();
      const int legs = Uniform(1, 4);
      for (int leg = 0; leg < legs && !m_stopped; ++leg) {
        const Vec2 to = Uniform(0, 1) == 0 ? AimedPoint() : AnyPoint();
        const int frames = Uniform(3, 40);
        for (int f = 1; f <= frames && !m_stopped; ++f) {
          const float t = static_cast<float>(f) / static_cast<float>(frames);
          Push(engine::InputType::PointerMove, {engine::Lerp(at.x, to.x, t), engine::Lerp(at.y, to.y, t)});
          Frame();
        }
        at = to;
      }
      Push(engine::InputType::PointerUp, at);
      Frame();
    } else if (roll < 75) {  // a held press
      const Vec2 p = AimedPoint();
      Push(engine::InputType::PointerDown, p);
      Frames(Uniform(20, 180));
      Push(engine::InputType::PointerUp, p);
      Frame();
    } else if (roll < 83) {  // the back key
      Push(engine::InputType::Back);
      Frames(Uniform(1, 30));
    } else if (roll < 88) {  // to the background and back
      Push(engine::InputType::Pause);
      m_paused = true;
      Frames(Uniform(1, 30));
      Push(engine::InputType::Resume);
      m_paused = false;
      Frame();
    } else {  // watching
      Frames(Uniform(10, 120));
    }
  }

  /// While the stick can be wound: grabs it and winds it over the bowl for a while, as a child
  /// who got the idea does. False (nothing sent) at any other time.
  bool Winding() {
    const auto path = FindWindingPath(nullptr);
    if (!path) return false;
    const double seconds = UniformF(1.0f, 6.0f);
    DragBackAndForth(m_game, path->press, path->a, path->b, seconds, [this] {
      m_watchdog.Beat();
      ++m_result.frames;
      ++m_result.sceneFrames[engine::Runtime::Get().ActiveSceneName()];
      Check();
      return engine::QuitRequested();
    });
    if (engine::QuitRequested()) Restart();
    return true;
  }

  Headless& m_game;
  const MonkeyOptions& m_options;
  const std::function<bool()>& m_boot;
  std::mt19937_64 m_rng;
  Watchdog m_watchdog;
  MonkeyResult m_result;
  int64_t m_event = 0;
  int64_t m_blockedFrames = 0;
  double m_blockLimit = 0;
  bool m_paused = false;
  bool m_pointerHeld = false;
  bool m_manyPopups = false;
  bool m_gateShown = false;
  size_t m_urlsSeen = 0;
  bool m_stopped = false;
};

}  // namespace

MonkeyResult RunMonkey(Headless& game, const MonkeyOptions& options, const std::function<bool()>& boot) {
  g_seed.store(options.seed);
  g_event.store(0);
  auto* oldSegv = std::signal(SIGSEGV, OnFatalSignal);
  auto* oldAbrt = std::signal(SIGABRT, OnFatalSignal);
  auto* oldFpe = std::signal(SIGFPE, OnFatalSignal);
  MonkeyResult result = Monkey(game, options, boot).Run();
  std::signal(SIGSEGV, oldSegv);
  std::signal(SIGABRT, oldAbrt);
  std::signal(SIGFPE, oldFpe);
  return result;
}

std::string MonkeyReport(const MonkeyOptions& options, const MonkeyResult& result) {
  std::string out;
  const std::string head = "monkey: seed " + std::to_string(options.seed);
  for (const MonkeyViolation& v : result.violations) {
    out += head + " event " + std::to_string(v.event) + ": " + v.what + "\n";
  }
  out += head + ": " + std::to_string(result.events) + " events, " + std::to_string(result.frames) + " frames (" +
         Seconds1(static_cast<double>(result.frames) / 60.0) + " s of play), " + std::to_string(result.restarts) +
         " restarts, " + std::to_string(result.violations.size()) + " violations; deepest workshop phase " +
         std::to_string(result.deepestPhase) + "; grown-up gate opened " + std::to_string(result.gateOpenings) +
         " times, addresses opened " + std::to_string(result.addressesOpened) + "; scenes:";
  for (const auto& [scene, frames] : result.sceneFrames) {
    out += " " + scene + " " + Seconds1(static_cast<double>(frames) / 60.0) + " s";
  }
  out += "\n";
  return out;
}

}  // namespace app
