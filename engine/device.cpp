#include "engine/device.hpp"

#include <atomic>

#include "engine/time.hpp"

namespace engine {
namespace {
std::unique_ptr<Device>& Current() {
  static std::unique_ptr<Device> device = std::make_unique<NullDevice>();
  return device;
}
std::atomic<bool> g_quit{false};
}  // namespace

std::tm LocalDateTime::ToTm() const {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return tm;
}

LocalDateTime LocalDateTime::FromTm(const std::tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Device::Quit() { g_quit = true; }

void NullDevice::SetNow(const LocalDateTime& now) {
  m_base = now;
  m_baseEngineSeconds = Time::Now();
}

LocalDateTime NullDevice::Now() const {
  // Move the set time on by the engine time since it was set. timegm/gmtime treat the fields as a
  // plain calendar (no daylight-saving jumps), which is what a test clock wants.
  std::tm tm = m_base.ToTm();
  tm.tm_isdst = 0;
  const time_t base = timegm(&tm);
  const time_t now = base + static_cast<time_t>(Time::Now() - m_baseEngineSeconds);
  std::tm out{};
  gmtime_r(&now, &out);
  return LocalDateTime::FromTm(out);
}

Device& Dev() { return *Current(); }
void SetDevice(std::unique_ptr<Device> device) { Current() = device ? std::move(device) : std::make_unique<NullDevice>(); }

bool QuitRequested() { return g_quit; }
void ClearQuitRequest() { g_quit = false; }

}  // namespace engine
