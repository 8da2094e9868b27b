/*
 * Puts a keypad challenge between a request and the callback that carries it out. Ask stores the
 * callback on the scene's gate and opens it, at once or through a delayed sequence; Open then
 * seeds the generator, draws the digits and shows the popup. Each accepted tap goes through
 * GateChallenge::Press, whose answer decides between redrawing the words and dots, running the
 * callback, and closing. There is one callback slot, so a later Ask replaces an earlier one, and
 * Close empties it.
 */
#include "game/popups/parental_gate.hpp"

#include <ctime>

#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/services/sound_manager.hpp"

namespace {

constexpr const char* kWords[10] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
constexpr const char* kGatePath = "PopUps/PopUpGate";
constexpr const char* kChallengeText = "AnimationHolder/Body/ContentHolder/TextChallenge";
constexpr const char* kProgressPrefix = "AnimationHolder/Body/ContentHolder/Progress/Dot";

/// SplitMix64: small, fast and good enough to pick digits.
uint64_t Next(uint64_t& state) {
  // The state only moves on by a constant step, wrapping at 64 bits, and the mixing works on the
  // copy in z. Mixing the state itself would change the whole sequence.
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

MenuManager* Manager() {
  engine::GameObject* canvas = engine::Find("Canvas");
  return canvas ? canvas->GetComponent<MenuManager>() : nullptr;
}

}  // namespace

GateChallenge GateChallenge::Draw(uint64_t& state) {
  GateChallenge c;
  int previous = -1;
  for (int& d : c.digits) {
    // Redraws until the digit differs from the one before; previous starts at -1, so the first
    // draw is always taken. Raw draws 7, 7, 2, 7, 5 give 7, 2, 7, 5: a digit may return, but not
    // side by side.
    do {
      d = static_cast<int>(Next(state) % 10);
    } while (d == previous);
    previous = d;
  }
  return c;
}

GateChallenge::Answer GateChallenge::Press(int digit, uint64_t& state) {
  // Passed leaves entered at kDigits, one past the last digit, so a new challenge must be drawn
  // before Press is called again.
  if (digit == digits[static_cast<size_t>(entered)]) {
    ++entered;
    return entered == kDigits ? Answer::Passed : Answer::Next;
  }
  const int strikesNow = strikes + 1;
  // Wrong taps one and two bring the count to 1 and 2 and lead to a new draw; the third makes it 3
  // and ends here, with the digits left as they were.
  if (strikesNow >= kTries) {
    strikes = strikesNow;
    entered = 0;
    return Answer::Closed;
  }
  *this = Draw(state);
  // Draw returned a challenge with no strikes, so the count taken beforehand is put back; without
  // this the third strike would never come.
  strikes = strikesNow;
  return Answer::Wrong;
}

std::string GateChallenge::Words() const {
  std::string out;
  for (int d : digits) {
    if (!out.empty()) out += ", ";
    out += kWords[d];
  }
  return out;
}

const engine::MessageTable& ParentalGate::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<ParentalGate>({
      {"ButtonDigitClicked", &ParentalGate::ButtonDigitClicked},
      {"ButtonCloseClicked", &ParentalGate::ButtonCloseClicked},
  });
  return table;
}

ParentalGate* ParentalGate::Find() {
  engine::GameObject* canvas = engine::Find("Canvas");
  engine::GameObject* panel = canvas ? canvas->Find(kGatePath) : nullptr;
  return panel ? panel->GetComponent<ParentalGate>() : nullptr;
}

// The gate has no open flag of its own: it counts as open while the shared active-menu name equals
// its object's name.
bool ParentalGate::IsOpen() const { return MenuManager::activeMenu == gameObject()->Name(); }

