// The saved file's reader: any bytes at all, and a file it accepts is exactly what it writes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/prefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, engine::Preferences::Value> values;
  if (!engine::Preferences::Parse(text, values)) return 0;
  // The format is canonical: the values read write back to the very same bytes.
  engine::Preferences prefs;
  for (const auto& [key, value] : values) {
    if (const int32_t* n = std::get_if<int32_t>(&value)) {
      prefs.SetInt(key, *n);
    } else {
      prefs.SetString(key, std::get<std::string>(value));
    }
  }
  if (prefs.Serialize() != text) std::abort();
  return 0;
}
