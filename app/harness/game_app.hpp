#pragma once
// Boots the game on the engine: the scenes, the engine's systems, the saved data, and the
// headless driver used by sugarspin-headless, the tests and the benchmarks.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/math.hpp"
#include "engine/render/renderer.hpp"

namespace app {

class FrameTimes;

/// The process's heap, set once at the start of a program: blocks of 256 KiB and more (pictures
/// being painted or read back, sounds) get pages of their own that go back to the system when
/// freed. Left to itself the C library raises that threshold to the largest block freed so far,
/// and from then on keeps every freed picture's memory in the heaps of the threads that painted
/// it: a rendered run at 1080 x 1920 then stays hundreds of megabytes above what it holds.
void SetUpProcessHeap();

/// Registers the scenes and the engine's systems, opens the preferences file in `dataDir`
/// ("" = keep the store in memory), and loads the scenes from the data the game ships.
void InstallGame(const std::filesystem::path& dataDir);
/// Loads the first scene of the run (the boot scene unless told otherwise).
bool StartGame(const std::string& startScene = "");
/// The program is ending: the quit notification, then the saved data is flushed.
void ShutdownGame();

/// One frame's length in microseconds at a steady 60 frames a second: frame n (1-based) ends at
/// n * 1e6 / 60 exactly, so no time drifts however long a run goes.
int64_t FixedFrameMicros(int64_t frameNumber);

/// The game with the null platform and a fixed 1/60 s clock.
class Headless {
 public:
  struct Options {
    int width = 1080;
    int height = 1920;
    std::filesystem::path dataDir;  ///< "" = saved data in memory only
    std::string startScene;         ///< "" = the boot scene
    bool render = false;            ///< draw with offscreen GL (needed for screenshots)
    std::optional<engine::LocalDateTime> now;
  };

  explicit Headless(Options options);
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  /// Resets the engine and the game's state and loads the start scene. False if it failed.
  bool Boot();
  void Frames(int64_t count);
  void Seconds(double seconds);
  /// Taps the centre of the active object at `path` (press, one frame, release, one frame).
  bool Tap(const std::string& path, std::string* error);
  /// Taps a screen point (pixels from the bottom-left).
  void TapAt(engine::Vec2 point);
  /// Presses at `from`, moves to `to` over `seconds`, releases.
  void Drag(engine::Vec2 from, engine::Vec2 to, double seconds);
  void Back();
  /// Saves what the screen shows now as a PNG. Needs `render`.
  bool Screenshot(const std::filesystem::path& file, std::string* error);
  /// The program is ending: quit notification and flush.
  void Quit();
  /// Runs the render pass on one frame in `n` only (1, the default: every frame), and on the
  /// `count` frames after a DrawNextFrames. Everything else in a frame runs as ever: a long run
  /// that measures the memory of scenes, not of frames, saves most of its drawing so.
  void DrawOneFrameIn(int n);
  void DrawNextFrames(int count);
  /// Forgets the log lines captured so far (a long run would keep them all).
  void ClearLog() { m_log.Clear(); }

  engine::NullDevice& Device() { return *m_device; }
  const engine::LogCapture& Log() const { return m_log; }
  int64_t Frame() const { return m_frame; }
  engine::Renderer* GetRenderer() const { return m_renderer.get(); }
  const Options& GetOptions() const { return m_options; }
  /// Times every frame from now on into `record` (nullptr: stop). The record must outlive it.
  void RecordFrameTimes(FrameTimes* record) { m_frameTimes = record; }

 private:
  void Step();
  Options m_options;
  engine::LogCapture m_log;
  engine::NullDevice* m_device = nullptr;
  std::unique_ptr<engine::Renderer> m_renderer;
  int64_t m_frame = 0;
  FrameTimes* m_frameTimes = nullptr;
  int m_drawOneIn = 1;
  int m_drawNext = 0;
};

}  // namespace app