bool ParentalGate::Ask(std::function<void()> onPassed, float delaySeconds) {
  ParentalGate* gate = Find();
  MenuManager* manager = Manager();
  // Both are checked before the callback is stored, so a failed Ask leaves the gate as it was.
  if (!gate || !manager) {
    engine::LogWarning("No grown-up gate in this scene: the address is not opened");
    return false;
  }
  gate->m_onPassed = std::move(onPassed);
  if (delaySeconds <= 0) {
    gate->Open();
  } else {
    // The gate's own object is hidden until it opens, so the wait runs on the popup manager.
    manager->StartSequence("OpenGrownUpGate", gate->OpenLater(delaySeconds));
  }
  return true;
}

engine::Sequence ParentalGate::OpenLater(float delaySeconds) {
  engine::Ref<ParentalGate> self(this);  // the gate may go with its scene while this waits
  co_await engine::Wait(delaySeconds);
  if (ParentalGate* g = self.Get()) g->Open();
}

void ParentalGate::Open() {
  // Seeded afresh from the clock at every opening: a child cannot learn one fixed sequence. The
  // headless clock is set, so tests repeat.
  const engine::LocalDateTime now = engine::Dev().Now();
  // The clock is folded into the state left by earlier openings instead of replacing it. Hour,
  // minute and second each get their own byte: 13:05:09 gives 0x0D0509 in the low bits. The frame
  // count adds variation between openings within one second.
  randomState ^= (static_cast<uint64_t>(now.year) << 40) ^ (static_cast<uint64_t>(now.month) << 32) ^
                 (static_cast<uint64_t>(now.day) << 24) ^ (static_cast<uint64_t>(now.hour) << 16) ^
                 (static_cast<uint64_t>(now.minute) << 8) ^ static_cast<uint64_t>(now.second) ^
                 static_cast<uint64_t>(engine::Runtime::Get().FrameCount());
  // A drawn challenge starts with no digits entered and no strikes, and it is put on screen before
  // the popup is shown, so the previous one does not appear.
  challenge = GateChallenge::Draw(randomState);
  ShowChallenge();
  if (MenuManager* manager = Manager()) manager->ShowPopUpMenu(gameObject());
}

void ParentalGate::ShowChallenge() {
  if (engine::GameObject* o = gameObject()->Find(kChallengeText)) {
    if (auto* text = o->GetComponent<engine::Text>()) text->text = "Tap the numbers:\n" + challenge.Words();
  }
  for (int i = 0; i < GateChallenge::kDigits; ++i) {
    // The dot objects are numbered from 1 while i starts at 0. With two digits entered, Dot1 and
    // Dot2 are filled and the other two are cleared; after a wrong tap all four are cleared.
    if (engine::GameObject* dot = gameObject()->Find(kProgressPrefix + std::to_string(i + 1) + "/Filled")) {
      dot->SetActive(i < challenge.entered);
    }
  }
}

void ParentalGate::ButtonDigitClicked(const std::string& digit) {
  if (!IsOpen()) return;  // closing (the back key, the third strike): the keypad is done
  // Text that is not exactly one digit becomes -1, which matches no challenge digit and so costs a
  // strike: "7" gives 7, "12" and "" give -1.
  const int d = digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9' ? digit[0] - '0' : -1;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  switch (challenge.Press(d, randomState)) {
    case GateChallenge::Answer::Next:
    case GateChallenge::Answer::Wrong:
      ShowChallenge();
      break;
    case GateChallenge::Answer::Passed: {
      // Close empties m_onPassed, so the callback is taken out first. It runs after the closing,
      // so it can call Ask again without its new callback being wiped.
      std::function<void()> passed = std::move(m_onPassed);
      m_onPassed = nullptr;
      Close();
      if (passed) passed();
      break;
    }
    case GateChallenge::Answer::Closed:
      Close();
      break;
  }
}

void ParentalGate::ButtonCloseClicked() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  Close();
}

void ParentalGate::Close() {
  // Cleared ahead of the open check, so the callback is dropped even when the gate is no longer
  // the active menu.
  m_onPassed = nullptr;
  if (!IsOpen()) return;
  if (MenuManager* manager = Manager()) manager->ClosePopUpMenu(gameObject());
}
