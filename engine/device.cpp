/*
 * Holds the process's one device, a quit flag separate from it, and calendar conversions.
 * NullDevice computes its time from a set date plus elapsed engine time, going through std::tm and
 * back. A quit request outlives a device swap and stays until ClearQuitRequest.
 */
#include "engine/device.hpp"

#include <algorithm>
#include <atomic>
#include <climits>

#include "engine/time.hpp"

namespace engine {
namespace {
std::unique_ptr<Device>& Current() {
  static std::unique_ptr<Device> device = std::make_unique<NullDevice>();
  return device;
}
std::atomic<bool> g_quit{false};

int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // Century years are leap only when divisible by 400: February has 29 days in 2000 but 28 in
  // 1900.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::tm LocalDateTime::ToTm() const {
  std::tm tm{};
  // Widened before subtracting, so a year near INT_MIN clamps instead of overflowing.
  tm.tm_year = ClampToInt(static_cast<long long>(year) - 1900);
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // Negative leaves mktime to determine daylight saving.
  tm.tm_isdst = -1;
  return tm;
}

LocalDateTime LocalDateTime::FromTm(const std::tm& tm) {
  return {ClampToInt(static_cast<long long>(tm.tm_year) + 1900), tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
          tm.tm_min, tm.tm_sec};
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
  // The cast drops fractions: 1.9 engine seconds advance the clock by one.
  const time_t now = base + static_cast<time_t>(Time::Now() - m_baseEngineSeconds);
  std::tm out{};
  gmtime_r(&now, &out);
  return LocalDateTime::FromTm(out);
}

Device& Dev() { return *Current(); }
// The old device is destroyed here, so references kept from Dev() dangle afterwards.
void SetDevice(std::unique_ptr<Device> device) { Current() = device ? std::move(device) : std::make_unique<NullDevice>(); }

bool QuitRequested() { return g_quit; }
void ClearQuitRequest() { g_quit = false; }

}  // namespace engine
