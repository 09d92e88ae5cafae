// The paper on a sheet at its scale, and the look of a print.
#include <gtest/gtest.h>

#include "render/paper_page.h"

namespace {

TEST(PaperView, OneToOneOrFittedCentredOnTheSheet) {
  const TPaper a3{420, 297, 10, -5};
  struct Case {
    const char* name;
    int width, height;  // device units at 10 a millimetre
    bool fit;
    double scale;  // device units a millimetre
  };
  const Case cases[] = {
      {"A3 on A3", 4200, 2970, false, 10},
      {"A3 on A3, fit changes nothing", 4200, 2970, true, 10},
      {"A3 on A4 keeps its scale", 2970, 2100, false, 10},
      {"A3 fitted to A4: its height governs", 2970, 2100, true, 2100.0 / 297},
      {"A3 fitted to A4 upright", 2100, 2970, true, 2100.0 / 420},
      {"A3 on A2 is never enlarged", 5940, 4200, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDspView v = PaperView(a3, 10, c.width, c.height, c.fit);
    EXPECT_DOUBLE_EQ(v.DspScale, c.scale);
    EXPECT_EQ(v.DspWidth, c.width);
    EXPECT_EQ(v.DspHeight, c.height);
    // The paper's centre at the sheet's centre.
    EXPECT_DOUBLE_EQ((v.DspMinX + v.DspMaxX) / 2, 10);
    EXPECT_DOUBLE_EQ((v.DspMinY + v.DspMaxY) / 2, -5);
    EXPECT_NEAR((v.DspMaxX - v.DspMinX) * v.DspScale, c.width, 1e-9);
  }
}

TEST(PrintLookAttributes, BlackPrintAndDisplayOnlyLayers) {
  TgraAttribute shown;
  shown.SetAttrCol(3, 0xFF00C000u);  // green pen
  shown.SetAttrCol(2, 0xFFFFFFFFu);  // a white pen
  shown.SetAttrGLayer(1, 1);         // group 1 display-only
  shown.SetAttrLayer(2, 1);          // layer 2 of group 0 display-only
  shown.SetAttrLayer(3, 0);          // layer 3 hidden
  struct Case {
    const char* name;
    TPrintLook look;
    std::uint32_t green;
    int group1, layer2, layer3;
  };
  const Case cases[] = {
      {"colour, display-only printed", {true, true}, 0xFF00C000u, 1, 1, 0},
      {"black", {false, true}, 0xFF000000u, 1, 1, 0},
      {"display-only left out", {true, false}, 0xFF00C000u, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TgraAttribute a = PrintLookAttributes(shown, c.look);
    EXPECT_EQ(a.GetAttrColcol(3), c.green);
    EXPECT_EQ(a.GetAttrGLayerState(1), c.group1);
    EXPECT_EQ(a.GetAttrLayerState(2), c.layer2);
    EXPECT_EQ(a.GetAttrLayerState(3), c.layer3);
    EXPECT_EQ(a.GetAttrLayerState(4), 2);
  }
  // A black print turns white pens black as well.
  EXPECT_EQ(PrintLookAttributes(shown, {false, true}).GetAttrColcol(2), 0xFF000000u);
}

}  // namespace
