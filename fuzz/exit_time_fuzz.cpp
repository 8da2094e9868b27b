// The stored exit time: any text, in several regional patterns. What it reads is a real moment,
// and that moment written in the same pattern reads back to itself.
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "engine/device.hpp"
#include "game/popups/local_time_text.hpp"

namespace {

const std::vector<std::locale>& Locales() {
  static const std::vector<std::locale> locales = [] {
    std::vector<std::locale> out{std::locale::classic()};
    for (const char* name : {"en_US.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8", "sr_RS.UTF-8"}) {
      try {
        out.emplace_back(name);
      } catch (const std::exception&) {
      }
    }
    return out;
  }();
  return locales;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::LocalDateTime notAfter{2026, 6, 1, 12, 0, 0};
  for (const std::locale& locale : Locales()) {
    for (const std::optional<engine::LocalDateTime>& limit : {std::optional<engine::LocalDateTime>{}, std::optional{notAfter}}) {
      const auto when = ParseLocalDateTime(text, locale, limit);
      if (!when) continue;
      if (when->month < 1 || when->month > 12 || when->day < 1 ||
          when->day > engine::DaysInMonth(when->year, when->month) || when->hour < 0 || when->hour > 23 ||
          when->minute < 0 || when->minute > 59 || when->second < 0 || when->second > 60) {
        std::abort();
      }
      // Only a moment every pattern can hold reads back: a two-digit year holds 2000 to 2099.
      if (when->year < 2000 || when->year > 2099 || when->second == 60) continue;
      const auto again = ParseLocalDateTime(FormatLocalDateTime(*when, locale), locale);
      if (!again || !(*again == *when)) std::abort();
    }
  }
  return 0;
}
