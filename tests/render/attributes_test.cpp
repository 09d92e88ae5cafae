/*
 * Checks TgraAttribute's colour, line-type and layer tables. Each test builds its own object, so
 * no state passes between tests. The cases cover how numbers map to table indexes, the default
 * tables and how the background switches them, and the fallbacks for numbers without an entry.
 * They also cover the print-mode colour thresholds, line-type patterns and their scaling, layer
 * groups and layers with their names, counts and saved copies, and the display mode flags.
 */
#include "render/attributes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Alpha is always 0xFF in the top byte, followed by red, green and blue: Rgb(128, 128, 128) is
// 0xFF808080.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

TEST(TgraAttribute, NumberMappingToTableIndexes) {
  struct Case {
    int jn;
    int colour;
    int ltype;
  };
  // Colours 1 to 9 map to 0 to 8, and 101 to 356 map to 9 to 264 (116 gives 24). Line types 1 to 9
  // map to 0 to 8, 11 to 19 to 9 to 17, and 31 to 62 to 18 to 49. Numbers between the ranges, 0
  // and negatives give -1.
  const Case cases[] = {
      {-1, -1, -1}, {0, -1, -1},  {1, 0, 0},      {9, 8, 8},      {10, -1, -1},   {11, -1, 9},
      {19, -1, 17}, {20, -1, -1}, {30, -1, -1},   {31, -1, 18},   {62, -1, 49},   {63, -1, -1},
      {100, -1, -1}, {101, 9, -1}, {116, 24, -1}, {356, 264, -1}, {357, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jn);
    EXPECT_EQ(TgraAttribute::ColNoToIndex(c.jn), c.colour);
    EXPECT_EQ(TgraAttribute::TypNoToIndex(c.jn), c.ltype);
  }
}

TEST(TgraAttribute, CreatedWithFixedTablesAndInitialModes) {
  TgraAttribute a;
  // 265 is 9 pens plus 256 extended colours; the 50 line types are 9 + 9 + 32 from the three
  // ranges.
  EXPECT_EQ(a.jwvColN(), 265);
  EXPECT_EQ(a.jwvTypN(), 50);
  EXPECT_EQ(a.jwvGLayN(), 16);
  EXPECT_EQ(a.jwvLayN(), 256);
  EXPECT_EQ(a.jwvGLayD.size(), 16u);
  EXPECT_EQ(a.jwvLayD.size(), 256u);
  EXPECT_FALSE(a.GetDisplayMode());
  EXPECT_EQ(a.GetBackColorNo(), 0);
  EXPECT_EQ(a.GetBackColor(), kWhite);
  EXPECT_EQ(a.GetForeColor(), kBlack);
  EXPECT_EQ(a.GetGrayColor(), Rgb(128, 128, 128));
  EXPECT_EQ(a.GetDispHojo(), 0);
  EXPECT_FALSE(a.GetAll1ColorState());
  EXPECT_EQ(a.GetAll1Color(), kWhite);
  int s0, s1, s2;
  EXPECT_FALSE(a.GetPrintMode(s0, s1, s2));
  EXPECT_EQ(s0, -1);
  EXPECT_EQ(s1, -1);
  EXPECT_EQ(s2, -1);
}

TEST(TgraAttribute, DefaultColoursFollowTheBackground) {
  struct Case {
    int jn;
    std::uint32_t white;
    std::uint32_t black;
  };
  // Extended colours past 116 are black on a white background and white on a black one.
  const Case cases[] = {
      {1, Rgb(0, 192, 192), Rgb(0, 255, 255)},   {2, Rgb(0, 0, 0), Rgb(255, 255, 255)},
      {6, Rgb(0, 0, 255), Rgb(32, 32, 255)},     {8, Rgb(255, 0, 128), Rgb(160, 0, 0)},
      {9, Rgb(255, 128, 255), Rgb(192, 128, 128)}, {101, Rgb(0, 0, 0), Rgb(255, 255, 255)},
      {102, Rgb(255, 0, 0), Rgb(255, 0, 0)},     {116, Rgb(128, 128, 128), Rgb(128, 128, 128)},
      {117, kBlack, kWhite},                     {356, kBlack, kWhite},
  };
  TgraAttribute a;
  TgraAttribute dark;
  dark.SetBackColor(1);
  // The background alone does not rebuild the table.
  EXPECT_EQ(dark.GetAttrColcol(2), Rgb(0, 0, 0));
  dark.SetDefaultColor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jn);
    EXPECT_EQ(a.GetAttrColcol(c.jn), c.white);
    EXPECT_EQ(dark.GetAttrColcol(c.jn), c.black);
  }
  EXPECT_EQ(dark.GetBackColor(), kBlack);
  EXPECT_EQ(dark.GetForeColor(), kWhite);
  // Any other background number changes nothing.
  dark.SetBackColor(2);
  // Only the numbers 0 and 1 are taken as backgrounds.
  EXPECT_EQ(dark.GetBackColorNo(), 1);
}

