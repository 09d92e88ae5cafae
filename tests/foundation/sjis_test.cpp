/*
 * Tests the Shift_JIS conversions in both directions. Decoding stops at the first zero byte and
 * turns bad bytes into U+FFFD, and encoding writes one question mark per unmappable character.
 * Fixed-size fields drop a double-byte character that would not fit. Byte-length and width helpers
 * are checked as well.
 */
#include "foundation/sjis.h"

#include <gtest/gtest.h>

#include "foundation/strings.h"

namespace {

// Builds a byte string from ints so that bytes above 0x7F can be written without casts.
ByteString Bytes(std::initializer_list<int> v) {
  ByteString b;
  for (int x : v) b.push_back(static_cast<std::uint8_t>(x));
  return b;
}

TEST(SjisToStr, DecodesAsciiAndStopsAtFirstZero) {
  EXPECT_EQ(SjisToStr(Bytes({'J', 'w', 'w', 'D', 'a', 't', 'a', '.'})), u"JwwData.");
  // A zero-filled 256-byte buffer, like a fixed field, whose zeros after the text must not be
  // decoded.
  ByteString buf(256, 0);
  buf[0] = 0x82; buf[1] = 0xA0;  // あ
  buf[2] = 'A';
  buf[3] = 0x83; buf[4] = 0x41;  // ア
  EXPECT_EQ(SjisToStr(buf), u"あAア");
}

// A lead byte followed by a byte that cannot trail costs only the lead byte: the space after it is
// decoded again as itself, and single half-width katakana bytes decode on their own.
TEST(SjisToStr, InvalidBytesBecomeReplacementAndDecodingGoesOn) {
  struct Case {
    const char* name;
    ByteString in;
    std::u16string out;
  } cases[] = {
      {"undefined single byte", Bytes({0xA0, 'A'}), u"\uFFFDA"},
      {"lead byte at the end", Bytes({'A', 0x82}), u"A\uFFFD"},
      {"lead byte with invalid trail", Bytes({0x82, 0x20, 'B'}), u"\uFFFD B"},
      {"half-width katakana", Bytes({0xB1, 0xDE}), u"\uFF71\uFF9E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SjisToStr(c.in), c.out);
  }
}

TEST(StrToSjis, EncodesAndReplacesUnmappable) {
  EXPECT_EQ(StrToSjis(u"あA"), Bytes({0x82, 0xA0, 'A'}));
  EXPECT_EQ(StrToSjis(u"\U0001F600x"), Bytes({'?', 'x'}));  // one "?" per character, not per code unit
  EXPECT_EQ(StrToSjis(u"\u00E9"), Bytes({'?'}));
}

// The surrogate pair counts once and U+FFFD itself is unmappable, so é, U+FFFD and the Hangul
// syllable give 3, while a literal question mark is not counted.
TEST(SjisUnmappable, CountsTheCharactersWrittenAsQuestionMarks) {
  const struct {
    std::u16string text;
    int count;
  } cases[] = {{u"木造平面例 ABC", 0}, {u"?", 0}, {u"\U0001F600x", 1}, {u"\u00E9\uFFFD한", 3}, {u"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(SjisUnmappable(c.text), c.count);
  }
}

TEST(StrToSjis, RepresentableTextRoundTrips) {
  const std::u16string text = u"木造平面例 ＡマンションｱｲｳABC123①№～\\~";
  EXPECT_EQ(SjisToStr(StrToSjis(text)), text);
}

TEST(SjisLength, CountsBytesUpToFirstNul) {
  // Each kana takes two bytes and ASCII one: 2 + 2 + 1 = 5.
  EXPECT_EQ(SjisLength(u"あいA"), 5);
  EXPECT_EQ(SjisLength(u""), 0);
  EXPECT_EQ(SjisLength(std::u16string(u"ab\0cd", 5)), 2);
}

TEST(StrToSjisField, DropsDoubleByteCharacterThatStraddlesTheEnd) {
  // あ would need bytes 4 and 5 of a 4-byte field, so it is dropped and the field is padded with
  // zeros or, in the Sp variant, with spaces.
  EXPECT_EQ(StrToSjisField(u"ABCあ", 4), Bytes({'A', 'B', 'C', 0}));
  EXPECT_EQ(StrToSjisFieldSp(u"ABCあ", 4), Bytes({'A', 'B', 'C', ' '}));
  EXPECT_EQ(StrToSjisField(u"AB", 4), Bytes({'A', 'B', 0, 0}));
  EXPECT_EQ(StrToSjisField(u"ABCあ", 5), Bytes({'A', 'B', 'C', 0x82, 0xA0}));
}

TEST(SjisTextWidth, FullAndHalfWidth) {
  // あい is 4 + 1 + 4 = 9, and AB is 2 + 0.5 + 2 = 4.5: between half-width characters the gap halves
  // too.
  EXPECT_DOUBLE_EQ(SjisTextWidth(u"あい", 4, 1), 9);
  EXPECT_DOUBLE_EQ(SjisTextWidth(u"AB", 4, 1), 4.5);
  EXPECT_DOUBLE_EQ(SjisTextWidth(u"", 4, 1), 0);
}

}  // namespace
