// PNG files of rendered pictures, written fast: 8-bit RGB without row
// filters at zlib's fastest level, the rows compressed in parts on several
// threads. Pictures of drawings are mostly background, which this packs
// about as well as the filters and slower levels do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture of width x height 32-bit pixels 0xAARRGGBB (alpha ignored),
// each row stride bytes after the one before, as a PNG file; empty when
// the size is not that of a PNG or memory runs out. threads parts of the
// rows are compressed at once.
std::vector<std::uint8_t> EncodePng(const std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride,
                                    int threads);
