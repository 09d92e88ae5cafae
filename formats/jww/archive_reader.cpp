/*
 * Decodes the archive's variable-length counts, strings and class tags on top of the byte reader's
 * checked Get, Take and Skip. Each method returns false as soon as a read runs past the data,
 * possibly with its output only partly set. ReadCStrHeader decides the length and encoding, and
 * ReadCStr, ReadCStrClean and SkipCStr build on it.
 */
#include "formats/jww/archive_reader.h"

#include <algorithm>

#include "foundation/sjis.h"
#include "foundation/strings.h"

namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kBigClassTag = 0x7FFF;
constexpr std::uint16_t kClassTagBit = 0x8000;
constexpr std::uint32_t kBigClassTagBit = 0x80000000u;
constexpr std::uint16_t kUnicodeMarker = 0xFFFE;

}  // namespace

// For example 05 00 gives 5, while FF FF followed by a 32-bit 70000 gives 70000.
bool ArchiveReader::ReadCount(std::uint32_t& n) {
  std::uint16_t w = 0;
  if (!Get(w)) return false;
  if (w != 0xFFFF) {
    n = w;
    return true;
  }
  return Get(n);
}

// The length escapes in steps: a byte, with 0xFF leading to 16 bits, where 0xFFFF leads to 32 bits
// and 0xFFFE switches to UTF-16. For example FF FE FF 03 announces 3 code units, so 6 bytes
// follow.
bool ArchiveReader::ReadCStrHeader(std::size_t& bytes, bool& utf16) {
  utf16 = false;
  std::uint8_t b = 0;
  if (!Get(b)) return false;
  if (b != 0xFF) {
    bytes = b;
    return true;
  }
  std::uint16_t w = 0;
  if (!Get(w)) return false;
  if (w == kUnicodeMarker) {
    utf16 = true;
    std::uint8_t ub = 0;
    if (!Get(ub)) return false;
    std::uint32_t units = ub;
    if (ub == 0xFF) {
      std::uint16_t uw = 0;
      if (!Get(uw)) return false;
      units = uw;
      if (uw == 0xFFFF && !Get(units)) return false;
    }
    bytes = static_cast<std::size_t>(units) * 2;
    return true;
  }
  if (w == 0xFFFF) {
    std::uint32_t n = 0;
    if (!Get(n)) return false;
    bytes = n;
    return true;
  }
  bytes = w;
  return true;
}

bool ArchiveReader::ReadCStr(std::u16string& s) {
  std::size_t bytes = 0;
  bool utf16 = false;
  if (!ReadCStrHeader(bytes, utf16)) return false;
  const std::uint8_t* q = Take(bytes);
  if (q == nullptr) return false;
  if (!utf16) {
    s = SjisToStr(std::span(q, bytes));
    return true;
  }
  // The text ends at the first code unit whose two bytes are both zero, or at the declared length.
  const std::size_t units = bytes / 2;
  std::size_t n = 0;
  while (n < units && (q[2 * n] | q[2 * n + 1]) != 0) ++n;
  s.resize(n);
  for (std::size_t i = 0; i < n; ++i) s[i] = LoadLE<char16_t>(q + 2 * i);
  return true;
}

bool ArchiveReader::ReadCStrClean(std::u16string& s) {
  if (!ReadCStr(s)) return false;
  // Control characters are removed after decoding, whichever encoding was used.
  std::erase_if(s, IsCtrlChar);
  return true;
}

bool ArchiveReader::SkipCStr() {
  std::size_t bytes = 0;
  bool utf16 = false;
  // Uses the same header, so every string form is skipped by its full byte length.
  return ReadCStrHeader(bytes, utf16) && Skip(bytes);
}

// A 16-bit word decides the tag: 0 is null, 0xFFFF introduces a class, 0x7FFF announces a 32-bit
// index, and any other value is an index with the top bit set.
bool ArchiveReader::ReadTag(ArchiveTag& tag) {
  std::uint16_t w = 0;
  if (!Get(w)) return false;
  if (w == 0) {
    tag.kind = ArchiveTag::kNull;
    return true;
  }
  if (w == kNewClassTag) {
    std::uint16_t schema = 0;
    std::uint16_t len = 0;
    // The schema number is read but not kept.
    if (!Get(schema) || !Get(len)) return false;
    const std::uint8_t* q = Take(len);
    if (q == nullptr) return false;
    tag.kind = ArchiveTag::kNewClass;
    tag.name = std::span(q, len);
    return true;
  }
  tag.kind = ArchiveTag::kClassRef;
  if (w == kBigClassTag) {
    std::uint32_t big = 0;
    if (!Get(big)) return false;
    // In the 32-bit form the top bit is removed only when it is set.
    tag.classIndex = big >= kBigClassTagBit ? big - kBigClassTagBit : big;
    return true;
  }
  // Values below 0x8000 name no class: their index wraps far beyond any class seen.
  tag.classIndex = static_cast<std::uint32_t>(w) - kClassTagBit;
  return true;
}
