/*
 * Plays a text script against the headless game, one step per line, and stops at the first step
 * that fails. A line loses its comment, is split into words, and its first word picks the branch
 * in RunScript; arguments come from the words or, where a text may hold blanks, from the raw rest
 * of the line. Some steps send input or run frames, others only look at the engine's state. Both
 * work on the one running game, so a check sees what the steps before it left, and their order
 * matters.
 */
#include "app/harness/script.hpp"

#include <charconv>
#include <cmath>
#include <sstream>
#include <variant>
#include <vector>

#include "app/harness/autoplay.hpp"
#include "engine/ads/demo_networks.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/services/sound_manager.hpp"
#include "game/workshop/gameplay.hpp"

namespace app {
namespace {

// Keeps the word together with its place in the line, so that Rest can cut the raw line after a
// given word and keep the blanks that follow as they were typed.
struct Token {
  std::string text;
  size_t end;  ///< offset just past the token in the line
};

/// Splits a line at blanks; "double quotes" keep a word with blanks together ("Main Camera").
std::vector<Token> Tokens(const std::string& line) {
  // A quote counts only at the start of a word, and a missing closing quote takes the word to the
  // end of the line. An empty pair of quotes still gives a token, so an empty argument can be
  // written.
  std::vector<Token> tokens;
  size_t i = 0;
  while (true) {
    // The carriage return is a blank too: getline leaves it at the end of lines that came with
    // CRLF endings.
    i = line.find_first_not_of(" \t\r", i);
    if (i == std::string::npos) break;
    Token t;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      const size_t stop = close == std::string::npos ? line.size() : close;
      t.text = line.substr(i + 1, stop - i - 1);
      i = close == std::string::npos ? line.size() : close + 1;
    } else {
      const size_t stop = line.find_first_of(" \t\r", i);
      t.text = line.substr(i, stop == std::string::npos ? std::string::npos : stop - i);
      i = stop == std::string::npos ? line.size() : stop;
    }
    t.end = i;
    tokens.push_back(std::move(t));
  }
  return tokens;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  for (auto& t : Tokens(line)) words.push_back(std::move(t.text));
  return words;
}

/// The rest of the line after the first `n` words, trimmed (texts may hold blanks). A rest that
/// is one quoted word loses its quotes.
std::string Rest(const std::string& line, int n) {
  // For `expect-text "Main Camera" Well  done` and n = 2, the cut starts at the end of the second
  // token and gives `Well  done` with both inner blanks, which joining the words again would lose.
  const auto tokens = Tokens(line);
  if (static_cast<int>(tokens.size()) <= n) return {};
  const size_t from = n == 0 ? 0 : tokens[static_cast<size_t>(n) - 1].end;
  const size_t start = line.find_first_not_of(" \t", from);
  if (start == std::string::npos) return {};
  const size_t last = line.find_last_not_of(" \t\r");
  std::string rest = line.substr(start, last - start + 1);
  // The token count tells one quoted word from several: `"a" "b"` also begins and ends with a
  // quote but stays as it is. The size check covers a lone quote character, which is its own front
  // and back.
  if (static_cast<int>(tokens.size()) == n + 1 && rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
    rest = rest.substr(1, rest.size() - 2);
  }
  return rest;
}

// The whole word must be a number: from_chars has to stop exactly at its end, so "1.5s", "+2" and
// an empty word are refused. `out` may have been written even when the result is false.
bool Number(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && std::isfinite(out);  // "nan" and "inf" are no amounts
}

// Cuts at the first '#' even between quotes, so no path, text or file name in a script can hold
// one.
std::string StripComment(const std::string& line) {
  const size_t hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

}  // namespace

// Splits lines just as RunScript does, so `# screenshot a.png` and `tap screenshot` do not count.
// It plays nothing, so the answer can be had before a Headless is built with its `render` option.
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
  // Takes lineNo by reference, so a failure carries the 1-based number of the line being read at
  // that moment, blank and comment lines included.
  auto fail = [&](std::string message) { return ScriptResult{false, lineNo, std::move(message)}; };
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string line = StripComment(raw);
    const auto w = Words(line);
    if (w.empty()) continue;
    const std::string& step = w[0];
    // For steps whose arguments are all numbers. The count must match exactly: `wait 1 2` is
    // refused rather than read as `wait 1`.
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
    } else if (step == "drag-path") {
      // Winding-style: press on an object, then back and forth between two points.
      if (w.size() != 7) return fail("drag-path needs PATH X1 Y1 X2 Y2 SECONDS");
      // The numbers start at the third word here, after the path, so the `numbers` helper does not
      // fit. The path is a single word and needs quotes if it holds blanks.
      n.resize(5);
      for (size_t i = 0; i < 5; ++i) {
        if (!Number(w[i + 2], n[i])) return fail("drag-path needs PATH X1 Y1 X2 Y2 SECONDS");
      }
      if (n[4] < 0) return fail("drag-path needs PATH X1 Y1 X2 Y2 SECONDS");
      std::string error;
      const auto press = ScreenCentreOf(w[1], &error);
      if (!press) return fail("drag-path: " + error);
      DragBackAndForth(game, *press, {static_cast<float>(n[0]), static_cast<float>(n[1])},
                       {static_cast<float>(n[2]), static_cast<float>(n[3])}, n[4]);
    } else if (step == "expect-phase") {
      // A fraction is refused, since the cast below would turn 3.5 into phase 3.
      if (!numbers(1, n) || n[0] != std::floor(n[0])) return fail("expect-phase needs a phase number");
      const Gameplay* workshop = Workshop();
      if (!workshop) {
        return fail("expect-phase: no workshop controller on \"Main Camera\" (scene " +
                    engine::Runtime::Get().ActiveSceneName() + ")");
      }
      if (workshop->GamePhase != static_cast<int>(n[0])) {
        return fail("expected phase " + w[1] + ", found " + std::to_string(workshop->GamePhase));
      }
    } else if (step == "wait-phase") {
      if (!numbers(2, n) || n[0] != std::floor(n[0]) || n[1] < 0) return fail("wait-phase needs PHASE SECONDS");
      const int want = static_cast<int>(n[0]);
      // The limit is counted in game frames at 60 a second: 2.5 s allows 150 more. The phase is
      // looked at before each frame, so a phase already reached costs none and a limit of 0 checks
      // only the present state. Workshop() is asked anew each time because a frame may change the
      // scene and leave no controller.
      const int64_t until = game.Frame() + std::llround(n[1] * 60.0);
      while (!(Workshop() && Workshop()->GamePhase == want) && game.Frame() < until && !engine::QuitRequested()) game.Frames(1);
      const Gameplay* workshop = Workshop();
      if (!workshop) {
        return fail("expected phase " + w[1] + " within " + w[2] + " s; there is no workshop controller (scene " +
                    engine::Runtime::Get().ActiveSceneName() + ")");
      }
      if (workshop->GamePhase != want) {
        return fail("expected phase " + w[1] + " within " + w[2] + " s, found " + std::to_string(workshop->GamePhase));
      }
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
      // Find yields nothing for an unknown path as well, so expect-inactive also holds where no
      // such object exists.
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
      // Integers are compared as decimal text: `7` matches a stored 7, while `07` does not.
      if (const auto* i = std::get_if<int32_t>(&it->second)) {
        have = std::to_string(*i);
      } else {
        have = std::get<std::string>(it->second);
      }
      if (have != want) return fail("expected pref " + key + " = " + want + ", found " + have);
    } else if (step == "expect-text") {
      if (w.size() < 2) return fail("expect-text needs PATH TEXT");
      const std::string& path = w[1];
      // With a path and no text, `want` is empty and the step expects an empty text.
      const std::string want = Rest(line, 2);
      engine::GameObject* o = engine::Find(path);
      if (!o) return fail("expected text at " + path + "; no active object there");
      const auto* text = o->GetComponent<engine::Text>();
      if (!text) return fail("expected text at " + path + "; the object has no text");
      if (text->text != want) return fail("expected text \"" + want + "\" at " + path + ", found \"" + text->text + "\"");
    } else if (step == "send") {
      if (w.size() < 3) return fail("send needs PATH MESSAGE [ARGUMENT]");
      engine::GameObject* o = engine::Find(w[1]);
      if (!o) return fail("send: no active object at " + w[1]);
      const std::string arg = Rest(line, 3);
      // The word count, not the content of `arg`, picks the call, so an argument written as "" is
      // still sent as an argument.
      const int handled = w.size() > 3 ? engine::SendMessage(o, w[2], arg) : engine::SendMessage(o, w[2]);
      if (handled == 0) return fail("send: nothing on " + w[1] + " handles " + w[2]);
    } else if (step == "expect-playing" || step == "expect-not-playing") {
      // A sound source by the name of its object below the sound manager ("gameplayMusic").
      const std::string name = Rest(line, 1);
      SoundManager* sound = SoundManager::Instance();
      engine::GameObject* o = sound ? sound->gameObject()->Find(name) : nullptr;
      const auto* source = o ? o->GetComponent<engine::AudioSource>() : nullptr;
      // A missing source fails both steps; otherwise a misspelt name would pass
      // expect-not-playing.
      if (!source) return fail("no sound source " + name + (sound ? "" : " (there is no sound manager)"));
      const bool playing = source->isPlaying();
      if (step == "expect-playing" && !playing) return fail("expected " + name + " to be playing; it is not");
      if (step == "expect-not-playing" && playing) return fail("expected " + name + " not to be playing; it is");
    } else if (step == "ads") {
      const std::string mode = Rest(line, 1);
      if (!engine::ParseAdsMode(mode, nullptr)) return fail("ads needs demo, none, fail, first-only or second-only");
      engine::SetAdsMode(mode);
    } else if (step == "expect-log") {
      // Looks through the whole capture, so a line logged several steps earlier satisfies it too.
      const std::string text = Rest(line, 1);
      if (!game.Log().Contains(text)) return fail("expected a log line containing \"" + text + "\"; none was logged");
    } else {
      return fail("unknown step \"" + step + "\"");
    }
    if (engine::QuitRequested()) {
      // Steps the game never got to are not passed: the first of them is the failure.
      while (std::getline(in, raw)) {
        ++lineNo;
        if (!Words(StripComment(raw)).empty()) return fail("the game quit before this step ran");
      }
      break;
    }
  }
  return {};
}

}  // namespace app