TEST(TgraAttribute, InvalidColourNumbersGiveFallbacks) {
  TgraAttribute a;
  for (int jn : {0, 10, 100, 357, -5}) {
    SCOPED_TRACE(jn);
    // Invalid numbers give the background colour, width 0 and radius 0.1.
    EXPECT_EQ(a.GetAttrColcol(jn), a.GetBackColor());
    EXPECT_EQ(a.GetAttrColwid(jn), 0);
    EXPECT_EQ(a.GetAttrColten(jn), 0.1);
  }
  a.SetAttrCol(10, Rgb(1, 2, 3), 0.5, 0.7);  // ignored
  a.SetAttrCol_(265, Rgb(1, 2, 3));          // ignored
  // Index 264, the last valid one, keeps its default black despite the ignored write to 265.
  EXPECT_EQ(a.GetAttrColcol_(264), kBlack);
}

TEST(TgraAttribute, DefaultWidthsAndRadii) {
  TgraAttribute a;
  const double widths[9] = {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.01};
  const double radii[9] = {0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.2};
  for (int jn = 1; jn <= 9; ++jn) {
    SCOPED_TRACE(jn);
    EXPECT_EQ(a.GetAttrColwid(jn), widths[jn - 1]);
    EXPECT_EQ(a.GetAttrColten(jn), radii[jn - 1]);
  }
  // Extended colours default to width 0.18 and radius 0.2.
  EXPECT_EQ(a.GetAttrColwid(101), 0.18);
  EXPECT_EQ(a.GetAttrColten(356), 0.2);
}

TEST(TgraAttribute, ColourSettersByNumberAndIndex) {
  TgraAttribute a;
  a.SetAttrCol(3, Rgb(1, 2, 3), 0.7, 0.9);
  EXPECT_EQ(a.GetAttrColcol(3), Rgb(1, 2, 3));
  EXPECT_EQ(a.GetAttrColwid(3), 0.7);
  EXPECT_EQ(a.GetAttrColten(3), 0.9);
  // The overload taking one double sets only the width.
  a.SetAttrCol(3, 0.25);
  EXPECT_EQ(a.GetAttrColwid(3), 0.25);
  EXPECT_EQ(a.GetAttrColten(3), 0.9);
  // Setting a colour alone keeps the width.
  a.SetAttrCol(3, Rgb(4, 5, 6));
  EXPECT_EQ(a.GetAttrColcol(3), Rgb(4, 5, 6));
  EXPECT_EQ(a.GetAttrColwid(3), 0.25);
  // The underscore setters take a table index, and index 9 is colour 101.
  a.SetAttrCol_(9, Rgb(7, 8, 9), 0.3);
  EXPECT_EQ(a.GetAttrColcol(101), Rgb(7, 8, 9));
  EXPECT_EQ(a.GetAttrColwid(101), 0.3);
  a.SetAttrCol_(9, 0.4, 0.6);
  EXPECT_EQ(a.GetAttrColwid(101), 0.4);
  EXPECT_EQ(a.GetAttrColten(101), 0.6);
}

