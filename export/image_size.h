// The pixel size of an image file from its own header: PNG, BMP, GIF, JPEG
// and TIFF, the types drawings refer to.
#pragma once

#include <cstdint>
#include <span>

// False when the bytes are none of these types or their header is damaged.
bool ImagePixelSize(std::span<const std::uint8_t> file, int& width, int& height);
