#pragma once
// peer-workloads: the shared workloads that other 2D engines also run on this kind of machine,
// run through this engine's own paths so the figures can be set beside theirs. One file per
// workload; main.cpp picks one by name.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

namespace peer {

struct Options {
  int n = 1000;            ///< bodies (W2)
  int frames = -1;         ///< -1: the workload's own count
  std::string renderer;    ///< "window" (SDL GL window, vsync off), "offscreen" or "null"
  bool perFrame = false;   ///< also one line per frame
  bool direct = false;     ///< W2 on Box2D alone: no objects, no drawing
  bool overlap = false;    ///< W2: each frame's physics step runs beside its drawing and present
  std::string inputs;      ///< W1: the folder of the shared inputs ("" = rebuild the sprite)
};

/// The renderer the options ask for, drawing a `width` x `height` screen; null on failure (an
/// error was printed). "window" needs a display (run under xvfb-run).
std::unique_ptr<engine::Renderer> OpenRenderer(const Options& options, int width, int height);

/// Medians of per-frame figures, printed as one line of key=value pairs.
class FrameTable {
 public:
  explicit FrameTable(std::vector<std::string> keys) : m_keys(std::move(keys)) {}
  void Add(std::vector<double> row) { m_rows.push_back(std::move(row)); }
  /// One line per frame (key=value, with the frame's index).
  void PrintRows() const;
  /// "key=median" for every column, in order, with `extra` (already key=value) after them.
  std::string Medians(int decimals = 3) const;

 private:
  std::vector<std::string> m_keys;
  std::vector<std::vector<double>> m_rows;
};

double NowMs();
double ProcessCpuMs();
/// The process's peak resident memory in kB (VmHWM).
long PeakRssKb();

int RunW1(const Options& options);
int RunW2(const Options& options);

/// The workloads' sprite, n x n: an orange disc with a soft rim and a pink band across its middle.
engine::Image SwarmSprite(int n);

}  // namespace peer
