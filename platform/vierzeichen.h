#pragma once
// Four UTF-16 units read as one 64-bit word (lane k is unit k), for scans
// that take a text that is mostly ASCII four characters a step.

#include <bit>
#include <cstdint>
#include <cstring>

namespace platform::vierzeichen {

static_assert(std::endian::native == std::endian::little, "lane k of a word read from memory is unit k");
inline constexpr std::uint64_t kLanes = 0x0001000100010001ull;
inline constexpr std::uint64_t kNotAscii = 0xFF80 * kLanes;

inline std::uint64_t fourUnits(const char16_t* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Every lane below 0x80 and none below 0x20: ASCII without a tab, a line
// break or another control character.
inline bool druckbaresAscii(std::uint64_t w)
{
    return !(w & kNotAscii) && ((w + 0x60 * kLanes) & (0x80 * kLanes)) == 0x80 * kLanes;
}

} // namespace platform::vierzeichen
