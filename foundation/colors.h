// Colour words: opaque 32-bit ARGB, from RGB and from Windows 0x00BBGGRR words.
#pragma once

#include <cstdint>

constexpr std::uint32_t RgbToArgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return 0xFF000000u | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}
constexpr std::uint32_t ColorRefToArgb(std::uint32_t c) {
  return RgbToArgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
