// Element information: the text of every kind, real values at the scale of
// the element's own layer group, which kinds each function picks, and
// entries that address no element.
#include "tests/model/model_test_util.h"
#include "tests/viewer/measure_test_util.h"

namespace {

using namespace measuretest;

// One element of each kind and shape; group 0 at 1:100, the line on group 3
// at 1:50.
class ElementInfo : public MeasureTest {
 protected:
  // Entries are numbered in insertion order, as the trailing comments count. Group 0 at 1:100
  // makes real values a hundred times the paper ones. Group 3 at 1:50 applies only to the line,
  // the one element on that group.
  void SetUp() override {
    MeasureTest::SetUp();
    doc.EntLgrp[0].adScale = 100;
    doc.EntLgrp[3].adScale = 50;
    // The line lies on group 3, layer 10, with colour 5, type 2 and width 3. The text shows the
    // layer as A, so layers are printed in hexadecimal.
    doc.AddEntLine(0, 3, 10, 5, 2, 3, 0, 10, 20, 40, 60);                                               // 0
    modeltest::Arc(doc, -1, 50, 50, 10, 1, 0, 0, 0, true);                                              // 1
    modeltest::Arc(doc, -1, 50, 100, 10, 0.5, 30, 90, 45);                                              // 2
    modeltest::Ten(doc, -1, 10, 40);                                                                    // 3
    // The 0x8 flag makes this point temporary, which adds the [仮点] line to its text.
    doc.AddEntTen(0, 0, 0, 1, 0, 0, 0x8, 12, 40, 0, 1);                                                 // 4 temporary
    // A marker with code 3, rotation 30 and scale 2. It is reported with line type 100 and three
    // extra lines for those values.
    modeltest::Ten(doc, -1, 14, 40, 3, 30, 2);                                                          // 5 marker
    // The 0x4 flag, together with an end point below the start point, gives a vertical text at
    // 270°. It is reported with a [縦文字] line.
    doc.AddEntMoji(0, 0, 0, 2, 1, 0, 0x4, 0, 40, 40, 40, 30, 3, 4, 0.5, 270, u"ＭＳ 明朝", u"縦書き");  // 6
    modeltest::Text(doc, -1, 40, 60, 52, 60, 3, 4, 0.5, u"ABCD");                                       // 7
    doc.AddEntSolid(0, 0, 0, 1, 1, 0, 0, 0, 0, 80, 20, 80);                                             // 8 linear
    doc.AddEntSolid(0, 0, 0, 1, 1, 0, 0, 0, 0, 90, 20, 90, 20, 100);                                    // 9 triangle
    // Colour 10 with the colour value 0x148CFF, which the text prints as 148CFFH.
    doc.AddEntSolid(0, 0, 0, 10, 1, 0, 0, 0x148CFF, 30, 80, 40, 80, 40, 90, 30, 90);                    // 10
    doc.AddEntSolidA(0, 0, 0, 1, 1, 0, 0, 0, 150, 150, 10, 1, 0);                                       // 11
    doc.AddEntSolidC(0, 0, 0, 1, 1, 0, 0, 0, 150, 150, 10, 1, 0, 0, 90);                                // 12 sector
    doc.AddEntSolidC(0, 0, 0, 1, 2, 0, 0, 0, 150, 150, 10, 1, 0, 0, 90);                                // 13 segment
    doc.AddEntSolidC(0, 0, 0, 1, 3, 0, 0, 0, 150, 150, 10, 1, 0, 0, 90);                                // 14 outside
    doc.AddEntSolidC(0, 0, 0, 1, 0, 0, 0, 0, 150, 150, 10, 1, 0, 0, 90);                                // 15 whole
    doc.AddEntSolidD(0, 0, 0, 1, 1, 0, 0, 0, 150, 50, 10, 4, 1, 0, 0, 360);                             // 16
    doc.AddEntSolidD(0, 0, 0, 1, 2, 0, 0, 0, 150, 50, 10, 4, 1, 0, 0, 360);                             // 17
    doc.AddEntSolid(0, 0, 0, 1, 102, 0, 0, 0, 150, 100, 10, 1, 0, 0, 0, 0);                             // 18
    DrawDrawing();
  }
};

TEST_F(ElementInfo, EveryKindTellsPaperThenRealValues) {
  struct Case {
    const char* name;
    int entry;
    std::string text;
  };
  // Each text gives paper values first, then real ones at the element's own group scale. The line
  // at 1:50 maps (10,20)–(40,60) to (500,1000)–(2000,3000), with length 2500 and angle atan(40/30)
  // = 53.13°. On group 0, the circle's radius 10 becomes 1000 and its arc length goes from 62.83
  // to 6283.19. The elliptic arc of ratio 0.5 has no arc-length lines.
  const Case cases[] = {
      {"line at 1:50", 0,
       Lines({"要素番号：0 (BlockNo:-1)　線分", "　レイヤグループ:3 レイヤ:A　線色:5 線種:2 線幅:3",
              "　始点:10.00000000 , 20.00000000 [図寸mm]", "　終点:40.00000000 , 60.00000000 [図寸mm]",
              "　始点:500.00000000 , 1000.00000000 [mm]", "　終点:2000.00000000 , 3000.00000000 [mm]",
              "　長さ:2500.00000000 [mm]", "　角度:53.13010235 [°]"})},
      {"circle", 1,
       Lines({"要素番号：1 (BlockNo:-1)　円弧", "　レイヤグループ:0 レイヤ:0　線色:1 線種:1 線幅:0",
              "　中心点:50.00000000 , 50.00000000 [図寸mm]", "　半　径:10.00000000 [図寸mm]　扁平率:1.00000000",
              "　中心点:5000.00000000 , 5000.00000000 [mm]", "　半　径:1000.00000000 [mm]",
              "　開始角:0.00000000　円弧角:360.00000000　傾き角:0.00000000 [°]", "　円弧長:62.83185307 [図寸mm]",
              "　円弧長:6283.18530718 [mm]"})},
      {"elliptic arc: no arc length", 2,
       Lines({"要素番号：2 (BlockNo:-1)　円弧", "　レイヤグループ:0 レイヤ:0　線色:1 線種:1 線幅:0",
              "　中心点:50.00000000 , 100.00000000 [図寸mm]", "　半　径:10.00000000 [図寸mm]　扁平率:0.50000000",
              "　中心点:5000.00000000 , 10000.00000000 [mm]", "　半　径:1000.00000000 [mm]",
              "　開始角:30.00000000　円弧角:90.00000000　傾き角:45.00000000 [°]"})},
      {"point", 3,
       Lines({"要素番号：3 (BlockNo:-1)　点", "　レイヤグループ:0 レイヤ:0　線色:1 線種:1 線幅:0",
              "　配置点:10.00000000 , 40.00000000 [図寸mm]", "　配置点:1000.00000000 , 4000.00000000 [mm]"})},
      {"temporary point", 4,
       Lines({"要素番号：4 (BlockNo:-1)　点", "　レイヤグループ:0 レイヤ:0　線色:1 線種:1 線幅:0",
              "　配置点:12.00000000 , 40.00000000 [図寸mm]", "　配置点:1200.00000000 , 4000.00000000 [mm]",
              "　[仮点]"})},
      {"marker", 5,
       Lines({"要素番号：5 (BlockNo:-1)　点", "　レイヤグループ:0 レイヤ:0　線色:1 線種:100 線幅:0",
              "　配置点:14.00000000 , 40.00000000 [図寸mm]", "　配置点:1400.00000000 , 4000.00000000 [mm]",
              "　点コード:3", "　回転角:30.00000000 [°]", "　倍率:2.00000000"})},
      {"vertical text", 6,
       Lines({"要素番号：6 (BlockNo:-1)　文字", "　レイヤグループ:0 レイヤ:0　線色:2 基点:1 線幅:0",
              "　始点:40.00000000 , 40.00000000 [図寸mm]", "　終点:40.00000000 , 30.00000000 [図寸mm]",
              "　始点:4000.00000000 , 4000.00000000 [mm]", "　終点:4000.00000000 , 3000.00000000 [mm]",
              "　長さ:1000.00000000 [mm]", "　角度:270.00000000 [°]",
              "　文字種:0 文字幅:3.0000 文字高:4.0000 間隔:0.5000 [図寸mm]", "　[縦文字]", "　フォント:ＭＳ 明朝",
              "　文字:縦書き"})},
      {"text", 7,
       Lines({"要素番号：7 (BlockNo:-1)　文字", "　レイヤグループ:0 レイヤ:0　線色:1 基点:1 線幅:0",
              "　始点:40.00000000 , 60.00000000 [図寸mm]", "　終点:52.00000000 , 60.00000000 [図寸mm]",
              "　始点:4000.00000000 , 6000.00000000 [mm]", "　終点:5200.00000000 , 6000.00000000 [mm]",
              "　長さ:1200.00000000 [mm]", "　角度:0.00000000 [°]",
              "　文字種:0 文字幅:3.0000 文字高:4.0000 間隔:0.5000 [図寸mm]", "　フォント:ＭＳ ゴシック",
              "　文字:ABCD"})},
      {"linear solid", 8,
       Lines({"要素番号：8 (BlockNo:-1)　線形ソリッド", "　レイヤグループ:0 レイヤ:0　線色:1 任意色:000000H 線幅:0",
              "　始点:0.00000000 , 80.00000000 [図寸mm]", "　終点:20.00000000 , 80.00000000 [図寸mm]",
              "　始点:0.00000000 , 8000.00000000 [mm]", "　終点:2000.00000000 , 8000.00000000 [mm]",
              "　長さ:2000.00000000 [mm]", "　角度:0.00000000 [°]"})},
      {"triangle solid", 9,
       Lines({"要素番号：9 (BlockNo:-1)　三角ソリッド", "　レイヤグループ:0 レイヤ:0　線色:1 任意色:000000H 線幅:0",
              "　第１点:0.00000000 , 90.00000000 [図寸mm]", "　第２点:20.00000000 , 90.00000000 [図寸mm]",
              "　第３点:20.00000000 , 100.00000000 [図寸mm]", "　第１点:0.00000000 , 9000.00000000 [mm]",
              "　第２点:2000.00000000 , 9000.00000000 [mm]", "　第３点:2000.00000000 , 10000.00000000 [mm]"})},
      {"quadrilateral solid of its own colour", 10,
       Lines({"要素番号：10 (BlockNo:-1)　四角ソリッド", "　レイヤグループ:0 レイヤ:0　線色:10 任意色:148CFFH 線幅:0",
              "　第１点:30.00000000 , 80.00000000 [図寸mm]", "　第２点:40.00000000 , 80.00000000 [図寸mm]",
              "　第３点:40.00000000 , 90.00000000 [図寸mm]", "　第４点:30.00000000 , 90.00000000 [図寸mm]",
              "　第１点:3000.00000000 , 8000.00000000 [mm]", "　第２点:4000.00000000 , 8000.00000000 [mm]",
              "　第３点:4000.00000000 , 9000.00000000 [mm]", "　第４点:3000.00000000 , 9000.00000000 [mm]"})},
      {"ring", 16,
       Lines({"要素番号：16 (BlockNo:-1)　円環ソリッド１", "　レイヤグループ:0 レイヤ:0　線色:1 任意色:000000H 線幅:0",
              "　中心点:150.00000000 , 50.00000000 [図寸mm]", "　半　径:10.00000000 [図寸mm]　扁平率:1.00000000",
              "　内　径:4.00000000 [図寸mm]", "　中心点:15000.00000000 , 5000.00000000 [mm]",
              "　半　径:1000.00000000 [mm]", "　内　径:400.00000000 [mm]",
              "　開始角:0.00000000　円弧角:360.00000000　傾き角:0.00000000 [°]", "　円弧長:62.83185307 [図寸mm]",
              "　円弧長:6283.18530718 [mm]"})},
  };
  // Each case checks the whole text and that exactly one highlight call names the entry.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.calls.clear();
    // MyFuncSub01 reports one element by its entry number, without a click.
    m.MyFuncSub01(c.entry);
    EXPECT_EQ(Mess(), c.text);
    EXPECT_EQ(view.calls, std::vector<std::string>{Rb1(c.entry)});
  }
}

