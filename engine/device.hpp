#pragma once
/// Device services: open an address, quit, keep the screen awake, multi-touch, local time.
///
/// The programs install the SDL device (engine/platform/sdl) or the null one; tests use
/// NullDevice, which records every request and has a clock that tests set. Main thread only.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A local date and time, as the player's clock shows it.
struct LocalDateTime {
  int year = 2000, month = 1, day = 1;  ///< month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;

  /// Years that do not fit std::tm's int are clamped to the nearest that does.
  std::tm ToTm() const;
  static LocalDateTime FromTm(const std::tm& tm);
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

/// Days in `month` (1..12) of `year` in the Gregorian calendar; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

class Device {
 public:
  virtual ~Device() = default;
  /// Opens a web address in the system's browser (or the store app).
  virtual void OpenURL(const std::string& url) = 0;
  /// Ends the program: the main loop stops after the current frame. The engine flushes the
  /// preferences store on the way out.
  virtual void Quit();
  virtual void SetKeepScreenOn(bool on) = 0;
  /// With multi-touch off only the first finger is tracked (the engine is single-pointer anyway).
  virtual void SetMultiTouch(bool on) = 0;
  /// The local date and time now.
  virtual LocalDateTime Now() const = 0;
};

/// Records what the game asked of the device. Its clock stands at a set time and moves on with
/// the engine's clock (the headless program's `--now`).
class NullDevice : public Device {
 public:
  void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
  void SetKeepScreenOn(bool on) override { keepScreenOn = on; }
  void SetMultiTouch(bool on) override { multiTouch = on; }
  LocalDateTime Now() const override;

  /// Sets the local time now; later calls to Now() add the engine time since this call.
  void SetNow(const LocalDateTime& now);

  std::vector<std::string> openedUrls;
  bool keepScreenOn = false;
  bool multiTouch = true;

 private:
  LocalDateTime m_base{2026, 1, 1, 10, 0, 0};
  double m_baseEngineSeconds = 0;
};

/// The process-wide device. Never null: a NullDevice until the program installs another.
Device& Dev();
void SetDevice(std::unique_ptr<Device> device);

/// Set by Device::Quit(); read by the main loop.
bool QuitRequested();
void ClearQuitRequest();

}  // namespace engine
