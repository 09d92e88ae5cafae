// The drawing dispatch: draw order, visibility by layer states and the
// auxiliary setting, the draw results kept per entry, pens of solids,
// degenerate solids, image references and the per-kind arguments.
#include "render/draw_dispatch.h"

#include <cmath>
#include <fstream>

#include "foundation/paths.h"
#include "model/jw_data.h"
#include "model/model_globals.h"
#include "tests/render/recording_canvas.h"
#include "tests/support/element_builders.h"
#include "tests/support/test_data.h"

namespace {

// Colour GLDraw1 is given to highlight one element; it must replace the element's own colour,
// including a solid's.
constexpr std::uint32_t kRed = 0xFFFF0000u;
// Colour the tests expect for anything on a display-only group or layer, both for strokes and for
// solids that carry their own colour.
constexpr std::uint32_t kGrey = 0xFF808080u;

using elements::Att;
using elements::CircleOf;
using elements::LineOf;
using elements::PointOf;
using elements::SquareOf;
using elements::TextOf;

// A model on a 100 x 100 pixel view of the window (0, 0)-(100 / scale,
// 100 / scale), with Gra drawing on a recording canvas.
class Dispatch : public ::testing::Test {
 protected:
  // The model under test; cases that loop call DataInit or clear its lists so that each case
  // starts from no entries.
  TJwData jw;
  // Records every canvas call as a kind plus its stroke, colour, points, text, font or box, so
  // that tests can compare calls instead of pixels.
  RecordingCanvas canvas;

  // The view is set before the global drawing object is made, and that object keeps a pointer to
  // this fixture's canvas.
  void SetUp() override {
    SetView(1);
    Gra = std::make_unique<TGraph>(&canvas);
  }
  // Drops the global drawing object before the canvas member is destroyed, so it does not outlive
  // the canvas it points to.
  void TearDown() override {
    Gra.reset();
  }
  // Returns the new element's index in its own list: 0 for the first element of a kind, whatever
  // other kinds hold.
  template <class T>
  static int Append(std::vector<T>& list, T e) {
    list.push_back(std::move(e));
    return static_cast<int>(list.size()) - 1;
  }
  // Pairs a kind with an index in that kind's list and returns the entry's position, which is the
  // id that Edf and GLDraw1 take.
  int Entry(int kind, int no) {
    jw.EntNo.push_back(TEntJwNo{kind, no});
    return jw.EntNoN() - 1;
  }
  // Each overload stores the element in its kind's list and then adds an entry, so entry ids
  // follow the order of Add calls across all kinds.
  int Add(TEntJwwLine e) { return Entry(kJwLine, Append(jw.EntLine, std::move(e))); }
  int Add(TEntJwwEnko e) { return Entry(kJwEnko, Append(jw.EntEnko, std::move(e))); }
  int Add(TEntJwwTen e) { return Entry(kJwTen, Append(jw.EntTen, std::move(e))); }
  int Add(TEntJwwMoji e) { return Entry(kJwMoji, Append(jw.EntMoji, std::move(e))); }
  int Add(TEntJwwSolid e) { return Entry(kJwSolid, Append(jw.EntSolid, std::move(e))); }

  // The draw result GLDrawALL stores on the entry: 3, 2 or 1 when drawn, -1 when hidden or when
  // there is no drawing object, -2 when there is nothing to draw.
  int Edf(int id) const { return jw.EntNo[static_cast<std::size_t>(id)].edf; }
};

// An image file the recording canvas decodes as 200 x 100 pixels, in the
// model's bound-image folder.
class DispatchImage : public Dispatch {
 protected:
  testdata::TempFolder dir;
  std::u16string picture;

