// Text layout: cells, fit markers, variables, reference texts, control codes
// and vertical writing, as the characters reach the canvas.
#include <cmath>
#include <functional>

#include "formats/jww/ref_list.h"
#include "model/model_globals.h"
#include "tests/render/recording_canvas.h"

namespace {

constexpr double kPi = 3.141592653589793;
const std::u16string kGothic = u"ＭＳ ゴシック";

class GraphText : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    g->Clock = [] { return DateTimeMake(2020, 3, 7, 15, 4, 9); };
    g->GPenSet(0xFF000000u, 0, 1);
  }
  void TearDown() override {
    JwFileName.clear();
    TextRefList = nullptr;
    GraphTest::TearDown();
  }
  std::vector<CanvasCall> Texts() const { return canvas.Of(CallKind::Text); }
  // Drawing x of a character cell's left edge, from its screen box.
  static double CellX(const CanvasCall& c) { return c.box.left; }
};

TEST_F(GraphText, CellsOfAHorizontalText) {
  EXPECT_EQ(g->GLAText3(10, 20, 60, 20, 10, 10, 2, 0, kGothic, u"A図B"), 1);
  const auto t = Texts();
  ASSERT_EQ(t.size(), 3u);
  // Half-width cells are 5 wide and followed by 1; full-width 10 and 2.
  const double lefts[3] = {10, 16, 28};
  const char16_t chars[3] = {u'A', u'図', u'B'};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[i].text, std::u16string(1, chars[i]));
    EXPECT_NEAR(t[i].box.left, lefts[i], 1e-9);
    EXPECT_NEAR(t[i].box.top, 70, 1e-9);  // top of the cell: y 30
    EXPECT_EQ(t[i].font.family, kGothic);
    EXPECT_EQ(t[i].font.size, 10);
    EXPECT_EQ(t[i].font.style, 0);
    EXPECT_TRUE(t[i].m.IsIdentity() || std::fabs(t[i].m.m11 - 1) < 1e-12);
  }
  EXPECT_EQ(t[1].box.width, 20);  // twice the cell
  EXPECT_EQ(t[1].box.height, 20);
}

TEST_F(GraphText, WidthStretchesAndAngleTurnsTheCell) {
  // Upwards, characters twice as wide as high.
  EXPECT_EQ(g->GLAText3(50, 20, 50, 90, 10, 20, 0, 0, kGothic, u"図"), 1);
  const auto t = Texts();
  ASSERT_EQ(t.size(), 1u);
  // The cell's top-left corner is at (40, 20): up the line is along x of the
  // glyph, left of it the top.
  EXPECT_NEAR(t[0].box.left, 40, 1e-9);
  EXPECT_NEAR(t[0].box.top, 80, 1e-9);
  const TAffine& m = t[0].m;
  // Glyph x runs up the screen, stretched 2 times; glyph y runs to the right.
  EXPECT_NEAR(m.m11, 0, 1e-12);
  EXPECT_NEAR(m.m12, -2, 1e-12);
  EXPECT_NEAR(m.m21, 1, 1e-12);
  EXPECT_NEAR(m.m22, 0, 1e-12);
  // The cell's corner stays in place.
  EXPECT_NEAR(m.m11 * 40 + m.m21 * 80 + m.dx, 40, 1e-9);
  EXPECT_NEAR(m.m12 * 40 + m.m22 * 80 + m.dy, 80, 1e-9);
}

