// Scripts of steps: any text runs to an answer (passed, or a failure with its line), never a
// crash. Each input plays a fresh game, headless and without rendering; amounts above a few
// seconds are left out so an input stays quick.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/harness/game_app.hpp"
#include "app/harness/script.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"

namespace {

bool QuickEnough(const std::string& script) {
  std::istringstream words(script);
  std::string word;
  while (words >> word) {
    char* end = nullptr;
    const double n = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && std::isfinite(n) && std::fabs(n) > 3) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 400) return 0;
  const std::string script(reinterpret_cast<const char*>(data), size);
  if (!QuickEnough(script) || app::ScriptNeedsRendering(script)) return 0;
  static const bool quiet = (engine::SetLogEcho(false), true);
  (void)quiet;
  app::Headless::Options options;
  options.now = engine::LocalDateTime{2026, 1, 1, 10, 0, 0};
  app::Headless game(options);
  if (!game.Boot()) std::abort();
  const app::ScriptResult r = app::RunScript(game, script);
  if (!r.ok && (r.line < 1 || r.message.empty())) std::abort();  // a failure says where and why
  game.Quit();
  engine::ClearQuitRequest();
  return 0;
}