  // The base SetUp runs first so the view and the drawing object exist before the image is
  // registered.
  void SetUp() override {
    Dispatch::SetUp();
    // The file only has to exist on disk; its size comes from canvas.images below, not from its
    // one byte of content.
    std::ofstream(dir.path() / "pic.png") << "x";
    jw.BindImageFolder = FromFsPath(dir.path()) + u"/";
    // A "%temp%" reference is expected to resolve to this exact path, which the image call's text
    // is compared against.
    picture = jw.BindImageFolder + u"pic.png";
    canvas.images[picture] = {200, 100};
  }
};

TEST_F(DispatchImage, ImagesThenSolidsThenTheRestInListOrder) {
  const int text = Add(TextOf(10, 60, 30, 60, u"A"));
  const int solid1 = Add(SquareOf(10, 10, 20, Att(3)));
  const int line = Add(LineOf(5, 5, 95, 95));
  const int image = Add(TextOf(10, 10, 30, 10, u"^@BM%temp%pic.png,80,40"));
  const int point = Add(PointOf(50, 50));
  const int solid2 = Add(SquareOf(60, 10, 20, Att(4)));
  GLDrawALL(jw);

  // Runs of the same kind are merged, so the two solid fills count as one Fill and the point's
  // fill is told apart by the Text and Line calls before it.
  std::vector<CallKind> kinds;
  for (const CanvasCall& c : canvas.calls) {
    if (kinds.empty() || kinds.back() != c.kind) kinds.push_back(c.kind);
  }
  // The image, both solids (colours 3 then 4), then in list order the text,
  // the line and the point's filled dot.
  const std::vector<CallKind> expected = {CallKind::Image, CallKind::Fill, CallKind::Text, CallKind::Line,
                                          CallKind::Fill};
  EXPECT_EQ(kinds, expected);
  const auto fills = canvas.Of(CallKind::Fill);
  // Two fills are for the solids and the third is the point's dot.
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_EQ(fills[0].color, GraAtt->GetAttrColcol(3));
  EXPECT_EQ(fills[1].color, GraAtt->GetAttrColcol(4));

  for (const int id : {solid1, line, image, solid2}) EXPECT_EQ(Edf(id), 3) << id;
  EXPECT_EQ(Edf(text), 1);   // 10 units high: at most 15 pixels
  EXPECT_EQ(Edf(point), 1);  // a dot of 2.1 pixels radius
}

TEST_F(Dispatch, VisibilityByLayerStatesAndTheAuxiliarySetting) {
  struct Case {
    const char* name;
    int kind;
    int colour;
    int style;
    int groupState;
    int layerState;
    bool auxiliary;  // GraAtt's auxiliary display
    bool drawn;
  };
  // Each row changes one thing from a plainly drawn line: a style or colour of 9, the auxiliary
  // setting, or a group or layer state of 0 (hidden) or 1 (display-only).
  const Case cases[] = {
      {"line", kJwLine, 2, 1, 2, 2, false, true},
      {"line of style 9", kJwLine, 2, 9, 2, 2, false, false},
      {"line of colour 9", kJwLine, 9, 1, 2, 2, false, false},
      {"line of style 9, auxiliary shown", kJwLine, 2, 9, 2, 2, true, true},
      {"point of style 9", kJwTen, 2, 9, 2, 2, false, true},
      {"point of colour 9", kJwTen, 9, 1, 2, 2, false, false},
      {"text of colour 9", kJwMoji, 9, 1, 2, 2, false, false},
      {"solid of colour 9", kJwSolid, 9, 1, 2, 2, false, false},
      {"solid of style 9", kJwSolid, 2, 9, 2, 2, false, true},
      {"arc of style 9", kJwEnko, 2, 9, 2, 2, false, false},
      {"hidden group", kJwLine, 2, 1, 0, 2, true, false},
      {"hidden layer", kJwLine, 2, 1, 2, 0, true, false},
      {"display-only group", kJwLine, 2, 1, 1, 2, true, true},
      {"display-only layer", kJwLine, 2, 1, 2, 1, true, true},
  };
  // GraAtt is global and keeps its settings between cases, so every case sets the auxiliary flag,
  // the group state and the layer state again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jw.DataInit();
    canvas.calls.clear();
    GraAtt->SetDispHojo(c.auxiliary ? 1 : 0);
    GraAtt->SetAttrGLayer(3, c.groupState);
    // 3 * 16 + 5 = 53 pairs with the group 3 and layer 5 passed to Att below, so the state set
    // here is the one for the element's own layer.
    GraAtt->SetAttrLayer(3 * 16 + 5, c.layerState);
    const TEntJwwAttr a = Att(c.colour, c.style, 3, 5);
    int id = -1;
    switch (c.kind) {
      case kJwLine: id = Add(LineOf(10, 10, 90, 90, a)); break;
      case kJwEnko: id = Add(CircleOf(50, 50, 30, a)); break;
      case kJwTen: id = Add(PointOf(50, 50, a)); break;
      case kJwMoji: id = Add(TextOf(10, 50, 60, 50, u"Text", a)); break;
      default: id = Add(SquareOf(10, 10, 50, a)); break;
    }
    GLDrawALL(jw);
    // The draw result and the canvas have to agree: no calls at all when the result is negative.
    EXPECT_EQ(Edf(id) >= 0, c.drawn);
    EXPECT_EQ(!canvas.calls.empty(), c.drawn);
    // Display-only elements are still drawn, but in grey.
    if (c.drawn && (c.groupState == 1 || c.layerState == 1)) {
      EXPECT_EQ(canvas.calls[0].stroke.color, kGrey);
    }
  }
}

