#pragma once
/// CRC-32 (IEEE 802.3, as zlib and PNG chunks compute it), eight bytes at a step. The preferences
/// file's trailer and the picture cache's PNG chunks both use it.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

/// Continues the CRC `crc` (0 to start) over `size` bytes at `data`.
uint32_t Crc32(uint32_t crc, const void* data, size_t size);
inline uint32_t Crc32(std::string_view data) { return Crc32(0, data.data(), data.size()); }

}  // namespace engine