TEST(TgraAttribute, PrintModeThresholds) {
  struct Case {
    const char* name;
    int sk0, sk1, sk2;
    int jn;
    std::uint32_t colour;  // set before the look-up
    std::uint32_t expected;
  };
  // Mono mode turns a colour white only when every byte plus sk0 exceeds 255 (156 + 100 = 256),
  // and black otherwise (155 + 100 = 255). sk1 turns pen numbers black once their bytes plus sk1
  // reach 255 (195 + 60), and sk2 does the same for extended numbers. Mono is applied first, so
  // its white (255 + 0) still reaches the pen threshold.
  const Case cases[] = {
      {"all off", -1, -1, -1, 1, Rgb(10, 20, 30), Rgb(10, 20, 30)},
      {"mono: light becomes white", 100, -1, -1, 1, Rgb(200, 160, 156), kWhite},
      {"mono: one dark byte makes black", 100, -1, -1, 1, Rgb(200, 160, 155), kBlack},
      {"mono: exactly 255 is not above", 55, -1, -1, 102, Rgb(200, 201, 255), kBlack},
      {"pen threshold reached", -1, 60, -1, 2, Rgb(195, 200, 255), kBlack},
      {"pen threshold missed", -1, 60, -1, 2, Rgb(194, 200, 255), Rgb(194, 200, 255)},
      {"pen threshold skips extended colours", -1, 60, -1, 102, Rgb(250, 250, 250), Rgb(250, 250, 250)},
      {"extended threshold", -1, -1, 10, 102, Rgb(250, 250, 250), kBlack},
      {"extended threshold skips pens", -1, -1, 10, 2, Rgb(250, 250, 250), Rgb(250, 250, 250)},
      {"mono white then pen threshold black", 100, 0, -1, 3, Rgb(200, 200, 200), kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgraAttribute a;
    a.SetAttrCol(c.jn, c.colour);
    a.SetPrintMode(true, c.sk0, c.sk1, c.sk2);
    EXPECT_EQ(a.GetAttrColcol(c.jn), c.expected);
    // With print mode off the thresholds have no effect.
    a.SetPrintMode(false, c.sk0, c.sk1, c.sk2);
    // The thresholds act only on the returned colour; the stored colour comes back once print mode
    // is off.
    EXPECT_EQ(a.GetAttrColcol(c.jn), c.colour);
  }
}

TEST(TgraAttribute, DefaultLineTypes) {
  TgraAttribute a;
  std::array<double, 32> pat{};
  // Classic types are exact multiples of 0.36.
  ASSERT_EQ(a.GetAttrTyppat(5, pat), 5);
  // Type 5 alternates 5 on and 2 off in steps of 0.36.
  EXPECT_EQ(pat[0], 0.36 * 5);
  EXPECT_EQ(pat[1], 0.36 * -2);
  EXPECT_EQ(pat[4], 0.36 * 5);
  EXPECT_EQ(a.GetAttrTyppa1(9, 0), 0.36 * 0.5);
  EXPECT_EQ(a.GetAttrTyppa1(9, 1), 0.36 * -3);

  struct Case {
    int jn;
    int seg;
    double pit;
    double amp;
  };
  // Types 11, 13 and 15 use all 32 segments and carry an amplitude. Numbers without an entry, such
  // as 10 and 25, give 0 throughout.
  const Case cases[] = {
      {1, 0, 0, 0},      {2, 3, 1.44, 0},      {6, 5, 11.52, 0},   {8, 7, 11.52, 0},  {9, 3, 1.44, 0},
      {11, 32, 19.2, 0.3}, {13, 32, 57.6, 0.6}, {15, 32, 96, 0.6}, {16, 5, 20.8, 0},  {19, 3, 47, 0},
      {31, 0, 0, 0},     {32, 2, 7.5, 0},      {36, 8, 18.75, 0},  {45, 10, 20.25, 0}, {46, 0, 0, 0},
      {62, 0, 0, 0},     {10, 0, 0, 0},        {25, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jn);
    EXPECT_EQ(a.GetAttrTypseg(c.jn), c.seg);
    EXPECT_NEAR(a.GetAttrTyppit(c.jn), c.pit, 1e-9);
    EXPECT_EQ(a.GetAttrTypamp(c.jn), c.amp);
  }

  // Random line 12: "22002200..." with a step of 1.2.
  ASSERT_EQ(a.GetAttrTyppat(12, pat), 32);
  const double expected[8] = {1.2, 1.2, -1.2, -1.2, 1.2, 1.2, -1.2, -1.2};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pat[i], expected[i]) << i;
  EXPECT_EQ(pat[31], -1.2);
}

