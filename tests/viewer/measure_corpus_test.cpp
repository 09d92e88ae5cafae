// Measurements on drawings Jw_cad made, whose geometry the drawings state
// themselves: dimension values, arcs and solids of known size.
#include <memory>

#include "foundation/paths.h"
#include "model/file_opener.h"
#include "tests/support/test_data.h"
#include "tests/viewer/measure_test_util.h"

namespace {

using namespace measuretest;

// The drawing is opened and drawn once as the view shows it after opening,
// at 10 pixels per paper millimetre for the A4 landscape paper of the zoo
// drawings.
class CorpusMeasure : public ::testing::Test {
 protected:
  testdata::TempFolder images;
  std::unique_ptr<TJwFileOpener> opener;
  RecordingView view;
  std::unique_ptr<TJwMeasure> m;

  void Open(const char* name) {
    opener = std::make_unique<TJwFileOpener>(FromFsPath(images.path()) + u"/");
    ASSERT_TRUE(opener->OpenFileJWW(FromFsPath(testdata::CorpusDir() / "jwcad711" / "zoo" / name)));
    testdata::NullCanvas canvas;
    TRenderOptions o;
    o.width = 3119;
    o.height = 2205;
    RenderScene(opener->JW, canvas, o);
    ASSERT_NEAR(DspScale, 10, 1e-9);
    m = std::make_unique<TJwMeasure>(opener->JW, view);
    view.m = m.get();
  }

  void Choose(int funcNo) {
    for (const TMeasureFunction& f : MeasureFunctions()) {
      if (f.FuncNo == funcNo) return m->Choose(f);
    }
  }

  std::string Mess() const { return ToUtf8(m->FuncMess); }
};

// zoo_blocks: one block placed four times; its dimension reads "5142mm"
// (and "10284mm" where the block is stretched twice along x), its quarter
// arc has a radius of 1234.07 mm, all at 1:100.
TEST_F(CorpusMeasure, BlockDimensionAndArc) {
  TOVIK_REQUIRE_CORPUS();
  Open("zoo_blocks.jww");

  // There and back along the dimension line of the first placement.
  const std::string leg = Lines({"距離計測（２点）　現在レイヤグループ[0] 尺度:0.01",
                                 "　距離:51.41966759　Ｘ距離:51.41966759　Ｙ距離:0.00000000 [図寸mm]",
                                 "　距離:5141.96675900　Ｘ距離:5141.96675900　Ｙ距離:0.00000000 [mm]"});
  Choose(1100);
  m->MyFunc(-123.4, 32.9);
  m->MyFunc(-72.0, 32.9);
  m->MyFunc(-123.4, 32.9);
  EXPECT_EQ(Mess(), Lines({leg, "　角度:0.00000000 [°]　　合計距離:5141.966759 [mm]", leg,
                           "　角度:180.00000000 [°]　　合計距離:10283.933518 [mm]"}));

  // The dimension line of the placement stretched twice along x.
  Choose(1100);
  m->MyFunc(-17.2, 46.0);
  m->MyFunc(85.6, 46.0);
  EXPECT_EQ(Mess(), Lines({"距離計測（２点）　現在レイヤグループ[0] 尺度:0.01",
                           "　距離:102.83933518　Ｘ距離:102.83933518　Ｙ距離:0.00000000 [図寸mm]",
                           "　距離:10283.93351801　Ｘ距離:10283.93351801　Ｙ距離:0.00000000 [mm]",
                           "　角度:0.00000000 [°]　　合計距離:10283.93351801 [mm]"}));

  // The quarter arc of the first placement, from its start to its end.
  Choose(1110);
  m->MyFunc(-82.27146814 + 12.34072022 * 0.7071, 67.87396122 + 12.34072022 * 0.7071);
  m->MyFunc(-69.93, 67.87);
  m->MyFunc(-82.27, 80.21);
  EXPECT_EQ(Mess(),
            Lines({"距離計測（２点円弧長）　現在レイヤグループ[0] 尺度:0.01", "　距離（円弧長）:19.38475799 [図寸mm]",
                   "　距離（円弧長）:1938.47579941 [mm]", "　円弧角度:90.00000000 [°]"}));
}

}  // namespace
