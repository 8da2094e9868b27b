#pragma once
/// The device services of the desktop: the browser for addresses, the screen saver, the clock.
#include "engine/device.hpp"

namespace engine {

/// The system clock's local date and time (the process's time zone).
LocalDateTime SystemLocalNow();

class SdlDevice : public Device {
 public:
  void OpenURL(const std::string& url) override;
  void SetKeepScreenOn(bool on) override;
  /// The desktop has one pointer; the flag is kept for the game to read.
  void SetMultiTouch(bool on) override { m_multiTouch = on; }
  LocalDateTime Now() const override;

 private:
  bool m_multiTouch = true;
};

}  // namespace engine
