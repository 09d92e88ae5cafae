// DXF names, colours and line weights from Jw_cad's attributes, and the
// shortest numbers the writer puts into files.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "export/dxf_attributes.h"
#include "export/dxf_writer.h"
#include "foundation/strings.h"

namespace {

// Each forbidden character becomes an underscore, blanks are trimmed only at the ends (the
// ideographic space U+3000 counts as one, while the inner space of "柱 芯" stays), and tab, CR, LF
// and DEL are dropped; input that is all blanks and controls gives an empty name.
TEST(DxfSymbolName, ForbiddenCharactersBlanksAndControls) {
  struct Case {
    const char* name;
    std::u16string in;
    std::u16string out;
  };
  const Case cases[] = {
      {"plain Japanese", u"壁", u"壁"},
      {"every forbidden character", u"a<b>c/d\\e\"f:g;h?i*j|k=l`m", u"a_b_c_d_e_f_g_h_i_j_k_l_m"},
      {"blanks at the ends, ideographic too", u" \u3000柱 芯\u3000 ", u"柱 芯"},
      {"control characters go", u"A\tB\r\nC\x7f", u"ABC"},
      {"nothing left", u" \u3000\t", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DxfSymbolName(c.in), c.out);
  }
}

// The group and layer numbers are written as hex digits (15, 10 gives "F-A"), then the group name
// and the layer name, each trimmed and cleaned as a symbol name and added only when it is not
// empty.
TEST(DxfLayerName, NumbersThenTheNamesThereAre) {
  struct Case {
    int g, l;
    std::u16string group, layer, out;
  };
  const Case cases[] = {
      {0, 2, u"", u"壁", u"0-2 壁"},
      {1, 0, u"1階", u"壁", u"1-0 1階 壁"},
      {15, 10, u"", u"", u"F-A"},
      {3, 4, u" 外構 ", u"a/b", u"3-4 外構 a_b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.out));
    EXPECT_EQ(DxfLayerName(c.g, c.l, c.group, c.layer), c.out);
  }
}

// Black and white both map to index 7, the foreground colour, with no true colour; any other
// colour gets the nearest basic index plus its exact RGB as true colour.
TEST(DxfColorOf, NearestBasicIndexAndTrueColour) {
  struct Case {
    const char* name;
    std::uint32_t argb;
    int aci;
    bool hasTrue;
    std::uint32_t rgb;
  };
  const Case cases[] = {
      {"black is the foreground colour", 0xFF000000u, 7, false, 0},
      {"white too", 0xFFFFFFFFu, 7, false, 0},
      {"red", 0xFFFF0000u, 1, true, 0xFF0000},
      {"Jw_cad's pen 1, dark cyan", 0xFF00C0C0u, 4, true, 0x00C0C0},
      {"Jw_cad's pen 6, blue", 0xFF0000FFu, 5, true, 0x0000FF},
      {"grey", 0xFF808080u, 8, true, 0x808080},
      {"light grey", 0xFFC0C0C0u, 9, true, 0xC0C0C0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDxfColor got = DxfColorOf(c.argb);
    EXPECT_EQ(got.aci, c.aci);
    EXPECT_EQ(got.hasTrue, c.hasTrue);
    if (c.hasTrue) {
      EXPECT_EQ(got.rgb, c.rgb);
    }
  }
}

// Weights are hundredths of a millimetre rounded to the nearest standard step: 0.1 gives 9 and
// 0.52 gives 53. 5.0 gives 211, the largest case here. Negative input and NaN give 0.
TEST(DxfLineWeight, NearestStandardWeight) {
  struct Case {
    double mm;
    int weight;
  };
  const Case cases[] = {{0, 0},     {0.01, 0},   {0.1, 9},   {0.13, 13}, {0.18, 18},
                        {0.25, 25}, {0.5, 50},   {0.52, 53}, {1.0, 100}, {5.0, 211},
                        {-1, 0},    {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mm);
    EXPECT_EQ(DxfLineWeight(c.mm), c.weight);
  }
}

// The text always has a point or an exponent, so 2 prints as "2.0". Negative zero and infinity
// both print as "0.0".
TEST(DxfReal, ShortestExactTextWithAPoint) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0, "0.0"},       {-0.0, "0.0"},     {2, "2.0"},       {-1250, "-1250.0"},
                        {0.1, "0.1"},     {1e-20, "1e-20"},  {1e20, "1e+20"},  {123.456, "123.456"},
                        {std::numeric_limits<double>::infinity(), "0.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DxfReal(c.value), c.text);
  }
}

// Group codes are right-aligned in three columns, hex values are upper case with no prefix, and CR
// and LF are removed from strings so each value stays on one line.
TEST(DxfWriter, GroupCodesRightAlignedValuesOnTheirOwnLines) {
  TDxfWriter w;
  w.Str(0, "LINE");
  w.Hex(5, 0x1AF);
  w.Str(1, u"和室\r\n2");
  w.Real(40, 2.5);
  EXPECT_EQ(w.Text(), "  0\nLINE\n  5\n1AF\n  1\n和室2\n 40\n2.5\n");
}

}  // namespace
