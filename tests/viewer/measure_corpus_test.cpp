// Measurements on drawings Jw_cad made, whose geometry the drawings state
// themselves: dimension values, arcs and solids of known size.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/paths.h"
#include "model/file_opener.h"
#include "tests/support/test_data.h"
#include "tests/viewer/measure_test_util.h"

namespace {

using namespace measuretest;

// The drawing is opened and drawn once as the view shows it after opening,
// fitted to the A4 landscape paper of the zoo drawings: 2205 pixels are the
// paper's 210 mm with 5 % to spare at 10 pixels per millimetre.
class CorpusMeasure : public ::testing::Test {
 protected:
  // images is the temporary folder whose path is given to the opener. After Open, the measurer and
  // the recording view point at each other.
  testdata::TempFolder images;
  std::unique_ptr<TJwFileOpener> opener;
  RecordingView view;
  std::unique_ptr<TJwMeasure> m;

  // Opens a corpus drawing, renders it once, and builds the measurer on the opened model. A width
  // of 3119 is 297 × 10 × 1.05 rounded and 2205 is 210 × 10 × 1.05, so the render should leave
  // DspScale at 10 pixels per millimetre. That is asserted before any measuring.
  void Open(const char* name) {
    // A fresh opener replaces any earlier one, and the folder path is given with a trailing slash.
    opener = std::make_unique<TJwFileOpener>(FromFsPath(images.path()) + u"/");
    ASSERT_TRUE(opener->OpenFileJWW(FromFsPath(testdata::CorpusDir() / "jwcad711" / "zoo" / name)));
    TMuteCanvas canvas;
    TRenderOptions o;
    o.width = 3119;
    o.height = 2205;
    RenderScene(opener->JW, canvas, o);
    ASSERT_NEAR(DspScale, 10, 1e-9);
    // The measurer is built only after rendering, and view.m is then set so the recording view
    // reaches it.
    m = std::make_unique<TJwMeasure>(opener->JW, view);
    view.m = m.get();
  }
};

// A click sequence of one function and the text it leaves.
struct Sequence {
  const char* name;
  int funcNo;
  std::vector<TVec> clicks;
  std::string text;
};

// For each sequence, chooses every function whose FuncNo matches, replays the clicks in order, and
// compares the whole text as UTF-8. If no function matches, nothing is chosen and the previous
// choice stays. All sequences share one measurer.
void RunSequences(TJwMeasure& m, std::span<const Sequence> sequences) {
  for (const Sequence& s : sequences) {
    SCOPED_TRACE(s.name);
    for (const TMeasureFunction& f : MeasureFunctions()) {
      if (f.FuncNo == s.funcNo) m.Choose(f);
    }
    for (const TVec c : s.clicks) m.MyFunc(c.x, c.y);
    EXPECT_EQ(ToUtf8(m.FuncMess), s.text);
  }
}

// zoo_blocks: one block placed four times, at 1:100. Its dimension reads
// "5142mm" (and "10284mm" where the block is stretched twice along x), its
// circle has a radius of 1028.39 mm and its quarter arc one of 1234.07 mm.
TEST_F(CorpusMeasure, EveryFunctionOnABlockOfKnownSize) {
  TOVIK_REQUIRE_CORPUS();
  ASSERT_NO_FATAL_FAILURE(Open("zoo_blocks.jww"));
  // One leg of the two-point distance: 51.41966759 paper millimetres at 1:100 is 5141.97 real,
  // which is the dimension's 5142mm. The way back repeats the leg and doubles the total to
  // 10283.93.
  const std::string leg = Lines({"距離計測（２点）　現在レイヤグループ[0] 尺度:0.01",
                                 "　距離:51.41966759　Ｘ距離:51.41966759　Ｙ距離:0.00000000 [図寸mm]",
                                 "　距離:5141.96675900　Ｘ距離:5141.96675900　Ｙ距離:0.00000000 [mm]"});
  // The full circle's arc length is 2π·1028.39 = 6461.59, and the three-point arc over its top is
  // half of that, 3230.79. The quarter of 1234.07 gives π/2·1234.07 = 1938.48. The triangle is
  // half of 5141.97 by 617.04, and the circle's area is π·1028.39².
  const Sequence sequences[] = {
      {"the dimension line",
       1000,
       {{-97.7, 32.9}},
       Lines({"要素番号：5 (BlockNo:0)　線分", "　レイヤグループ:0 レイヤ:0　線色:6 線種:1 線幅:0",
              "　始点:-123.40720222 , 32.90858726 [図寸mm]", "　終点:-71.98753463 , 32.90858726 [図寸mm]",
              "　始点:-12340.72022161 , 3290.85872576 [mm]", "　終点:-7198.75346260 , 3290.85872576 [mm]",
              "　長さ:5141.96675900 [mm]", "　角度:0.00000000 [°]"})},
      {"the circle",
       1020,
       {{-111.07, 57.6}},
       Lines({"要素番号：6 (BlockNo:0)　円弧", "　レイヤグループ:0 レイヤ:0　線色:2 線種:1 線幅:0",
              "　中心点:-111.06648199 , 67.87396122 [図寸mm]", "　半　径:10.28393352 [図寸mm]　扁平率:1.00000000",
              "　中心点:-11106.64819945 , 6787.39612188 [mm]", "　半　径:1028.39335180 [mm]",
              "　開始角:0.00000000　円弧角:360.00000000　傾き角:0.00000000 [°]", "　円弧長:64.61585998 [図寸mm]",
              "　円弧長:6461.58599803 [mm]"})},
      {"the dimension text",
       1040,
       {{-97, 34.5}},
       Lines({"要素番号：5 (BlockNo:0)　文字", "　レイヤグループ:0 レイヤ:0　線色:3 基点:2 線幅:675",
              "　始点:-107.32236842 , 33.40858726 [図寸mm]", "　終点:-88.07236842 , 33.40858726 [図寸mm]",
              "　始点:-10732.23684211 , 3340.85872576 [mm]", "　終点:-8807.23684211 , 3340.85872576 [mm]",
              "　長さ:1925.00000000 [mm]", "　角度:0.00000000 [°]",
              "　文字種:6 文字幅:6.0000 文字高:6.0000 間隔:0.5000 [図寸mm]", "　フォント:ＭＳ ゴシック",
              "　文字:5142mm"})},
      {"there and back along the dimension",
       1100,
       {{-123.4, 32.9}, {-72.0, 32.9}, {-123.4, 32.9}},
       Lines({leg, "　角度:0.00000000 [°]　　合計距離:5141.966759 [mm]", leg,
              "　角度:180.00000000 [°]　　合計距離:10283.933518 [mm]"})},
      {"the dimension of the stretched placement",
       1100,
       {{-17.2, 46.0}, {85.6, 46.0}},
       Lines({"距離計測（２点）　現在レイヤグループ[0] 尺度:0.01",
              "　距離:102.83933518　Ｘ距離:102.83933518　Ｙ距離:0.00000000 [図寸mm]",
              "　距離:10283.93351801　Ｘ距離:10283.93351801　Ｙ距離:0.00000000 [mm]",
              "　角度:0.00000000 [°]　　合計距離:10283.93351801 [mm]"})},
      {"along the quarter arc",
       1110,
       {{-73.55, 76.6}, {-69.93, 67.87}, {-82.27, 80.21}},
       Lines({"距離計測（２点円弧長）　現在レイヤグループ[0] 尺度:0.01", "　距離（円弧長）:19.38475799 [図寸mm]",
              "　距離（円弧長）:1938.47579941 [mm]", "　円弧角度:90.00000000 [°]"})},
      {"over the top of the circle",
       1120,
       {{-100.78, 67.87}, {-121.35, 67.87}, {-111.07, 78.16}},
       Lines({"距離計測（３点円弧長）　現在レイヤグループ[0] 尺度:0.01", "　距離（円弧長）:32.30792999 [図寸mm]",
              "　距離（円弧長）:3230.79299902 [mm]", "　円弧角度:180.00000000 [°]"})},
      {"the dimension and an extension line",
       1200,
       {{-123.4, 32.9}, {-72.0, 32.9}, {-72.0, 39.1}},
       Lines({"面積計測（三角形）　現在レイヤグループ[0] 尺度:0.01",
              "　距離　１～２:51.41966759　２～３:6.17036011　３～１:51.78856591 [図寸mm]",
              "　距離　１～２:5141.96675900　２～３:617.03601108　３～１:5178.85659095 [mm]",
              "　面積:1586389.32904137 [mm2]　　合計面積:1586389.32904137 [mm2]"})},
      {"the circle's area",
       1210,
       {{-111.07, 57.6}},
       Lines({"面積計測（全円）　現在レイヤグループ[0] 尺度:0.01", "　面積:3322526.04123307 [mm2]"})},
      {"the solid's area",
       1210,
       {{-55, 70}},
       Lines({"面積計測（四角形）　現在レイヤグループ[0] 尺度:0.01", "　面積:2369008.06470177 [mm2]"})},
  };
  // The stretched-placement sequence chooses function 1100 again right after the out-and-back
  // sequence. Its expected total equals its single leg, so choosing the function again must
  // restart the running total.
  RunSequences(*m, sequences);
}

// zoo_solids: a solid of every shape, at 1:100; a click inside each.
TEST_F(CorpusMeasure, TheAreaOfEverySolidShape) {
  TOVIK_REQUIRE_CORPUS();
  ASSERT_NO_FATAL_FAILURE(Open("zoo_solids.jww"));
  // Builds the two-line area text. Every header names group 0 at 0.01, which is the drawing's
  // 1:100.
  const auto area = [](const char* shape, const char* value) {
    return Lines({std::string("面積計測（") + shape + "）　現在レイヤグループ[0] 尺度:0.01",
                  std::string("　面積:") + value + " [mm2]"});
  };
  // The whole circle gives π·1851.11² ≈ 10764984 and the ring gives π·(2056.79² − 1000²) ≈
  // 10148512. The sector takes 119.89/360 of π·2056.79².
  const Sequence sequences[] = {
      {"quadrilateral", 1210, {{-100, 70}}, area("四角形", "13854466.80696127")},
      {"whole circle of radius 1851.11", 1210, {{-113.12, 2.06}}, area("全円", "10764984.37359512")},
      {"sector of 119.89 degrees, radius 2056.79", 1210, {{-46.42, 10.72}}, area("扇形", "4425845.64169498")},
      {"segment of the same arc", 1210, {{19.28, 17.65}}, area("弓形", "2591950.08320445")},
      {"ring from 1000 to 2056.79", 1210, {{71.99, 17.06}}, area("円環", "10148511.51134247")},
      {"outside a quarter of radius 2468.14", 1210, {{-60, -37}}, area("円外", "1307297.52414323")},
  };
  RunSequences(*m, sequences);
}

// zoo_lines_text: a vertical text and temporary points.
TEST_F(CorpusMeasure, VerticalTextAndTemporaryPoint) {
  TOVIK_REQUIRE_CORPUS();
  ASSERT_NO_FATAL_FAILURE(Open("zoo_lines_text.jww"));
  // Function 1040 reports the vertical text with a [縦文字] line, and function 1030 reports the
  // temporary point with a [仮点] line. Neither line appears for ordinary texts and points.
  const Sequence sequences[] = {
      {"vertical text",
       1040,
       {{73, 23.6}},
       Lines({"要素番号：32 (BlockNo:-1)　文字", "　レイヤグループ:0 レイヤ:0　線色:3 基点:1 線幅:0",
              "　始点:71.98753463 , 22.62465374 [図寸mm]", "　終点:107.48753463 , 22.62465374 [図寸mm]",
              "　始点:7198.75346260 , 2262.46537396 [mm]", "　終点:10748.75346260 , 2262.46537396 [mm]",
              "　長さ:3550.00000000 [mm]", "　角度:0.00000000 [°]",
              "　文字種:5 文字幅:5.0000 文字高:5.0000 間隔:0.5000 [図寸mm]", "　[縦文字]", "　フォント:ＭＳ ゴシック",
              "　文字:VERTICAL tate"})},
      {"temporary point",
       1030,
       {{92.55, -8.23}},
       Lines({"要素番号：35 (BlockNo:-1)　点", "　レイヤグループ:0 レイヤ:0　線色:5 線種:1 線幅:0",
              "　配置点:92.55540166 , -8.22714681 [図寸mm]", "　配置点:9255.54016620 , -822.71468144 [mm]",
              "　[仮点]"})},
  };
  RunSequences(*m, sequences);
}

}  // namespace
