/*
 * Builds a PNG in memory from 32-bit pixels. EncodePng cuts the rows into bands, one per thread
 * asked for, and CompressRows deflates each band into its own TPart, on a helper thread or on the
 * calling one. Once every band is done, the bands are joined into one zlib stream whose Adler-32
 * is combined from theirs. That stream is cut into IDAT chunks between an IHDR and an IEND, each
 * framed by PutChunk. A failed band or a failed allocation gives an empty result.
 */
#include "foundation/png_encode.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <system_error>
#include <thread>

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The IDAT chunks hold at most this many bytes each.
constexpr std::size_t kChunkBytes = 1 << 20;

// Appends v big-endian, most significant byte first, the order PNG uses for lengths, sizes and
// checksums.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                 static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  out.insert(out.end(), bytes, bytes + 4);
}

// Writes the length, the four-letter type, the data and a CRC-32. at marks where the type starts,
// so the CRC covers type and data but not the length.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t n) {
  PutU32(out, static_cast<std::uint32_t>(n));
  const std::size_t at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + n);
  PutU32(out, static_cast<std::uint32_t>(crc32_z(0, out.data() + at, 4 + n)));
}

// Rows [first, last) as raw deflate data, filter byte 0 before each row's
// RGB bytes; every part but the last ends on a byte boundary without
// closing the stream, so that the parts join into one.
struct TPart {
  std::vector<std::uint8_t> deflated;
  uLong adler = 1;  // of the raw bytes
  std::size_t rawBytes = 0;
  bool ok = false;
};

void CompressRows(const std::uint32_t* pixels, int width, std::ptrdiff_t stride, int first, int last, bool final,
                  TPart& part) {
  try {
    z_stream z{};
    // Window bits of -15 give raw deflate with no zlib header or trailer, so bands can be laid end
    // to end; EncodePng writes the header and the Adler-32 once. If init fails, part.ok stays
    // false.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(width);
    part.rawBytes = rowBytes * static_cast<std::size_t>(last - first);
    part.deflated.resize(deflateBound(&z, part.rawBytes) + 64);
    // row[0] is the filter byte and stays 0 for every row; only the colour bytes after it are
    // rewritten.
    std::vector<std::uint8_t> row(rowBytes, 0);
    std::size_t written = 0;
    bool ok = true;
    for (int y = first; y < last && ok; ++y) {
      const auto* src =
          reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) + y * stride);
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = src[x];
        row[1 + 3 * x] = static_cast<std::uint8_t>(p >> 16);
        row[2 + 3 * x] = static_cast<std::uint8_t>(p >> 8);
        row[3 + 3 * x] = static_cast<std::uint8_t>(p);
      }
      part.adler = adler32_z(part.adler, row.data(), rowBytes);
      // Only a band's last row flushes. Z_SYNC_FLUSH ends the band on a byte boundary without
      // marking a final block, and Z_FINISH on the last band ends the whole stream.
      const int flush = y + 1 < last ? Z_NO_FLUSH : (final ? Z_FINISH : Z_SYNC_FLUSH);
      z.next_in = row.data();
      z.avail_in = static_cast<uInt>(rowBytes);
      for (;;) {
        if (written == part.deflated.size()) part.deflated.resize(part.deflated.size() * 2);
        z.next_out = part.deflated.data() + written;
        z.avail_out = static_cast<uInt>(std::min<std::size_t>(part.deflated.size() - written, 1u << 30));
        const int r = deflate(&z, flush);
        // written is read back from next_out before any resize, because resizing moves the buffer;
        // next_out is set again from written on the next pass.
        written = static_cast<std::size_t>(z.next_out - part.deflated.data());
        if (r == Z_STREAM_ERROR) {
          ok = false;
          break;
        }
        // Done when the row is taken and nothing waits in the stream.
        if (z.avail_in == 0 && z.avail_out != 0 && (flush != Z_FINISH || r == Z_STREAM_END)) break;
      }
    }
    deflateEnd(&z);
    part.deflated.resize(written);
    part.ok = ok;
  } catch (const std::bad_alloc&) {
    part.ok = false;
  }
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride,
                                    int threads) {
  // A width above 2^24 is refused, which keeps a row of 1 + 3*width bytes well inside the uInt
  // that avail_in takes.
  if (pixels == nullptr || width <= 0 || height <= 0 || width > (1 << 24)) return {};
  try {
    const int count = std::clamp(threads, 1, height);
    std::vector<TPart> parts(static_cast<std::size_t>(count));
    // Clamping to height leaves every band at least one row (height 2 with 8 threads gives 2
    // bands). rowOf splits the rows evenly in 64-bit arithmetic: height 10 in 3 bands gives rows
    // 0-2, 3-5 and 6-9.
    const auto rowOf = [&](int k) { return static_cast<int>(static_cast<long long>(height) * k / count); };
    const auto compress = [&](int k) {
      CompressRows(pixels, width, stride, rowOf(k), rowOf(k + 1), k + 1 == count, parts[static_cast<std::size_t>(k)]);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k < count; ++k) {
      try {
        helpers.emplace_back(compress, k);
      } catch (const std::system_error&) {
        compress(k);  // no thread to spare: the part is compressed here
      }
    }
    // Band 0 is compressed here while the helpers run. All threads are joined before any part is
    // read, and each thread writes only its own element of parts.
    compress(0);
    for (std::thread& t : helpers) t.join();

    // The zlib stream: its header (deflate, fastest), the parts, and the
    // Adler-32 of all raw bytes.
    std::vector<std::uint8_t> stream = {0x78, 0x01};
    uLong adler = 1;
    for (const TPart& p : parts) {
      if (!p.ok) return {};
      stream.insert(stream.end(), p.deflated.begin(), p.deflated.end());
      adler = adler32_combine(adler, p.adler, static_cast<z_off_t>(p.rawBytes));
    }
    PutU32(stream, static_cast<std::uint32_t>(adler));

    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
    // Example: a 2.5 MiB stream becomes IDAT chunks of 1 MiB, 1 MiB and 0.5 MiB.
    for (std::size_t at = 0; at < stream.size(); at += kChunkBytes) {
      PutChunk(out, "IDAT", stream.data() + at, std::min(kChunkBytes, stream.size() - at));
    }
    PutChunk(out, "IEND", nullptr, 0);
    return out;
  } catch (const std::bad_alloc&) {
    return {};
  }
}