TEST_F(GraphText, ResultCodesAndDots) {
  EXPECT_EQ(g->GLAText3(10, 20, 60, 20, 10, 10, 0, 0, kGothic, u" \u3000 "), -2);
  EXPECT_EQ(g->GLAText3(10, 20, 60, 20, 0, 10, 0, 0, kGothic, u"A"), -2);
  EXPECT_EQ(g->GLAText3(10, 20, 60, 20, 3001, 10, 0, 0, kGothic, u"A"), -1);
  // Start and end at one point: one of Jw_cad's hidden setting texts.
  EXPECT_EQ(g->GLAText3(50, 50, 50, 50, 10, 10, 0, 0, kGothic, u"$$$ 1 2"), -2);
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_EQ(g->GLAText3(10, 20, 60, 20, 2, 10, 0, 0, kGothic, u"AB"), 0);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_TRUE(RecordingCanvas::IsDot(canvas.calls[0]));
  EXPECT_EQ(canvas.calls[0].v[0], 10);
  EXPECT_EQ(canvas.calls[0].v[1], 80);
  // Size classes from the height or the length, whichever is smaller.
  EXPECT_EQ(g->GLAText3(10, 20, 60, 20, 20, 10, 0, 0, kGothic, u"図図"), 2);
  EXPECT_EQ(g->GLAText3(10, 20, 60, 20, 40, 40, 0, 0, kGothic, u"図"), 3);
  // Off the window.
  EXPECT_EQ(g->GLAText3(200, 20, 260, 20, 10, 10, 0, 0, kGothic, u"AB"), -1);
  // A character taller than the window with no corner inside it still shows.
  canvas.calls.clear();
  EXPECT_EQ(g->GLAText1(50, 50, 300, 300, 0, 4, u"図"), 3);
  EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(GraphText, NonFinitePositionsOrAnglesAreHidden) {
  const double nan = std::nan(""), inf = INFINITY;
  struct Case {
    const char* name;
    std::function<int(TGraph&)> draw;
  };
  const Case cases[] = {
      {"text at a NaN start", [&](TGraph& t) { return t.GLAText3(nan, 20, 60, 20, 10, 10, 0, 0, kGothic, u"AB"); }},
      {"text towards a NaN end", [&](TGraph& t) { return t.GLAText3(10, 20, nan, 20, 10, 10, 0, 0, kGothic, u"AB"); }},
      {"tiny text at an infinite point",
       [&](TGraph& t) { return t.GLAText2(inf, 20, 0, 1, 1, 0, 0, kGothic, u"AB"); }},
      {"character at a NaN angle", [&](TGraph& t) { return t.GLAText1(10, 20, 10, 10, nan, 4, u"A"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.calls.clear();
    EXPECT_EQ(c.draw(*g), -1);
    EXPECT_TRUE(canvas.calls.empty());
  }
}

TEST_F(GraphText, NegativeWidthTurnsTheTextRound) {
  EXPECT_EQ(g->GLAText3(60, 20, 10, 20, 10, -10, 0, 0, kGothic, u"AB"), 1);
  const auto t = Texts();
  ASSERT_EQ(t.size(), 2u);
  // Drawn from the end point, left to right.
  EXPECT_NEAR(t[0].box.left, 10, 1e-9);
  EXPECT_NEAR(t[1].box.left, 15, 1e-9);
}

TEST_F(GraphText, FitMarkers) {
  struct Case {
    const char* name;
    std::u16string_view text;
    std::u16string drawn;
    std::vector<double> lefts;
    double stretch;  // x scale of the glyphs
  };
  const Case cases[] = {
      // ABC･ is 23 long; ABC spreads the dot's half cell over its two gaps.
      {"trailing half-width dot", u"ABC･", u"ABC", {10, 19, 28}, 1},
      // 図面・・ is 46 long; the two dots widen the one gap to 26.
      {"trailing full-width dots", u"図面・・", u"図面", {10, 46}, 1},
      // ABCDE^2: two half cells less, width and spacing times 3/5.
      {"compression", u"ABCDE^2", u"ABCDE", {10, 13.6, 17.2, 20.8, 24.4}, 0.6},
      // AB^2 has no cells to give up.
      {"compression without room", u"AB^2", u"AB", {10, 16}, 1},
      // A caret keeps the dot count: it is taken off as the dot would be.
      {"dot run before a caret", u"図・^", u"図・", {10, 34}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.calls.clear();
    EXPECT_GT(g->GLAText3(10, 20, 90, 20, 10, 10, 2, 0, kGothic, c.text), 0);
    EXPECT_EQ(canvas.Texts(), c.drawn);
    const auto t = Texts();
    ASSERT_EQ(t.size(), c.lefts.size());
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i].box.left, c.lefts[i], 1e-9) << i;
    EXPECT_NEAR(t[0].m.m11, c.stretch, 1e-12);
  }
}

TEST_F(GraphText, VariablesAndReferenceTexts) {
  JwFileName = u"C:\\work\\plan.jww";
  EXPECT_EQ(g->GLAText3(10, 20, 90, 20, 5, 5, 0, 0, kGothic, u"%f"), 1);
  EXPECT_EQ(canvas.Texts(), u"plan.jww");
  canvas.calls.clear();
  g->GLAText3(10, 20, 90, 20, 5, 5, 0, 0, kGothic, u"$w");
  EXPECT_EQ(canvas.Texts(), u"土");  // the fixed clock's Saturday

  const std::vector<TStr2List> refs = {{u"%%会社", u"東京建設"}, {u"%%会社", u"second"}};
  TextRefList = &refs;
  canvas.calls.clear();
  g->GLAText3(10, 20, 90, 20, 5, 5, 0, 0, kGothic, u"%%会社");
  EXPECT_EQ(canvas.Texts(), u"東京建設");
  canvas.calls.clear();
  g->GLAText3(10, 20, 90, 20, 5, 5, 0, 0, kGothic, u"%%other");
  EXPECT_EQ(canvas.Texts(), u"%%other");
}

TEST_F(GraphText, ControlCodesStyleAndColour) {
  g->GLAText3(10, 20, 90, 20, 10, 10, 0, 0, kGothic, u"A^$3B^!C");
  auto t = Texts();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].color, 0xFF000000u);
  EXPECT_EQ(t[1].color, GraAtt->GetAttrColcol(3));
  EXPECT_EQ(t[1].font.style, 0);
  EXPECT_EQ(t[2].font.style, 1);
  EXPECT_EQ(g->Stroke.color, GraAtt->GetAttrColcol(3));
  // Each run starts where the previous one ended.
  EXPECT_NEAR(t[1].box.left, 15, 1e-9);
  EXPECT_NEAR(t[2].box.left, 20, 1e-9);
}

TEST_F(GraphText, ControlCodesOffAndLiteralCarets) {
  struct Case {
    std::u16string_view text;
    std::u16string drawn;
  };
  const Case cases[] = {
      {u"A^*^!B^^C", u"A^!BC"}, {u"X^", u"X^"}, {u"AB^u", u"AB^u"}, {u"A^u^B", u"A^u^B"},
      {u"A^qB", u"A^qB"},       {u"A^$xB", u"A^$xB"}, {u"A^$", u"A^$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.drawn.begin(), c.drawn.end()));
    canvas.calls.clear();
    EXPECT_GT(g->GLAText3(10, 20, 90, 20, 10, 10, 0, 0, kGothic, c.text), 0);
    EXPECT_EQ(canvas.Texts(), c.drawn);
    for (const auto& t : Texts()) EXPECT_EQ(t.font.style, 0);
  }
}

TEST_F(GraphText, SuperscriptSubscriptAndOverstrike) {
  struct Case {
    const char* name;
    std::u16string_view text;
    double left, top, size;  // of the second character's box
    double nextLeft;         // of a third character, or -1
  };
  const Case cases[] = {
      // H takes 5 + 1: the 2 stands on half height from x 16.
      {"superscript", u"H^u2X", 16, 100 - 40, 5, 22},
      {"subscript", u"H^d2X", 16, 100 - 35, 5, 22},
      {"raised", u"H^c2X", 16, 100 - 37.5, 5, 22},
      // Over the O: back by its advance.
      {"overstrike", u"O^n/X", 10, 100 - 40, 10, 16},
      {"small over", u"O^oaX", 11.25, 100 - 37.5, 5, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.calls.clear();
    EXPECT_EQ(g->GLAText3(10, 30, 90, 30, 10, 10, 2, 0, kGothic, c.text), 1);
    const auto t = Texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NEAR(t[1].box.left, c.left, 1e-9);
    EXPECT_NEAR(t[1].box.top, c.top, 1e-9);
    EXPECT_EQ(t[1].font.size, c.size);
    EXPECT_NEAR(t[2].box.left, c.nextLeft, 1e-9);
  }
}

TEST_F(GraphText, VerticalWriting) {
  // Downwards with a vertical font: full-width characters stand upright,
  // brackets lie along the line, the long vowel mark is turned and mirrored.
  EXPECT_GT(g->GLAText3(50, 90, 50, 10, 10, 10, 0, 0, u"@" + kGothic, u"図（ーa"), 0);
  const auto t = Texts();
  ASSERT_EQ(t.size(), 4u);
  for (const auto& c : t) EXPECT_EQ(c.font.family, kGothic);
  auto det = [](const TAffine& m) { return m.m11 * m.m22 - m.m12 * m.m21; };
  // 図: upright.
  EXPECT_NEAR(t[0].m.m11, 1, 1e-12);
  EXPECT_NEAR(t[0].m.m12, 0, 1e-12);
  // （: glyph x runs down the screen.
  EXPECT_NEAR(t[1].m.m11, 0, 1e-12);
  EXPECT_NEAR(t[1].m.m12, 1, 1e-12);
  EXPECT_GT(det(t[1].m), 0);
  // ー: along the line and mirrored.
  EXPECT_NEAR(t[2].m.m12, 1, 1e-12);
  EXPECT_LT(det(t[2].m), 0);
  // a: half-width characters turn with the column, as Jw_cad draws them.
  EXPECT_NEAR(t[3].m.m11, 1, 1e-12);
  EXPECT_NEAR(t[3].m.m12, 0, 1e-12);
  // 図 sits in the first cell: 10 down the line, 10 wide to its left...
  EXPECT_NEAR(t[0].box.left, 50, 1e-9);
  EXPECT_NEAR(t[0].box.top, 10, 1e-9);
}

TEST_F(GraphText, ViewRotationTurnsTheCharacters) {
  g->AxisOx = 50;
  g->AxisOy = 50;
  g->AxisAn = kPi / 2;
  EXPECT_EQ(g->GLAText3(50, 50, 90, 50, 10, 10, 0, 0, kGothic, u"図"), 1);
  const auto t = Texts();
  ASSERT_EQ(t.size(), 1u);
  // The text now runs up the screen from the centre.
  EXPECT_NEAR(t[0].m.m12, -1, 1e-12);
  EXPECT_NEAR(t[0].box.left, 40, 1e-9);
  EXPECT_NEAR(t[0].box.top, 50, 1e-9);
}

TEST_F(GraphText, SurrogatePairsAreOneCharacter) {
  EXPECT_EQ(g->GLAText3(10, 20, 90, 20, 10, 10, 0, 0, kGothic, u"a\U00020B9Fb"), 1);
  const auto t = Texts();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].text, u"\U00020B9F");
  EXPECT_NEAR(t[2].box.left, 25, 1e-9);
}

}  // namespace
