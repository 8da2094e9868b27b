#include "app/harness/script.hpp"

#include <charconv>
#include <sstream>
#include <variant>
#include <vector>

#include "engine/prefs.hpp"
#include "engine/runtime.hpp"

namespace app {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

/// The rest of the line after the first `n` words, trimmed (paths and texts may hold spaces).
std::string Rest(const std::string& line, int n) {
  size_t pos = 0;
  for (int i = 0; i < n; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return {};
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  const size_t start = line.find_first_not_of(" \t", pos);
  if (start == std::string::npos) return {};
  const size_t end = line.find_last_not_of(" \t\r");
  return line.substr(start, end - start + 1);
}

bool Number(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

std::string StripComment(const std::string& line) {
  const size_t hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

}  // namespace

bool ScriptNeedsRendering(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    auto w = Words(StripComment(line));
    if (!w.empty() && w[0] == "screenshot") return true;
  }
  return false;
}

ScriptResult RunScript(Headless& game, const std::string& script) {
  std::istringstream in(script);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](std::string message) { return ScriptResult{false, lineNo, std::move(message)}; };
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string line = StripComment(raw);
    const auto w = Words(line);
    if (w.empty()) continue;
    const std::string& step = w[0];
    auto numbers = [&](size_t count, std::vector<double>& out) {
      if (w.size() != count + 1) return false;
      out.resize(count);
      for (size_t i = 0; i < count; ++i) {
        if (!Number(w[i + 1], out[i])) return false;
      }
      return true;
    };
    std::vector<double> n;
    if (step == "wait") {
      if (!numbers(1, n) || n[0] < 0) return fail("wait needs a number of seconds");
      game.Seconds(n[0]);
    } else if (step == "tap") {
      const std::string path = Rest(line, 1);
      std::string error;
      if (path.empty()) return fail("tap needs an object path");
      if (!game.Tap(path, &error)) return fail("tap: " + error);
    } else if (step == "tap-at") {
      if (!numbers(2, n)) return fail("tap-at needs X Y");
      game.TapAt({static_cast<float>(n[0]), static_cast<float>(n[1])});
    } else if (step == "drag") {
      if (!numbers(5, n) || n[4] < 0) return fail("drag needs X1 Y1 X2 Y2 SECONDS");
      game.Drag({static_cast<float>(n[0]), static_cast<float>(n[1])}, {static_cast<float>(n[2]), static_cast<float>(n[3])},
                n[4]);
    } else if (step == "back") {
      game.Back();
    } else if (step == "screenshot") {
      const std::string file = Rest(line, 1);
      std::string error;
      if (file.empty()) return fail("screenshot needs a file name");
      if (!game.Screenshot(file, &error)) return fail("screenshot: " + error);
    } else if (step == "expect-scene") {
      const std::string want = Rest(line, 1);
      const std::string& have = engine::Runtime::Get().ActiveSceneName();
      if (have != want) return fail("expected scene " + want + ", found " + have);
    } else if (step == "expect-active" || step == "expect-inactive") {
      const std::string path = Rest(line, 1);
      const bool active = engine::Find(path) != nullptr;
      if (step == "expect-active" && !active) return fail("expected " + path + " to be active; it is not");
      if (step == "expect-inactive" && active) return fail("expected " + path + " to be inactive; it is active");
    } else if (step == "expect-pref") {
      if (w.size() < 3) return fail("expect-pref needs KEY VALUE");
      const std::string& key = w[1];
      const std::string want = Rest(line, 2);
      const auto& values = engine::Prefs().Values();
      auto it = values.find(key);
      if (it == values.end()) return fail("expected pref " + key + " = " + want + ", found no such key");
      std::string have;
      if (const auto* i = std::get_if<int32_t>(&it->second)) {
        have = std::to_string(*i);
      } else {
        have = std::get<std::string>(it->second);
      }
      if (have != want) return fail("expected pref " + key + " = " + want + ", found " + have);
    } else if (step == "expect-log") {
      const std::string text = Rest(line, 1);
      if (!game.Log().Contains(text)) return fail("expected a log line containing \"" + text + "\"; none was logged");
    } else {
      return fail("unknown step \"" + step + "\"");
    }
    if (engine::QuitRequested()) break;
  }
  return {};
}

}  // namespace app