TEST_F(Dispatch, HiddenElementsKeepMinusOneAfterAnEarlierPass) {
  const int id = Add(LineOf(10, 10, 90, 90));
  GLDrawALL(jw);
  EXPECT_EQ(Edf(id), 3);
  // The second pass must overwrite the earlier 3 instead of keeping it.
  GraAtt->SetAttrLayer(0, 0);
  GLDrawALL(jw);
  EXPECT_EQ(Edf(id), -1);
}

TEST_F(Dispatch, SolidsOfTheirOwnColour) {
  TEntJwwSolid own = SquareOf(10, 10, 50, Att(10, 1, 2, 3));
  // Expected as 0xFF4080FF: the bytes BB=FF, GG=80, RR=40 are reordered into ARGB, with alpha set
  // to FF.
  own.Color = 0x00FF8040u;  // 0x00BBGGRR
  struct Case {
    const char* name;
    int groupState;
    int layerState;
    bool oneColour;
    std::uint32_t expected;  // 0: not drawn
  };
  const Case cases[] = {
      {"normal", 2, 2, false, 0xFF4080FFu},         {"display-only layer", 2, 1, false, kGrey},
      {"display-only group", 1, 2, false, kGrey},   {"hidden layer", 2, 0, false, 0},
      {"one-colour mode", 2, 2, true, 0xFF123456u},
  };
  // One-colour mode comes last because GraAtt keeps it set and it would change the colour expected
  // in the cases after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jw.DataInit();
    canvas.calls.clear();
    GraAtt->SetAttrGLayer(2, c.groupState);
    // 2 * 16 + 3 matches the group 2 and layer 3 given to the solid's Att above.
    GraAtt->SetAttrLayer(2 * 16 + 3, c.layerState);
    if (c.oneColour) GraAtt->SetAll1Color(true, 0xFF123456u);
    Add(own);
    GLDrawALL(jw);
    const auto fills = canvas.Of(CallKind::Fill);
    if (c.expected == 0) {
      EXPECT_TRUE(fills.empty());
    } else {
      ASSERT_EQ(fills.size(), 1u);
      EXPECT_EQ(fills[0].color, c.expected);
      EXPECT_EQ(fills[0].pts.size(), 5u);  // closed
    }
  }
  // The highlight colour of a single element overrides its own colour.
  canvas.calls.clear();
  jw.DataInit();
  const int id = Add(own);
  GLDraw1(jw, id, kRed);
  ASSERT_EQ(canvas.Of(CallKind::Fill).size(), 1u);
  EXPECT_EQ(canvas.Of(CallKind::Fill)[0].color, kRed);
}

