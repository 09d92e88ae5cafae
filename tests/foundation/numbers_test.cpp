/*
 * Tests conversion between numbers and text. The integer and float parsers accept only a whole
 * number with optional surrounding spaces and return 0 for anything else. The other helpers cover
 * integer and hex text, general float text with at most 15 significant digits, recovery of the
 * shortest decimal for a widened single, and fixed-decimal text with and without thousands
 * separators.
 */
#include "foundation/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(StrToIntDef0, WholeTextOrZero) {
  struct Case {
    std::u16string in;
    // Out-of-range text such as 2147483648 gives 0, not a clamped value. Full-width digits, hex
    // prefixes and doubled signs are rejected. Leading zeros are fine.
    std::int32_t out;
  } cases[] = {
      {u"12a", 0},       {u"", 0},     {u"-7", -7},        {u"+15", 15},
      {u"2147483647", 2147483647},     {u"2147483648", 0}, {u"-2147483648", -2147483648LL},
      {u"1.5", 0},       {u"--1", 0},  {u"+-1", 0},        {u" 42 ", 42},
      {u"１２", 0},      {u"0x10", 0}, {u"007", 7},
  };
  for (const auto& c : cases) {
    // &c - cases is the index of the case, shown when it fails.
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    EXPECT_EQ(StrToIntDef0(c.in), c.out);
  }
  EXPECT_EQ(IntToText(-1234), u"-1234");
  EXPECT_EQ(IntToText(0), u"0");
  EXPECT_EQ(IntToHex(0xAB, 1), u"AB");
  EXPECT_EQ(IntToHex(0xAB, 6), u"0000AB");
  // The width is a minimum and never cuts digits.
  EXPECT_EQ(IntToHex(0xFFFFFFFF, 6), u"FFFFFFFF");
}

TEST(StrToFloatDef0, WholeTextOrZero) {
  struct Case {
    std::u16string in;
    double out;
  } cases[] = {
      {u"1.5", 1.5},   {u"-0.25", -0.25}, {u"+3", 3},   {u"1E3", 1000}, {u"2.5e-2", 0.025},
      {u".5", 0.5},    {u"7.", 7},        {u"", 0},     {u"abc", 0},    {u"1.5x", 0},
      {u"1,5", 0},     {u"inf", 0},       {u"nan", 0},  {u"1e400", 0},  {u"--2", 0},
      {u" 100 ", 100}, {u"-", 0},         {u".", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    EXPECT_EQ(StrToFloatDef0(c.in), c.out);
  }
}

TEST(FloatToText, ShortestGeneralForm) {
  struct Case {
    double in;
    std::u16string out;
  } cases[] = {
      {168, u"168"},
      {0.5, u"0.5"},
      {-0.5, u"-0.5"},
      {0.000001, u"1E-6"},
      {1e20, u"1E20"},
      {1.5e-6, u"1.5E-6"},
      {0.00001, u"0.00001"},
      {0.0001234, u"0.0001234"},
      {0.1 + 0.2, u"0.3"},  // 15 significant digits hide the binary error
      {1.0 / 3, u"0.333333333333333"},
      {123456789012345, u"123456789012345"},
      {1234567890123456, u"1.23456789012346E15"},
      {1e15, u"1E15"},
      {-2.5e-10, u"-2.5E-10"},
      {100, u"100"},
      {12.3400, u"12.34"},
      {0, u"0"},
      {-0.0, u"0"},
      {999999999999999.9, u"1E15"},  // rounding carries into a 16th digit
      {std::numeric_limits<double>::infinity(), u"INF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in);
    EXPECT_EQ(FloatToText(c.in), c.out);
  }
}

// A single widened to double returns as the shortest decimal that narrows back to the same single.
// Values beyond single range come back unchanged.
TEST(SingleRounded, TheShortestDecimalOfTheSingle) {
  const struct {
    double value;
    double rounded;
  } cases[] = {
      {14.600000610351562, 14.6},  // 14.6f widened
      {0.30000001192092896, 0.3},  // 0.3f widened
      {168, 168},
      {-2.5, -2.5},
      {1e39, 1e39},  // beyond a single: unchanged
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(SingleRounded(c.value), c.rounded);
  }
  EXPECT_EQ(FloatToText(SingleRounded(14.600000610351562)), u"14.6");
}

TEST(FloatToFixed, ExactDecimals) {
  struct Case {
    double in;
    int n;
    std::u16string fixed;
    std::u16string number;
  } cases[] = {
      {2.0, 0, u"2", u"2"},
      {1.23456, 3, u"1.235", u"1.235"},
      {1.5, 3, u"1.500", u"1.500"},
      {1234.5, 1, u"1234.5", u"1,234.5"},
      {-1234567.891, 2, u"-1234567.89", u"-1,234,567.89"},
      {2.5, 0, u"3", u"3"},       // ties away from zero
      {-2.5, 0, u"-3", u"-3"},
      {0.125, 2, u"0.13", u"0.13"},
      {1.005, 2, u"1.00", u"1.00"},  // the double lies below 1.005
      {999.96, 1, u"1000.0", u"1,000.0"},
      {-0.001, 2, u"0.00", u"0.00"},
      {0.000123, 5, u"0.00012", u"0.00012"},
      {123, -1, u"123", u"123"},
      {100, 0, u"100", u"100"},
      {1e20, 0, u"100000000000000000000", u"100,000,000,000,000,000,000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in << " n " << c.n);
    EXPECT_EQ(FloatToFixed(c.in, c.n), c.fixed);
    EXPECT_EQ(FloatToNumber(c.in, c.n), c.number);
  }
  // 1e308 written with 2 decimals needs 309 integer digits, then "." and 2 digits: 312 characters.
  EXPECT_EQ(FloatToFixed(1e308, 2).size(), 309u + 3);
}

}  // namespace