TEST(TgraAttribute, LineTypeSettersAndScale) {
  TgraAttribute a;
  a.SetAttrTypseg(2, 2);
  const std::vector<double> values = {3, -1, 99};
  // With seg 2, only the first two values, 3 and -1, are stored; 99 is dropped.
  a.SetAttrTyppat(2, values);
  // The pitch becomes the sum of absolute lengths: 3 + 1 = 4.
  a.SetAttrTypPit(2);
  EXPECT_EQ(a.GetAttrTyppit(2), 4);
  EXPECT_EQ(a.GetAttrTyppa1(2, 1), -1);
  EXPECT_EQ(a.GetAttrTyppa1(2, 2), 0);  // beyond seg
  a.SetAttrTyppa1(2, 2, 5);              // beyond seg: ignored
  // Index 1 is type 2; position 2 lies beyond seg, so it still reads 0.
  EXPECT_EQ(a.GetAttrTyppa1_(1, 2), 0);
  a.SetAttrTypamp(2, 0.5);
  // Scale 2 doubles the pitch to 8 and each length, so 3 becomes 6.
  a.SetAttrTypScale(2);
  EXPECT_EQ(a.GetAttrTyppit(2), 8);
  EXPECT_EQ(a.GetAttrTyppa1(2, 0), 6);
  EXPECT_EQ(a.GetAttrTypamp(2), 0.5);  // amplitude is not scaled
  // More values than a type can hold are cut to its 32.
  a.SetAttrTypseg_(0, 40);
  // Index 0 is type 1, so its count is read back by number 1.
  EXPECT_EQ(a.GetAttrTypseg(1), 32);
  // Numbers without an entry.
  a.SetAttrTypseg(10, 3);
  // Setters ignore numbers without an entry, and getters return 0 for them.
  EXPECT_EQ(a.GetAttrTypseg(10), 0);
  EXPECT_EQ(a.GetAttrTyppit(20), 0);
}

TEST(TgraAttribute, DefaultLayerNames) {
  TgraAttribute a;
  // Group names carry the group number in hex inside brackets. Layer names carry the layer within
  // its group inside parentheses: layer 27 is group 1, layer 11, hence "(B)". Defaults are state 2
  // and scale 1.
  EXPECT_EQ(a.GetAttrGLayerName(0), u"[0] ");
  EXPECT_EQ(a.GetAttrGLayerName(10), u"[A] ");
  EXPECT_EQ(a.GetAttrGLayerName(15), u"[F] ");
  EXPECT_EQ(a.GetAttrLayerName(27), u"(B) ");
  EXPECT_EQ(a.GetAttrLayerName(255), u"(F) ");
  EXPECT_EQ(a.GetAttrGLayerState(3), 2);
  EXPECT_EQ(a.GetAttrLayerState(200), 2);
  EXPECT_EQ(a.GetAttrGLayerScale(3), 1.0);
}