TEST_F(Dispatch, ASolidWhoseLastThreeCornersCoincideIsAThickLine) {
  // Ten pixels per unit over 100 pixels, with y pointing down: (1, 1) maps to (10, 90) and (8, 5)
  // maps to (80, 50).
  SetView(10);
  TEntJwwSolid e = SquareOf(1, 1, 0, Att(2));
  e.end_x = e.DPoint2_x = e.DPoint3_x = 8;
  e.end_y = e.DPoint2_y = e.DPoint3_y = 5;
  e.att.nPenWidth = 50;  // 0.5 units: 5 pixels at 10 pixels per unit
  const int id = Add(e);
  GLDrawALL(jw);
  EXPECT_TRUE(canvas.Of(CallKind::Fill).empty());
  const auto lines = canvas.Of(CallKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].stroke.thickness, 5);
  EXPECT_EQ(lines[0].v, (std::vector<double>{10, 90, 80, 50}));
  EXPECT_EQ(Edf(id), 3);
}

TEST_F(Dispatch, FilledArcsGoToTheSolidArcPrimitive) {
  TEntJwwSolid e;
  e.att = Att(3, 101);
  e.start_x = 50;  // centre
  e.start_y = 50;
  e.end_x = 20;     // radius
  e.end_y = 1;      // flatness
  e.DPoint2_x = 0;  // tilt
  e.DPoint2_y = 0;  // start
  e.DPoint3_x = kPi / 2;
  e.DPoint3_y = 0;  // a sector
  Add(e);
  // The same element with an unknown style must produce no call and get -2, so only the first
  // element gives the single fill.
  e.att.nPenStyle = 107;  // no such kind
  const int bad = Add(e);
  GLDrawALL(jw);
  const auto fills = canvas.Of(CallKind::Fill);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].pts.size(), 75u);  // centre, 73 arc points, centre
  EXPECT_EQ(Edf(bad), -2);
}

TEST_F(DispatchImage, ImageReferences) {
  // 100 units at half a pixel per unit is 50 pixels across, and the picture's 2:1 ratio makes it
  // 25 pixels high.
  SetView(0.5);  // the window (0, 0)-(200, 200)
  struct Case {
    const char* name;
    std::u16string text;
    bool displayMode;
    int edf;
  };
  const Case cases[] = {
      // 50 x 25 pixels on screen: size class 2.
      {"short form from the bound-image folder", u"^@BM%temp%pic.png,100,50", true, 2},
      {"long form, cropped and turned", u"^@BM%temp%pic.png,100,50,0.5,0,0.5,30", true, 2},
      {"a frame without display mode", u"^@BM%temp%pic.png,100,50", false, 3},
      {"no file name", u"^@BM,100,50", true, -2},
      {"a file that is not there: a dotted frame", u"^@BM%temp%gone.png,100,50", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the lists gives every case the id 0 and only its own calls.
    jw.EntNo.clear();
    jw.EntMoji.clear();
    canvas.calls.clear();
    GraAtt->SetDisplayMode(c.displayMode);
    const int id = Add(TextOf(20, 30, 60, 30, c.text));
    GLDrawALL(jw);
    EXPECT_EQ(Edf(id), c.edf);
    const auto images = canvas.Of(CallKind::Image);
    const auto frames = canvas.Of(CallKind::Polyline);
    // A negative result means nothing at all reached the canvas, not even a frame.
    if (c.edf < 0) {
      EXPECT_TRUE(canvas.calls.empty());
    } else if (c.text.find(u"gone") != std::u16string::npos) {
      // 50 x 25 pixels: dots every 8.5 pixels around it.
      EXPECT_TRUE(images.empty());
      const auto dots = canvas.Of(CallKind::Line);
      EXPECT_GE(dots.size(), 16u);
      for (const auto& d : dots) EXPECT_TRUE(RecordingCanvas::IsDot(d));
    } else if (!c.displayMode) {
      EXPECT_TRUE(images.empty());
      ASSERT_EQ(frames.size(), 1u);
      // (20, 30)-(120, 80) at half a pixel per unit, y downwards.
      const std::vector<std::pair<float, float>> corners = {{10, 85}, {60, 85}, {60, 60}, {10, 60}, {10, 85}};
      ASSERT_EQ(frames[0].pts.size(), corners.size());
      for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_FLOAT_EQ(frames[0].pts[i].x, corners[i].first);
        EXPECT_FLOAT_EQ(frames[0].pts[i].y, corners[i].second);
      }
    } else {
      ASSERT_EQ(images.size(), 1u);
      EXPECT_EQ(images[0].text, picture);
      EXPECT_NEAR(images[0].box.left, 10, 1e-9);
      EXPECT_NEAR(images[0].box.width, 50, 1e-9);
      // Only the long form contains ",0.5,"; it crops and turns the picture, so the transform is
      // not the identity.
      if (c.text.find(u",0.5,") == std::u16string::npos) {
        // Short form: the height follows the picture's 2:1 ratio.
        EXPECT_NEAR(images[0].box.height, 25, 1e-9);
        EXPECT_TRUE(images[0].m.IsIdentity());
      } else {
        EXPECT_NEAR(images[0].src.left, 100, 1e-9);  // drx 0.5 of 200 pixels
        EXPECT_FALSE(images[0].m.IsIdentity());
      }
    }
  }
}

