// The archive primitives: strings in every form, counts, class tags.
#include <gtest/gtest.h>

#include "formats/jww/archive_reader.h"
#include "formats/jww/archive_writer.h"
#include "formats/jww/jww_data.h"
#include "foundation/sjis.h"
#include "tests/formats/jww/jww_test_util.h"

namespace {

// One row of the table: the input bytes, whether the read succeeds, the text expected afterwards
// and the bytes a successful read consumes; failing rows expect "keep", the value the destination
// holds before the read.
struct CStrCase {
  const char* name;
  Bytes bytes;
  bool ok;
  std::u16string text;
  std::size_t consumed;
};

// Every length form is checked in one table. For example, the 16-bit row is 0xFF, the 16-bit
// length 0x0003 and three letters, so 6 bytes are consumed. The UTF-16 rows start with FF FE FF
// and a length in characters: 0x02 means two characters, or 4 bytes, so 8 bytes are consumed.
TEST(ReadCStr, EveryFormDecodesToTheSameTextAndConsumesItsLength) {
  const CStrCase cases[] = {
      {"empty", {0x00}, true, u"", 1},
      {"8-bit length", {0x03, 'A', 'B', 'C'}, true, u"ABC", 4},
      {"16-bit length", {0xFF, 0x03, 0x00, 'A', 'B', 'C'}, true, u"ABC", 6},
      {"32-bit length", {0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 'A', 'B', 'C'}, true, u"ABC", 10},
      {"NUL ends the text", {0x03, 'A', 0x00, 'C'}, true, u"A", 4},
      {"Shift-JIS", {0x04, 0x93, 0xFA, 0x96, 0x7B}, true, u"日本", 5},
      {"UTF-16 8-bit length", {0xFF, 0xFE, 0xFF, 0x02, 0xE5, 0x65, 0x2C, 0x67}, true, u"日本", 8},
      {"UTF-16 16-bit length", {0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00, 0x41, 0x00, 0x42, 0x00}, true, u"AB", 10},
      {"UTF-16 32-bit length",
       {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00},
       true,
       u"A",
       12},
      {"UTF-16 empty", {0xFF, 0xFE, 0xFF, 0x00}, true, u"", 4},
      {"UTF-16 NUL ends the text", {0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x00, 0x00}, true, u"A", 8},
      {"short text", {0x05, 'A', 'B'}, false, u"keep", 3},
      {"short length", {0xFF, 0x03}, false, u"keep", 2},
      {"huge 32-bit length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'A'}, false, u"keep", 8},
      {"huge UTF-16 length", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false, u"keep", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ArchiveReader rd(c.bytes);
    // Starting from a known value lets the failing rows prove that the destination is left as it
    // was.
    std::u16string s = u"keep";
    EXPECT_EQ(rd.ReadCStr(s), c.ok);
    EXPECT_EQ(s, c.text);
    // Only successful reads are checked for position, because a failed read leaves the offset
    // unspecified here.
    if (c.ok) {
      EXPECT_EQ(rd.Offset(), c.consumed);
    }
    // A fresh reader checks that skipping agrees with reading on success or failure for every
    // form.
    ArchiveReader skip(c.bytes);
    EXPECT_EQ(skip.SkipCStr(), c.ok);
  }
}

// The length 5 covers A, tab, B, CR and LF; the three control characters are dropped, leaving
// "AB".
TEST(ReadCStr, CleanFormDropsControlCharacters) {
  const Bytes b = {0x05, 'A', '\t', 'B', '\r', '\n'};
  ArchiveReader rd(b);
  std::u16string s;
  ASSERT_TRUE(rd.ReadCStrClean(s));
  EXPECT_EQ(s, u"AB");
}

// Three bytes are too few for a 32-bit value. After that failure even a one-byte read, which would
// fit, fails, and neither variable is overwritten.
TEST(ArchiveReader, AFailedReadLeavesTheValueAndEveryLaterReadFails) {
  const Bytes b = {0x01, 0x02, 0x03};
  ArchiveReader rd(b);
  std::uint32_t v = 7;
  EXPECT_FALSE(rd.Get(v));
  EXPECT_EQ(v, 7u);
  std::uint8_t byte = 9;
  EXPECT_FALSE(rd.Get(byte));
  EXPECT_EQ(byte, 9);
  EXPECT_FALSE(rd.ok());
}

// Runs one write function on a fresh writer and returns its bytes; lambdas without captures
// convert to the function pointer.
Bytes Written(void (*write)(ArchiveWriter&)) {
  Bytes out;
  ArchiveWriter w(out);
  write(w);
  return out;
}

// 65534 fits in two bytes (FE FF), while 65535 is written as FF FF followed by a 32-bit count.
// Class ref 3 becomes 0x8003. 40000 is written as the escape 0x7FFF and then 0x80009C40. A new
// class is FF FF, the 16-bit 600 (0x0258), the name length 8 and the name.
TEST(ArchiveWriter, CountsAndClassTagsUseTheirEscapes) {
  EXPECT_EQ(Written([](ArchiveWriter& w) { w.WriteCount(65535); }), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
  EXPECT_EQ(Written([](ArchiveWriter& w) { w.WriteCount(65534); }), (Bytes{0xFE, 0xFF}));
  EXPECT_EQ(Written([](ArchiveWriter& w) { w.WriteClassRef(3); }), (Bytes{0x03, 0x80}));
  EXPECT_EQ(Written([](ArchiveWriter& w) { w.WriteClassRef(40000); }), (Bytes{0xFF, 0x7F, 0x40, 0x9C, 0x00, 0x80}));
  EXPECT_EQ(Written([](ArchiveWriter& w) { w.WriteNewClass(600, "CDataSen"); }),
            (Bytes{0xFF, 0xFF, 0x58, 0x02, 0x08, 0x00, 'C', 'D', 'a', 't', 'a', 'S', 'e', 'n'}));
}

TEST(ArchiveWriter, ClassTagsReadBackToTheirIndexes) {
  // The indexes lie on both sides of 0x7FFF, the escape seen above, and one is beyond 16 bits, so
  // every case must read back exactly.
  for (const std::uint32_t index : {1u, 32766u, 32767u, 40000u, 70000u}) {
    SCOPED_TRACE(index);
    Bytes out;
    ArchiveWriter w(out);
    w.WriteClassRef(index);
    ArchiveReader rd(out);
    ArchiveTag tag;
    ASSERT_TRUE(rd.ReadTag(tag));
    EXPECT_EQ(tag.kind, ArchiveTag::kClassRef);
    EXPECT_EQ(tag.classIndex, index);
  }
}

TEST(WriteCStr, LengthFormFollowsTheEncodedSize) {
  const auto written = [](const std::u16string& text) {
    Bytes out;
    ArchiveWriter(out).WriteCStr(text);
    return out;
  };
  // 254 ASCII letters take 254 bytes, which still fits the one-byte length FE: 255 bytes in all.
  const Bytes b254 = written(std::u16string(254, u'A'));
  ASSERT_EQ(b254.size(), 255u);
  EXPECT_EQ(b254[0], 0xFE);
  // 150 double-byte characters take 300 Shift-JIS bytes. The length is FF followed by the 16-bit
  // 0x012C, which makes 303 bytes.
  const Bytes b300 = written(std::u16string(150, u'日'));
  ASSERT_EQ(b300.size(), 303u);
  EXPECT_EQ((Bytes{b300[0], b300[1], b300[2]}), (Bytes{0xFF, 0x2C, 0x01}));
  EXPECT_EQ(written(u""), (Bytes{0x00}));
  // The embedded NUL ends the text, so only "AB" is written.
  EXPECT_EQ(written(std::u16string(u"AB\0C", 4)), (Bytes{0x02, 'A', 'B'}));
}

TEST(WriteCStr, TooLongTextIsCutBeforeTheCharacterThatDoesNotFit) {
  // One ASCII letter, then double-byte characters: the last one would end
  // one byte beyond the limit.
  const std::u16string text = u"A" + std::u16string(kMaxCStrBytes / 2 + 10, u'日');
  Bytes out;
  ArchiveWriter(out).WriteCStr(text);
  ArchiveReader rd(out);
  std::u16string back;
  ASSERT_TRUE(rd.ReadCStr(back));
  // The cut text must still be one well-formed string that consumes the whole output.
  EXPECT_TRUE(rd.Remaining() == 0);
  const int n = SjisLength(back);
  EXPECT_LE(n, kMaxCStrBytes);
  // A length above the limit minus 2 shows that only the one character that would not fit was
  // dropped.
  EXPECT_GT(n, kMaxCStrBytes - 2);
  EXPECT_EQ(back, text.substr(0, back.size()));
  EXPECT_EQ(back.back(), u'日');
}

// The table is the rule: 10/62 and 356/19 are kept, 11/10 and 357/30 both become 1, and 9/20 keeps
// the colour but resets only the line type to 1.
TEST(ColLtpCheck, KeepsValidNumbersAndReplacesOthersByTheDefaults) {
  TJwwData d;
  struct Case {
    int col, ltp, wantCol, wantLtp;
  } const cases[] = {
      {10, 62, 10, 62}, {11, 10, 1, 1},   {9, 20, 9, 1},     {101, 31, 101, 31},
      {356, 19, 356, 19}, {357, 30, 1, 1}, {0, 0, 1, 1},     {100, 63, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col << "/" << c.ltp);
    int col = c.col;
    int ltp = c.ltp;
    d.ColLtp_Check(col, ltp);
    EXPECT_EQ(col, c.wantCol);
    EXPECT_EQ(ltp, c.wantLtp);
  }
}

}  // namespace
