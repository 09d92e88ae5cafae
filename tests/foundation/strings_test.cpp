/*
 * Tests the UTF-16 string helpers. These cover the removers of control characters, spaces, quotes
 * and line marks, and search and substrings with out-of-range arguments. They also cover case
 * mapping that ignores the locale, text length in half- and full-width units, half- to full-width
 * conversion, and UTF-8 conversion with U+FFFD for bad input. Most tests are tables run under
 * SCOPED_TRACE, so a failure names its case.
 */
#include "foundation/strings.h"

#include <gtest/gtest.h>

namespace {

// One row of the cleaner table: the function under test, its input and the string it must return.
struct CleanCase {
  const char* name;
  std::u16string (*fn)(std::u16string_view);
  std::u16string in;
  std::u16string out;
};

TEST(Cleaners, KeepOnlyTheirCodeUnits) {
  // One character outside the BMP, stored as two surrogate code units, to show the removers keep
  // such pairs.
  const std::u16string surrogates = u"\U0001F600";
  // For StrRemoveLineMarks, ^m and \n are two-character marks. A text made only of marks or
  // control characters becomes one space. In ^^mm only the inner ^m goes, because matching runs
  // left to right without rescanning the result.
  const CleanCase cases[] = {
      {"ctrl removed", StrRemoveCtrl, u"a\tb\r\nc\x1F", u"abc"},
      {"ctrl keeps surrogates and spaces", StrRemoveCtrl, u"x " + surrogates + u"\u3000", u"x " + surrogates + u"\u3000"},
      {"spaces: ASCII and ideographic", StrRemoveSpaces, u" a\u3000b\tc ", u"abc"},
      {"quotes", StrRemoveQuotes, u"'a\"b'\nc", u"abc"},
      {"line marks between letters", StrRemoveLineMarks, u"a^mb\\nc", u"abc"},
      {"line mark alone gives a space", StrRemoveLineMarks, u"^m", u" "},
      {"control characters alone give a space", StrRemoveLineMarks, u"\r\n", u" "},
      {"empty stays empty", StrRemoveLineMarks, u"", u""},
      {"caret before other letter is kept", StrRemoveLineMarks, u"^a\\", u"^a\\"},
      {"marks are matched left to right", StrRemoveLineMarks, u"^^mm", u"^m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.fn(c.in), c.out);
  }
}

TEST(Substrings, IndexTailMid) {
  // The needle comes first and the text second; indexes count UTF-16 code units.
  EXPECT_EQ(StrIndexOf(u"ab", u"abcab"), 0);
  EXPECT_EQ(StrIndexOf(u"ca", u"abcab"), 2);
  EXPECT_EQ(StrIndexOf(u"x", u"abc"), -1);
  // An empty needle gives -1 rather than 0.
  EXPECT_EQ(StrIndexOf(u"", u"abc"), -1);
  // StrTail drops the first n code units; dropping more than there are gives an empty string.
  EXPECT_EQ(StrTail(u"図面名", 1), u"面名");
  EXPECT_EQ(StrTail(u"abc", 5), u"");
  EXPECT_EQ(StrMid(u"abcdef", 2, 3), u"cde");
  // StrMid clips a count that runs past the end, while a start past the end or a negative count
  // gives an empty string.
  EXPECT_EQ(StrMid(u"abcdef", 4, 10), u"ef");
  EXPECT_EQ(StrMid(u"abcdef", 7, 1), u"");
  EXPECT_EQ(StrMid(u"abcdef", 1, -1), u"");
}

TEST(Case, UnicodeSimpleMappingPerCodeUnit) {
  EXPECT_EQ(StrUpper(u"abc.jww"), u"ABC.JWW");
  EXPECT_EQ(StrUpper(u"ａｂｃäöü"), u"ＡＢＣÄÖÜ");  // full-width Latin and umlauts
  EXPECT_EQ(StrLower(u"PLAN.JWW ÄΣ"), u"plan.jww äσ");
  EXPECT_EQ(StrUpper(u"図面ｱ"), u"図面ｱ");  // no case
  // A dotless-i mapping that depends on a Turkish locale must not happen.
  EXPECT_EQ(StrUpper(u"i"), u"I");
  EXPECT_EQ(StrLower(u"I"), u"i");
  // An unpaired surrogate passes through unchanged while the letters around it are still mapped.
  const std::u16string lone = u"a\xD800z";
  EXPECT_EQ(StrUpper(lone), u"A\xD800Z");
}

TEST(TextLength, HalfWidthCountsHalf) {
  // A half-width character counts half the size and a gap after it half the spacing: AB is 1.5 +
  // 0.5 + 1.5 = 3.5.
  EXPECT_DOUBLE_EQ(TextLengthHW(3, 1, u"AB"), 3.5);
  EXPECT_DOUBLE_EQ(TextLengthHW(3, 1, u"あい"), 7);
  // A gap's width follows the character before it: half after A, in full after あ, as these two
  // lines trace.
  EXPECT_DOUBLE_EQ(TextLengthHW(3, 1, u"Aあ"), 1.5 + 0.5 + 3);
  EXPECT_DOUBLE_EQ(TextLengthHW(3, 1, u"あA"), 3 + 1 + 1.5);
  // Half-width katakana counts half as well: size 4 gives 2.
  EXPECT_DOUBLE_EQ(TextLengthHW(4, 2, u"ｱ"), 2);
  // A control character has no width, but the gap after it counts in full.
  EXPECT_DOUBLE_EQ(TextLengthHW(3, 1, u"\tA"), 1 + 1.5);
  EXPECT_DOUBLE_EQ(TextLengthHW(3, 1, u""), 0);
  EXPECT_DOUBLE_EQ(TextLengthFixed(3, 1, u"AB"), 7);
  // TextLengthFixed counts every character at full size (3 + 1 + 3 = 7) and gives -1 for an empty
  // text, where TextLengthHW gives 0.
  EXPECT_DOUBLE_EQ(TextLengthFixed(3, 1, u""), -1);
}

// A voiced or semi-voiced mark joins the kana before it only where a combined form exists;
// otherwise it becomes a separate full-width mark, and a lone semi-voiced mark becomes the degree
// sign.
TEST(ToFullWidth, Conversions) {
  struct Case {
    const char* name;
    std::u16string in;
    std::u16string out;
  } cases[] = {
      {"voiced pair, digit, space", u"ｶﾞ1 ", u"ガ１\u3000"},
      {"lone dakuten then KA", u"ﾞｶ", u"\u309Bカ"},
      {"semi-voiced pair", u"ﾊﾟﾎﾟ", u"パポ"},
      {"handakuten alone is the degree sign", u"ﾟ", u"\u00B0"},
      {"KA without mark", u"ｶ", u"カ"},
      {"A with dakuten has no pair", u"ｱﾞ", u"ア\u309B"},
      {"quotes and backslash", u"\"'\\", u"\u201D\u2019\uFFE5"},
      {"ASCII range ends", u"!~", u"！～"},
      {"katakana block ends", u"｡ﾝ", u"。ン"},
      {"other characters unchanged", u"図\n\u00E9", u"図\n\u00E9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToFullWidth(c.in), c.out);
  }
}

TEST(Utf8, RoundTripAndInvalidInput) {
  const std::u16string text = u"平面図 plan \U0001F600 é";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  // é takes two UTF-8 bytes and 図 three.
  EXPECT_EQ(ToUtf8(u"é図"), "\xC3\xA9\xE5\x9B\xB3");
  EXPECT_EQ(FromUtf8("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(FromUtf8("a\xE5\x9B"), u"a\uFFFD");          // truncated sequence
  // An overlong pair gives two replacements, one per byte, while the truncated sequence above and
  // the encoded surrogate below each give a single one.
  EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");       // overlong "/"
  EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\uFFFD");         // encoded surrogate
  // A lone surrogate is written as the UTF-8 form of U+FFFD.
  EXPECT_EQ(ToUtf8(std::u16string(1, 0xDC00)), "\xEF\xBF\xBD");
}

}  // namespace