TEST_F(Dispatch, TextsAndTheirFonts) {
  // The settings texts Jw_cad keeps at a single point are never drawn.
  const int settings = Add(TextOf(0, -1000, 0, -1000, u"settings", Att(9)));
  TEntJwwMoji plain = TextOf(10, 50, 60, 50, u"AB");
  plain.nMojiShu = 20005;  // bold
  Add(plain);
  TEntJwwMoji vertical = TextOf(80, 90, 80, 40, u"縦");
  vertical.att.sFlg = 0x20;
  vertical.nMojiShu = 10003;  // italic
  Add(vertical);
  GLDrawALL(jw);
  EXPECT_EQ(Edf(settings), -2);
  const auto texts = canvas.Of(CallKind::Text);
  // Two texts give three calls: texts[0] is "A" and texts[2] is the vertical text, so "AB" reaches
  // the canvas one character per call.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, u"A");
  EXPECT_EQ(texts[0].font.family, u"ＭＳ ゴシック");
  EXPECT_EQ(texts[0].font.style, 1);
  EXPECT_DOUBLE_EQ(texts[0].font.size, 10);  // dSizeY
  // Vertical writing: "@" before the font, height and width exchanged.
  EXPECT_EQ(texts[2].text, u"縦");
  EXPECT_EQ(texts[2].font.family, u"ＭＳ ゴシック");
  EXPECT_EQ(texts[2].font.style, 2);
  EXPECT_DOUBLE_EQ(texts[2].font.size, 8);  // dSizeX
}

TEST_F(Dispatch, TextVariablesShowTheScaleOfTheTextsGroup) {
  // Element groups are indexed directly, so there must be at least five before group 4's scale can
  // be set.
  jw.EntLgrp.resize(16);
  jw.EntLgrp[4].adScale = 50;
  // Att's third argument, 4, puts the text in the group whose scale is 50, which turns into
  // "1/50".
  Add(TextOf(10, 50, 60, 50, u"%SS", Att(2, 1, 4)));
  GLDrawALL(jw);
  EXPECT_EQ(canvas.Texts(), u"1/50");
}

