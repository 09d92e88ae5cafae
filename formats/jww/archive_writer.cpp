/*
 * Encodes strings, counts and class tags in the forms ArchiveReader decodes. WriteCStr converts to
 * Shift-JIS, counts unmappable characters and cuts overlong text at a character boundary.
 * ClassTagWriter keeps one running index, so each tag it writes also advances the numbering.
 */
#include "formats/jww/archive_writer.h"

#include "foundation/sjis.h"

namespace {

// Bytes of the longest prefix of a Shift-JIS string that fits in max bytes
// without splitting a double-byte character.
std::size_t CutAtCharacter(const ByteString& s, std::size_t max) {
  // For max 3 and the bytes A, B, lead, trail, it stops at 2 rather than splitting the pair; a
  // lead byte in the last position counts as one byte.
  std::size_t k = 0;
  while (k < s.size()) {
    const std::size_t step = IsSjisLeadByte(s[k]) && k + 1 < s.size() ? 2 : 1;
    if (k + step > max) break;
    k += step;
  }
  return k;
}

}  // namespace

void ArchiveWriter::WriteCStr(std::u16string_view text) {
  // Only the text before the first NUL is written.
  text = text.substr(0, text.find(u'\0'));
  const ByteString bytes = StrToSjis(text);
  replaced_ += SjisUnmappable(text);
  const std::size_t n = CutAtCharacter(bytes, kMaxCStrBytes);
  // One length byte covers up to 254, since 0xFF escapes to a 16-bit length.
  if (n > 254) {
    Put<std::uint8_t>(0xFF);
    Put(static_cast<std::uint16_t>(n));
  } else {
    Put(static_cast<std::uint8_t>(n));
  }
  PutBytes(std::span(bytes).first(n));
}

void ArchiveWriter::WriteCount(std::uint32_t n) {
  // Counts up to 0xFFFE fit 16 bits, since 0xFFFF announces the 32-bit form.
  if (n > 0xFFFE) {
    Put<std::uint16_t>(0xFFFF);
    Put(n);
  } else {
    Put(static_cast<std::uint16_t>(n));
  }
}

void ArchiveWriter::WriteClassRef(std::uint32_t index) {
  // Up to 32766, index + 0x8000 stays below 0xFFFF, which would read as a new class.
  if (index <= 32766) {
    Put(static_cast<std::uint16_t>(index + 0x8000));
  } else {
    Put<std::uint16_t>(0x7FFF);
    Put(index + 0x80000000u);
  }
}

void ArchiveWriter::WriteNewClass(std::uint16_t schema, std::string_view name) {
  Put<std::uint16_t>(0xFFFF);
  Put(schema);
  Put(static_cast<std::uint16_t>(name.size()));
  PutBytes(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
}

// For a fresh writer, the first object of a kind gives its class index 1 and the object index 2;
// the next object of that kind refers to class 1 and takes index 3.
void ClassTagWriter::WriteObjectTag(ArchiveWriter& w, std::uint16_t schema, int kind) {
  std::uint32_t& index = classIndex_[static_cast<std::size_t>(kind)];
  if (index == 0) {
    w.WriteNewClass(schema, ClassNameOf(kind));
    index = running_++;
  } else {
    w.WriteClassRef(index);
  }
  ++running_;
}