// The name follows the style code from SetUp. The arc-solid kind gives sector, segment, outside
// and whole for styles 1, 2, 3 and 0. The ring kind gives ring 2 for style 2, and style 102 gives
// a plain circle solid.
TEST_F(ElementInfo, ArcSolidsAreNamedByStyleAndShapeCode) {
  struct Case {
    int entry;
    const char* firstLine;
  };
  const Case cases[] = {
      {11, "要素番号：11 (BlockNo:-1)　円周ソリッド"}, {12, "要素番号：12 (BlockNo:-1)　扇形ソリッド"},
      {13, "要素番号：13 (BlockNo:-1)　弓形ソリッド"}, {14, "要素番号：14 (BlockNo:-1)　円外ソリッド"},
      {15, "要素番号：15 (BlockNo:-1)　全円ソリッド"}, {17, "要素番号：17 (BlockNo:-1)　円環ソリッド２"},
      {18, "要素番号：18 (BlockNo:-1)　円ソリッド"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    m.MyFuncSub01(c.entry);
    const std::string mess = Mess();
    // Only the first line is compared: the text up to the first CRLF, or the whole text if there
    // is none.
    EXPECT_EQ(mess.substr(0, mess.find("\r\n")), c.firstLine);
  }
}

TEST_F(ElementInfo, AGroupTheModelLacksIsMeasuredOneToOne) {
  // The expected text prints group 20 as 14, in hexadecimal, and shows real values equal to paper
  // ones. The length is 50 rather than 2500, so this group is measured at 1:1.
  jw.EntLine[0].att.nGLayer = 20;
  m.MyFuncSub01(0);
  EXPECT_EQ(Mess(), Lines({"要素番号：0 (BlockNo:-1)　線分", "　レイヤグループ:14 レイヤ:A　線色:5 線種:2 線幅:3",
                           "　始点:10.00000000 , 20.00000000 [図寸mm]", "　終点:40.00000000 , 60.00000000 [図寸mm]",
                           "　始点:10.00000000 , 20.00000000 [mm]", "　終点:40.00000000 , 60.00000000 [mm]",
                           "　長さ:50.00000000 [mm]", "　角度:53.13010235 [°]"}));
}

TEST_F(ElementInfo, EntriesThatAddressNoElementShowNothing) {
  // count is read before the pushes. So count, count+1 and count+2 index the three added entries,
  // and count+3 lies past the end of the table.
  const int count = jw.EntNoN();
  jw.EntNo.push_back({kJwLine, 99});  // beyond the lines
  jw.EntNo.push_back({0, 0});         // no kind
  jw.EntNo.push_back({7, 0});         // a block placement is no model kind
  // -1 and count+3 fall outside the table. The other three indices hold a kind with an index
  // beyond the lines, kind 0, and kind 7.
  for (const int i : {-1, count, count + 1, count + 2, count + 3}) {
    SCOPED_TRACE(i);
    m.FuncMess = u"kept";
    view.calls.clear();
    // Both element information and element area must leave the seeded text untouched and highlight
    // nothing for each such entry.
    m.MyFuncSub01(i);
    m.MyFuncSub06(i);
    EXPECT_EQ(Mess(), "kept");
    EXPECT_TRUE(view.calls.empty());
  }
}

// One element of each kind apart from the others.
class InfoPick : public MeasureTest {
 protected:
  // Five elements far enough apart that each click below lands on one of them only. Entry numbers
  // 0 to 4 line up with the click and kind indices.
  void SetUp() override {
    MeasureTest::SetUp();
    modeltest::Line(doc, -1, 10, 10, 30, 10);                      // 0
    modeltest::Arc(doc, -1, 60, 20, 5, 1, 0, 0, 0, true);          // 1
    modeltest::Ten(doc, -1, 10, 40);                               // 2
    modeltest::Text(doc, -1, 40, 40, 49, 40, 3, 4, 0, u"ABCDEF");  // 3
    modeltest::Solid(doc, -1, 70, 40, 80, 40, 80, 50, 70, 50);     // 4
    DrawDrawing();
  }
};

TEST_F(InfoPick, EachFunctionPicksItsKindsAndEachClickReplacesTheText) {
  // The clicks land 0.5 above the line, 0.3 outside the circle of radius 5, just beside the point,
  // within the text, and inside the solid.
  const TVec clicks[] = {{20, 10.5}, {65.3, 20}, {10.3, 40.2}, {41, 41}, {75, 45}};
  const char* kinds[] = {"線分", "円弧", "点", "文字", "四角ソリッド"};
  struct Case {
    int funcNo;
    bool picks[5];
  };
  // Function 1000 picks every kind. Functions 1010 to 1050 each pick only lines, arcs, points,
  // texts and solids, in that order.
  const Case cases[] = {
      {1000, {true, true, true, true, true}},     {1010, {true, false, false, false, false}},
      {1020, {false, true, false, false, false}}, {1030, {false, false, true, false, false}},
      {1040, {false, false, false, true, false}}, {1050, {false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    Choose(c.funcNo);
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE(testing::Message() << c.funcNo << " click " << k);
      // Seeding the text shows that even a click that picks nothing replaces it, leaving an empty
      // text.
      m.FuncMess = u"earlier";
      view.calls.clear();
      m.MyFunc(clicks[k].x, clicks[k].y);
      // Each click keeps the chosen function.
      EXPECT_EQ(m.FuncNo, c.funcNo);
      if (!c.picks[k]) {
        EXPECT_EQ(Mess(), "");
        EXPECT_TRUE(view.calls.empty());
        continue;
      }
      const std::string mess = Mess();
      // The first line names entry k, block -1 and the element's kind.
      const std::string firstLine = "要素番号：" + std::to_string(k) + " (BlockNo:-1)　" + kinds[k];
      EXPECT_EQ(mess.substr(0, mess.find("\r\n")), firstLine);
      EXPECT_EQ(view.calls, std::vector<std::string>{Rb1(k)});
    }
  }
}

}  // namespace