TEST_F(Dispatch, PointsAndMarkers) {
  TEntJwwTen marker = PointOf(50, 50);
  marker.att.nPenStyle = 100;
  // With scale 8 the radius is 1.25 x 8 = 10 units, which is 10 pixels at this view, so the
  // outline starts at x = 50 + 10.
  marker.nCode = 4;  // a circle of radius 1.25 x scale
  marker.dBairitsu = 8;
  Add(marker);
  GLDrawALL(jw);
  auto outlines = canvas.Of(CallKind::Polyline);
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_NEAR(outlines[0].pts[0].x, 60, 1e-4);  // radius 10
  EXPECT_TRUE(canvas.Of(CallKind::Fill).empty());

  // Without the marker style the code is ignored: a filled dot.
  canvas.calls.clear();
  // The same point, drawn again with its marker style removed.
  jw.EntTen[0].att.nPenStyle = 1;
  GLDrawALL(jw);
  EXPECT_TRUE(canvas.Of(CallKind::Polyline).empty());
  EXPECT_EQ(canvas.Of(CallKind::Fill).size(), 1u);

  // A temporary point is a ring of 2 pixels radius whatever its scale.
  canvas.calls.clear();
  jw.EntTen[0].bKariten = 1;
  GLDrawALL(jw);
  const auto rings = canvas.Of(CallKind::Ellipse);
  ASSERT_EQ(rings.size(), 1u);
  // The ring's box spans v[0] to v[2], so a 4-pixel width is its 2-pixel radius on both sides.
  EXPECT_NEAR(rings[0].v[2] - rings[0].v[0], 4, 1e-9);
}

TEST_F(Dispatch, LinesAndArcsWithoutDisplayModeAreSolidAndOnePixelWide) {
  SetView(4);  // the window (0, 0)-(25, 25)
  TEntJwwLine dashed = LineOf(2, 2, 23, 2, Att(2, 6));
  // 3 units at 4 pixels per unit gives a 12-pixel stroke.
  dashed.att.nPenWidth = 300;  // 3 units: 12 pixels
  Add(dashed);
  TEntJwwEnko circle = CircleOf(12, 12, 8);
  circle.radEnkoKaku = 0;  // a full circle whatever its sweep
  Add(circle);
  GLDrawALL(jw);
  // Line style 6 breaks the line into more than one Line call, and each call keeps the full width.
  const auto dashes = canvas.Of(CallKind::Line);
  ASSERT_GT(dashes.size(), 1u);
  EXPECT_EQ(dashes[0].stroke.thickness, 12);

  canvas.calls.clear();
  // Without display mode the same line becomes one Line call one pixel wide, and the circle
  // becomes a closed polyline of 73 points.
  GraAtt->SetDisplayMode(false);
  GLDrawALL(jw);
  const auto lines = canvas.Of(CallKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].stroke.thickness, 1);
  const auto arcs = canvas.Of(CallKind::Polyline);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].pts.size(), 73u);
  EXPECT_FLOAT_EQ(arcs[0].pts.front().x, arcs[0].pts.back().x);
}

TEST_F(Dispatch, DrawOneDoesNotTouchTheDrawResults) {
  const int id = Add(LineOf(10, 10, 90, 90));
  GLDrawALL(jw);
  canvas.calls.clear();
  // Sets a result GLDrawALL would not give, so the check below shows that GLDraw1 left it alone.
  jw.EntNo[static_cast<std::size_t>(id)].edf = 1;
  GLDraw1(jw, id, kRed);
  // Entry 5 does not exist: it adds no call, which is why exactly one call is expected.
  GLDraw1(jw, 5, kRed);  // no such entry
  EXPECT_EQ(Edf(id), 1);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].stroke.color, kRed);
}

TEST_F(Dispatch, NothingIsDrawnWithoutTheDrawingObject) {
  const int id = Add(LineOf(10, 10, 90, 90));
  GLDrawALL(jw);
  Gra.reset();
  // With no drawing object the pass still runs over the entries and overwrites the earlier 3 with
  // -1.
  GLDrawALL(jw);
  EXPECT_EQ(Edf(id), -1);
}

}  // namespace
