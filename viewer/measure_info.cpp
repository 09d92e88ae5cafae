// Element information: everything about one element, paper values first,
// then real values at the scale of the element's own layer group.
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "model/search_geometry.h"
#include "viewer/measure.h"
#include "viewer/measure_parts.h"

using namespace measure;

namespace {


// Layer group, layer and pen colour, the start of every attribute line.
std::u16string LayerAndColour(const TEntJwwAttr& a) {
  std::u16string s = u"　レイヤグループ:";
  s += Hex1(a.nGLayer);
  s += u" レイヤ:";
  s += Hex1(a.nLayer);
  s += u"　線色:";
  s += Int(a.nPenColor);
  return s;
}

// Attribute line of lines, arcs and points; texts call the line type their
// base point.
std::u16string AttributeLine(const TEntJwwAttr& a, std::u16string_view styleLabel) {
  // styleLabel names the nPenStyle field. MojiText passes " 基点:", so for text the same field
  // prints as the base point.
  std::u16string s = LayerAndColour(a);
  s += styleLabel;
  s += Int(a.nPenStyle);
  s += u" 線幅:";
  s += Int(a.nPenWidth);
  return s;
}

// Attribute line of solids, with their own colour (0x00BBGGRR).
std::u16string SolidAttributeLine(const TEntJwwSolid& e) {
  std::u16string s = LayerAndColour(e.att);
  s += u" 任意色:";
  // The colour prints through Hex6 followed by an "H" suffix.
  s += Hex6(e.Color);
  s += u"H 線幅:";
  s += Int(e.att.nPenWidth);
  return s;
}

// Start and end on paper and real, the real length and direction.
void AddSegmentLines(std::u16string& text, TVec p1, TVec p2, const TScale& s) {
  // Length and angle both come from the real points, so they agree with the printed real
  // coordinates; no paper length is shown.
  const TVec q1 = s.Real(p1);
  const TVec q2 = s.Real(p2);
  AddLine(text, PointLine(u"　始点:", p1, kPaperMm));
  AddLine(text, PointLine(u"　終点:", p2, kPaperMm));
  AddLine(text, PointLine(u"　始点:", q1, kRealMm));
  AddLine(text, PointLine(u"　終点:", q2, kRealMm));
  AddLine(text, u"　長さ:" + F8(GetDist(q1.x, q1.y, q2.x, q2.y)) + std::u16string(kRealMm));
  AddLine(text, u"　角度:" + F8(RadToDeg(GetAngle(q2.x - q1.x, q2.y - q1.y))) + std::u16string(kDegree));
}

// Corners of a triangle or quadrilateral solid, on paper, then real.
void AddCornerLines(std::u16string& text, std::span<const TVec> corners, const TScale& s) {
  // Four labels only: corners must hold at most four points, and the callers pass three or four.
  static constexpr std::u16string_view kLabels[] = {u"　第１点:", u"　第２点:", u"　第３点:", u"　第４点:"};
  for (std::size_t k = 0; k < corners.size(); ++k) AddLine(text, PointLine(kLabels[k], corners[k], kPaperMm));
  for (std::size_t k = 0; k < corners.size(); ++k) {
    AddLine(text, PointLine(kLabels[k], s.Real(corners[k]), kRealMm));
  }
}

// The geometry of an arc or a filled arc.
struct TArcLines {
  TVec centre;
  double radius = 0;
  double flatness = 1;
  // Set only for ring solids; it adds an inner-radius line in both paper and real values.
  std::optional<double> inner;  // rings only
  double start = 0;
  double sweep = 0;
  double tilt = 0;
};

void AddArcLines(std::u16string& text, const TArcLines& a, const TScale& s) {
  AddLine(text, PointLine(u"　中心点:", a.centre, kPaperMm));
  AddLine(text, u"　半　径:" + F8(a.radius) + u" [図寸mm]　扁平率:" + F8(a.flatness));
  if (a.inner) AddLine(text, u"　内　径:" + F8(*a.inner) + std::u16string(kPaperMm));
  AddLine(text, PointLine(u"　中心点:", s.Real(a.centre), kRealMm));
  AddLine(text, u"　半　径:" + F8(s.Real(a.radius)) + std::u16string(kRealMm));
  if (a.inner) AddLine(text, u"　内　径:" + F8(s.Real(*a.inner)) + std::u16string(kRealMm));
  AddLine(text, u"　開始角:" + F8(RadToDeg(a.start)) + u"　円弧角:" + F8(RadToDeg(a.sweep)) + u"　傾き角:" +
                    F8(RadToDeg(a.tilt)) + std::u16string(kDegree));
  // Only circular arcs get a length. An ellipse stops after the angles. Example: radius 10 and
  // sweep -π/2 give 15.70796…, because the sign of the sweep is dropped.
  if (!Circular(a.flatness)) return;
  const double length = a.radius * std::abs(a.sweep);
  AddLine(text, u"　円弧長:" + F8(length) + std::u16string(kPaperMm));
  AddLine(text, u"　円弧長:" + F8(s.Real(length)) + std::u16string(kRealMm));
}

std::u16string_view ArcSolidName(const TEntJwwSolid& e) {
  // The pen style picks the name. For kArcSolid the code from SolidArcOf refines it further, and
  // any other arc-solid style gets the generic name.
  switch (e.att.nPenStyle) {
    case kCircumferenceSolid: return u"円周ソリッド";
    case kArcSolid:
      switch (SolidArcOf(e).code) {
        case kCodeEllipse: return u"全円ソリッド";
        case kCodeSector: return u"扇形ソリッド";
        case kCodeSegment: return u"弓形ソリッド";
        default: return u"円外ソリッド";
      }
    case kRingSolid1: return u"円環ソリッド１";
    case kRingSolid2: return u"円環ソリッド２";
    default: return u"円ソリッド";
  }
}

std::u16string LineText(const TEntJwwLine& e, const TScale& s) {
  std::u16string t = u"線分";
  AddLine(t, AttributeLine(e.att, u" 線種:"));
  AddSegmentLines(t, {e.start_x, e.start_y}, {e.end_x, e.end_y}, s);
  return t;
}

std::u16string ArcText(const TEntJwwEnko& e, const TScale& s) {
  std::u16string t = u"円弧";
  AddLine(t, AttributeLine(e.att, u" 線種:"));
  // Aggregate initialisation follows TArcLines field order (centre, radius, flatness, inner,
  // start, sweep, tilt). Reordering those fields would silently swap the values shown.
  AddArcLines(t,
              {{e.start_x, e.start_y},
               e.dHankei,
               e.dHenpeiRitsu,
               std::nullopt,
               e.radKaishiKaku,
               e.radEnkoKaku,
               e.radKatamukiKaku},
              s);
  return t;
}

std::u16string TenText(const TEntJwwTen& e, const TScale& s) {
  std::u16string t = u"点";
  AddLine(t, AttributeLine(e.att, u" 線種:"));
  AddLine(t, PointLine(u"　配置点:", {e.start_x, e.start_y}, kPaperMm));
  AddLine(t, PointLine(u"　配置点:", s.Real({e.start_x, e.start_y}), kRealMm));
  if (e.bKariten != 0) AddLine(t, u"　[仮点]");
  if (e.att.nPenStyle == kMarkerStyle) {
    AddLine(t, u"　点コード:" + Int(static_cast<std::int32_t>(e.nCode)));
    AddLine(t, u"　回転角:" + F8(RadToDeg(e.radKaitenKaku)) + std::u16string(kDegree));
    AddLine(t, u"　倍率:" + F8(e.dBairitsu));
  }
  return t;
}

std::u16string MojiText(const TEntJwwMoji& e, const TScale& s) {
  std::u16string t = u"文字";
  AddLine(t, AttributeLine(e.att, u" 基点:"));
  AddSegmentLines(t, {e.start_x, e.start_y}, {e.end_x, e.end_y}, s);
  AddLine(t, u"　文字種:" + Int(static_cast<std::int32_t>(e.nMojiShu)) + u" 文字幅:" + F4(e.dSizeX) + u" 文字高:" +
                 F4(e.dSizeY) + u" 間隔:" + F4(e.dKankaku) + std::u16string(kPaperMm));
  if ((e.att.sFlg & kVerticalText) != 0) AddLine(t, u"　[縦文字]");
  AddLine(t, u"　フォント:" + e.strFontName);
  AddLine(t, u"　文字:" + e.str);
  return t;
}

std::u16string ArcSolidText(const TEntJwwSolid& e, const TScale& s) {
  const int style = e.att.nPenStyle;
  const bool ring = style == kRingSolid1 || style == kRingSolid2;
  std::u16string t(ArcSolidName(e));
  AddLine(t, SolidAttributeLine(e));
  // Arc solids carry their arc in the point fields: end_x radius, end_y flatness, DPoint3_y inner
  // (rings only), DPoint2_y start angle, DPoint3_x sweep, DPoint2_x tilt.
  AddArcLines(t,
              {{e.start_x, e.start_y},
               e.end_x,
               e.end_y,
               ring ? std::optional(e.DPoint3_y) : std::nullopt,
               e.DPoint2_y,
               e.DPoint3_x,
               e.DPoint2_x},
              s);
  return t;
}

std::u16string PolygonSolidText(const TEntJwwSolid& e, const TScale& s) {
  const TVec p[] = {{e.start_x, e.start_y}, {e.end_x, e.end_y}, {e.DPoint2_x, e.DPoint2_y}, {e.DPoint3_x, e.DPoint3_y}};
  const auto same = [](TVec a, TVec b) { return SamePoint(a.x, a.y, b.x, b.y); };
  std::u16string t;
  // These tests match PolygonSolidArea's. When end equals DPoint2, the solid shows as a segment
  // from start to end. When DPoint3 repeats start or DPoint2, only the first three corners are
  // listed.
  if (same(p[1], p[2])) {
    t = u"線形ソリッド";
    AddLine(t, SolidAttributeLine(e));
    AddSegmentLines(t, p[0], p[1], s);
  } else if (same(p[3], p[0]) || same(p[3], p[2])) {
    t = u"三角ソリッド";
    AddLine(t, SolidAttributeLine(e));
    AddCornerLines(t, std::span(p, 3), s);
  } else {
    t = u"四角ソリッド";
    AddLine(t, SolidAttributeLine(e));
    AddCornerLines(t, p, s);
  }
  return t;
}

std::u16string SolidText(const TEntJwwSolid& e, const TScale& s) {
  return IsArcSolid(e.att.nPenStyle) ? ArcSolidText(e, s) : PolygonSolidText(e, s);
}

}  // namespace