TEST(TgraAttribute, LayerSettersClampAndPrefixNames) {
  TgraAttribute a;
  // A state above 2 is stored as 2.
  a.SetAttrGLayer(5, 7);
  EXPECT_EQ(a.GetAttrGLayerState(5), 2);
  a.SetAttrGLayer(5, 1);
  EXPECT_EQ(a.GetAttrGLayerState(5), 1);
  // An int argument sets the state and a double sets the scale; a negative scale is ignored and
  // 1.0 kept.
  a.SetAttrGLayer(5, -0.5);
  EXPECT_EQ(a.GetAttrGLayerScale(5), 1.0);
  a.SetAttrGLayer(5, 0.01);
  EXPECT_EQ(a.GetAttrGLayerScale(5), 0.01);
  // 16 is not kept as a group's layer, and 0 is read back.
  a.SetAttrGLayerLayer(5, 16);
  EXPECT_EQ(a.GetAttrGLayerLayer(5), 0);
  // Names are stored with the group prefix in front.
  a.SetAttrGLayer(5, std::u16string_view(u"平面図"));
  EXPECT_EQ(a.GetAttrGLayerName(5), u"[5] 平面図");
  a.SetAttrGLayer(12, 0, 9, 0.5, u"x");
  int st, ln;
  double sc;
  std::u16string na;
  ASSERT_TRUE(a.GetAttrGLayer(12, st, ln, sc, na));
  EXPECT_EQ(st, 0);
  EXPECT_EQ(ln, 9);
  EXPECT_EQ(sc, 0.5);
  EXPECT_EQ(na, u"[C] x");
  a.SetAttrLayer(43, 1, u"壁");
  ASSERT_TRUE(a.GetAttrLayer(43, st, na));
  EXPECT_EQ(st, 1);
  EXPECT_EQ(na, u"(B) 壁");
  // A negative layer state is stored as 2.
  a.SetAttrLayer(43, -1);
  EXPECT_EQ(a.GetAttrLayerState(43), 2);

  // Out-of-range groups and layers: setters ignore, getters fall back.
  a.SetAttrGLayer(16, 0);
  a.SetAttrLayer(256, 0);
  EXPECT_FALSE(a.GetAttrGLayer(16, st, ln, sc, na));
  EXPECT_FALSE(a.GetAttrLayer(-1, st, na));
  // Out-of-range getters fall back to state 1, layer 1, scale 1, an empty name and count 0.
  EXPECT_EQ(a.GetAttrGLayerState(16), 1);
  EXPECT_EQ(a.GetAttrGLayerLayer(-1), 1);
  EXPECT_EQ(a.GetAttrGLayerScale(99), 1.0);
  EXPECT_EQ(a.GetAttrGLayerName(16), u"");
  EXPECT_EQ(a.GetAttrLayerState(256), 1);
  EXPECT_EQ(a.GetAttrLayerName(256), u"");
  EXPECT_EQ(a.GetAttrLayerCount(256), 0);
  EXPECT_EQ(a.GetAttrGLayerCount(16), 0);
}

TEST(TgraAttribute, GroupCountSumsItsSixteenLayers) {
  TgraAttribute a;
  // Each call adds one to a layer's count, and 300 and -1 are ignored. Group 3 holds layers 48 to
  // 63, counted six times here; 47 falls in group 2 and 64 in group 4.
  for (int n : {47, 48, 48, 55, 63, 63, 63, 64, 300, -1}) a.SetAttrLayerCount(n);
  EXPECT_EQ(a.GetAttrGLayerCount(3), 6);
  EXPECT_EQ(a.GetAttrGLayerCount(2), 1);
  EXPECT_EQ(a.GetAttrGLayerCount(4), 1);
  EXPECT_EQ(a.GetAttrLayerCount(63), 3);
}

TEST(TgraAttribute, BackupAndRestoreLayerStates) {
  TgraAttribute a;
  a.SetAttrGLayer(1, 1);
  a.SetAttrLayer(20, 0);
  a.jwvCLay = 21;
  // The backup holds group states, layer states and jwvCLay.
  a.BackupLayer();
  a.SetAttrGLayer(1, 0);
  a.SetAttrLayer(20, 2);
  a.jwvCLay = 3;
  a.RestoreLayer();
  EXPECT_EQ(a.GetAttrGLayerState(1), 1);
  EXPECT_EQ(a.GetAttrLayerState(20), 0);
  EXPECT_EQ(a.jwvCLay, 21);
  // Rebuilding the defaults leaves the saved copies alone.
  a.SetDefaultLayer();
  EXPECT_EQ(a.GetAttrLayerState(20), 2);
  a.RestoreLayer();
  EXPECT_EQ(a.GetAttrLayerState(20), 0);
}

TEST(TgraAttribute, ModeFlags) {
  TgraAttribute a;
  // Any non-zero value reads back as 1, as does -1 for SetDispKijun.
  a.SetDispHojo(5);
  EXPECT_EQ(a.GetDispHojo(), 1);
  a.SetDispKijun(-1);
  EXPECT_EQ(a.GetDispKijun(), 1);
  a.SetDispKijun(0);
  EXPECT_EQ(a.GetDispKijun(), 0);
  a.SetAll1Color(true, Rgb(1, 1, 1));
  // Turning single-colour mode off keeps the last colour.
  a.SetAll1Color(false);
  EXPECT_FALSE(a.GetAll1ColorState());
  EXPECT_EQ(a.GetAll1Color(), Rgb(1, 1, 1));
}

}  // namespace