void TJwMeasure::MyFuncSub01(int i) {
  // EntryOf rejects an out-of-range i or EntNo, so k below indexes the list of the entry's type.
  // The element is highlighted before its text is built.
  const TEntJwNo* n = EntryOf(i);
  if (n == nullptr) return;
  view_.dispDrawRb1(i);
  // FuncMess is replaced rather than appended, so each info click shows only the latest element.
  FuncMess = u"要素番号：" + Int(n->SrcENo) + u" (BlockNo:" + Int(n->SrcBNo) + u")　";
  const auto k = static_cast<std::size_t>(n->EntNo);
  // Real values at the scale of the element's own layer group.
  const auto text = [this](const auto& e, auto describe) { return describe(e, GroupScale(e.att.nGLayer)); };
  switch (n->EntType) {
    case kJwLine: FuncMess += text(jw_.EntLine[k], LineText); break;
    case kJwEnko: FuncMess += text(jw_.EntEnko[k], ArcText); break;
    case kJwTen: FuncMess += text(jw_.EntTen[k], TenText); break;
    case kJwMoji: FuncMess += text(jw_.EntMoji[k], MojiText); break;
    case kJwSolid: FuncMess += text(jw_.EntSolid[k], SolidText); break;
    // An unknown type leaves only the number header in FuncMess.
    default: break;
  }
}
