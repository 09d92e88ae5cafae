#include "export/dxf_entities.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "export/dxf_attributes.h"
#include "export/image_size.h"
#include "export/shown_text.h"
#include "foundation/colors.h"
#include "foundation/file_bytes.h"
#include "foundation/geometry.h"
#include "foundation/image_ref.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "model/import_plan.h"
#include "model/jw_data.h"
#include "model/model_globals.h"
#include "render/attributes.h"

namespace {

constexpr std::u16string_view kTempFolderMark = u"%temp%";
// Ellipses in hatch boundaries become polylines of this many chords a turn.
constexpr int kChordsPerTurn = 72;
// Pixels taken for an image whose file is missing: the IMAGE still spans
// its rectangle.
constexpr int kUnknownImagePixels = 1000;

bool Finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The drawing plane's normal, +z.
void Extrusion(TDxfWriter& w) {
  w.Point(210, 0, 0);
  w.Real(230, 1);
}

double Degrees(double rad) { return RadToDeg(rad); }

double NormRad(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// TEXT values: "^" starts a control character in DXF text and "%%" a
// special character, so both are written as their literal forms.
std::u16string TextValue(std::u16string_view s) {
  const bool percents = s.find(u"%%") != std::u16string_view::npos;
  std::u16string r;
  for (const char16_t c : s) {
    if (c == u'^') {
      r += u"^ ";
    } else if (c == u'%' && percents) {
      r += u"%%%";
    } else {
      r += c;
    }
  }
  return r;
}

// The Windows font file a CAD program on Windows finds for a family that
// drawings name; the IPA fonts stand in for both on Linux.
std::u16string FontFile(std::u16string_view family) {
  const bool mincho = family.find(u"明朝") != std::u16string_view::npos || family.find(u"Mincho") != std::u16string_view::npos;
  return mincho ? u"msmincho.ttc" : u"msgothic.ttc";
}

// A vertex of a hatch boundary; bulge is the tangent of a quarter of the
// arc to the next vertex (0 for a straight edge).
struct Vertex {
  double x = 0, y = 0, bulge = 0;
};

// The arc of the ellipse from start, sweep long, without its last point.
void AddArc(std::vector<Vertex>& b, double cx, double cy, double r, double f, double tilt, double start,
            double sweep) {
  if (f == 1 && r > 0) {
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 2) - 1e-9)));
    const double piece = sweep / n;
    for (int k = 0; k < n; ++k) {
      Vertex v;
      EllipsePoint(cx, cy, r, f, tilt, start + k * piece, v.x, v.y);
      v.bulge = std::tan(piece / 4);
      b.push_back(v);
    }
    return;
  }
  const int n = std::max(8, static_cast<int>(std::ceil(std::fabs(sweep) / kTwoPi * kChordsPerTurn)));
  for (int k = 0; k < n; ++k) {
    Vertex v;
    EllipsePoint(cx, cy, r, f, tilt, start + sweep * k / n, v.x, v.y);
    b.push_back(v);
  }
}

void AddPoint(std::vector<Vertex>& b, double x, double y) { b.push_back({x, y, 0}); }

void AddArcEnd(std::vector<Vertex>& b, double cx, double cy, double r, double f, double tilt, double end) {
  Vertex v;
  EllipsePoint(cx, cy, r, f, tilt, end, v.x, v.y);
  b.push_back(v);
}

// The outline of an arc-shaped solid (styles 101, 105, 106); empty for a
// style that has none.
std::vector<Vertex> SolidArcBoundary(const TEntJwwSolid& e) {
  const int sty = e.att.nPenStyle;
  const double cx = e.start_x, cy = e.start_y, r = e.end_x, f = e.end_y, tilt = e.DPoint2_x, sa = e.DPoint2_y,
               da = e.DPoint3_x, zf = e.DPoint3_y;
  auto is = [](double value, double target) { return std::fabs(value - target) <= 1e-14; };
  std::vector<Vertex> b;
  if (sty == kArcSolid) {
    if (is(zf, 100)) {
      AddArc(b, cx, cy, r, f, tilt, 0, kTwoPi);
    } else if (is(zf, 0)) {
      AddPoint(b, cx, cy);
      AddArc(b, cx, cy, r, f, tilt, sa, da);
      AddArcEnd(b, cx, cy, r, f, tilt, sa + da);
    } else if (is(zf, 5)) {
      AddArc(b, cx, cy, r, f, tilt, sa, da);
      AddArcEnd(b, cx, cy, r, f, tilt, sa + da);
    } else {
      double sx, sy, ex, ey, tx, ty;
      EllipseArcPoints(cx, cy, r, f, sa, da, tilt, sx, sy, ex, ey, tx, ty);
      AddPoint(b, tx, ty);
      AddArc(b, cx, cy, r, f, tilt, sa, da);
      AddArcEnd(b, cx, cy, r, f, tilt, sa + da);
    }
  } else if (sty == 105 || sty == 106) {
    // 106 keeps the band equally wide on both axes.
    double innerF = f;
    if (sty == 106 && !is(zf, 0)) innerF = (r * f - r) / zf + 1;
    AddArc(b, cx, cy, r, f, tilt, sa, da);
    AddArcEnd(b, cx, cy, r, f, tilt, sa + da);
    AddArc(b, cx, cy, zf, innerF, tilt, sa + da, -da);
    AddArcEnd(b, cx, cy, zf, innerF, tilt, sa);
  }
  return b;
}

}  // namespace

TDxfEntityWriter::TDxfEntityWriter(TDxfDrawing& d, const TJwData& jw, const TgraAttribute& a,
                                   std::u16string imagePrefix)
    : d_(d), jw_(jw), a_(a), imagePrefix_(std::move(imagePrefix)), now_(DateTimeNow()) {}

TDxfEntityWriter::Look TDxfEntityWriter::LookOf(const TDxfTarget& t, const TEntJwwAttr& att, bool patterned,
                                                bool widened) const {
  Look k;
  if (!t.layerZero) k.lay = std::clamp<int>(att.nGLayer, 0, 15) * 16 + std::clamp<int>(att.nLayer, 0, 15);
  k.argb = a_.GetAttrColcol(att.nPenColor);
  const int lt = att.nPenStyle;
  if (patterned && ValidLineType(lt) && a_.GetAttrTypseg(lt) > 0 && a_.GetAttrTypamp(lt) == 0) k.lineType = lt;
  if (widened) k.width = att.nPenWidth != 0 ? att.nPenWidth * 0.01 : a_.GetAttrColwid(att.nPenColor);
  return k;
}

TDxfHandle TDxfEntityWriter::Common(const TDxfTarget& t, std::string_view type, const Look& look) {
  TDxfWriter& w = *t.w;
  const TDxfHandle h = d_.handles.New();
  w.Begin(type, h, t.owner);
  w.Str(100, "AcDbEntity");
  if (look.lay < 0) {
    w.Str(8, "0");
  } else {
    d_.layers.insert(look.lay);
    w.Str(8, DxfLayerOf(jw_, look.lay));
  }
  if (look.lineType != 0) {
    d_.lineTypes.insert(look.lineType);
    w.Str(6, DxfLineTypeName(look.lineType));
  }
  if (look.argb != 0) {
    const TDxfColor c = DxfColorOf(look.argb);
    w.Int(62, c.aci);
    if (c.hasTrue) w.Int(420, c.rgb);
  }
  if (look.width >= 0) w.Int(370, DxfLineWeight(look.width));
  // Patterns are paper millimetres: they keep their look at the drawing's scale.
  if (look.lineType != 0 && t.scale != 1) w.Real(48, t.scale);
  return h;
}

void TDxfEntityWriter::Line(const TDxfTarget& t, const TEntJwwLine& e) {
  const double s = t.scale;
  if (!Finite({e.start_x, e.start_y, e.end_x, e.end_y})) return;
  Common(t, "LINE", LookOf(t, e.att, true, true));
  t.w->Str(100, "AcDbLine");
  t.w->Point3(10, e.start_x * s, e.start_y * s);
  t.w->Point3(11, e.end_x * s, e.end_y * s);
}

void TDxfEntityWriter::Arc(const TDxfTarget& t, const TEntJwwEnko& e) {
  double r = e.dHankei, f = e.dHenpeiRitsu, start = e.radKaishiKaku, sweep = e.radEnkoKaku, tilt = e.radKatamukiKaku;
  if (!Finite({e.start_x, e.start_y, r, f, start, sweep, tilt}) || r == 0) return;
  const bool full = e.bZenEnFlg != 0 || std::fabs(sweep) >= kTwoPi - 1e-12;
  // The same curve with a positive radius, flatness and sweep, and its
  // major axis along the tilt: a point of parameter u lies at
  // rotate((r cos u, r f sin u), tilt).
  if (r < 0) {
    r = -r;
    start += kPi;
  }
  if (f < 0) {
    f = -f;
    start = -(start + sweep);
  }
  if (sweep < 0) {
    start += sweep;
    sweep = -sweep;
  }
  if (f > 1) {
    r *= f;
    f = 1 / f;
    tilt += kPi / 2;
    start -= kPi / 2;
  }
  const double s = t.scale;
  const Look look = LookOf(t, e.att, true, true);
  TDxfWriter& w = *t.w;
  if (std::fabs(f - 1) <= 1e-12) {
    Common(t, full ? "CIRCLE" : "ARC", look);
    w.Str(100, "AcDbCircle");
    w.Point3(10, e.start_x * s, e.start_y * s);
    w.Real(40, r * s);
    if (!full) {
      w.Str(100, "AcDbArc");
      w.Real(50, Degrees(NormRad(start + tilt)));
      w.Real(51, Degrees(NormRad(start + sweep + tilt)));
    }
    return;
  }
  Common(t, "ELLIPSE", look);
  w.Str(100, "AcDbEllipse");
  w.Point3(10, e.start_x * s, e.start_y * s);
  w.Point3(11, r * s * std::cos(tilt), r * s * std::sin(tilt));
  Extrusion(w);
  // A flat ellipse is a line; DXF wants some width.
  w.Real(40, std::max(f, 1e-6));
  w.Real(41, full ? 0 : NormRad(start));
  w.Real(42, full ? kTwoPi : NormRad(start) + sweep);
}

void TDxfEntityWriter::Point(const TDxfTarget& t, const TEntJwwTen& e) {
  if (!Finite({e.start_x, e.start_y})) return;
  Common(t, "POINT", LookOf(t, e.att, false, false));
  t.w->Str(100, "AcDbPoint");
  t.w->Point3(10, e.start_x * t.scale, e.start_y * t.scale);
}

std::u16string TDxfEntityWriter::StyleOf(std::u16string_view font) {
  while (font.starts_with(u'@')) font.remove_prefix(1);
  std::u16string name = DxfSymbolName(font);
  if (name.empty()) name = u"Standard";
  d_.styles.emplace(name, FontFile(font));
  return name;
}

void TDxfEntityWriter::Text(const TDxfTarget& t, const TEntJwwMoji& e) {
  if (!Finite({e.start_x, e.start_y, e.end_x, e.end_y, e.dSizeX, e.dSizeY})) return;
  // Jw_cad keeps settings as texts whose ends coincide, and never shows them.
  if (SamePoint(e.start_x, e.start_y, e.end_x, e.end_y)) {
    ++leftOut_.settingsTexts;
    return;
  }
  if (IsImageRef(e.str)) {
    Image(t, e);
    return;
  }
  const bool vertical = (e.att.sFlg & kVerticalText) != 0;
  const double h = vertical ? e.dSizeX : e.dSizeY;
  double w = vertical ? e.dSizeY : e.dSizeX;
  double x = e.start_x, y = e.start_y;
  // Texts run from their start to their end whatever their stored angle;
  // a negative width runs them backwards.
  double angle = GetAngle(e.end_x - e.start_x, e.end_y - e.start_y);
  if (w < 0) {
    angle += kPi;
    x = e.end_x;
    y = e.end_y;
    w = -w;
  }
  const std::size_t g = e.att.nGLayer;
  const double groupScale = g < jw_.EntLgrp.size() ? jw_.EntLgrp[g].adScale : 1.0;
  const std::u16string shown = ShownText(e.str, &jw_.RefList, now_, groupScale);
  // A text without height would take the style's in a CAD program.
  const double height = std::max(std::fabs(h), 1e-4);
  const std::u16string style = StyleOf(e.strFontName);
  Common(t, "TEXT", LookOf(t, e.att, false, false));
  TDxfWriter& out = *t.w;
  out.Str(100, "AcDbText");
  out.Point3(10, x * t.scale, y * t.scale);
  out.Real(40, height * t.scale);
  out.Str(1, TextValue(shown));
  out.Real(50, Degrees(NormRad(angle)));
  out.Real(41, std::max(w / height, 1e-4));
  out.Str(7, style);
  if (h < 0) out.Int(71, 4);  // upside down
  out.Str(100, "AcDbText");
}

TDxfImageDef& TDxfEntityWriter::ImageDef(std::u16string_view reference) {
  const std::u16string key(reference);
  if (const auto it = imageIndex_.find(key); it != imageIndex_.end()) return d_.images[it->second];
  TDxfImageDef def;
  def.handle = d_.handles.New();
  std::u16string path = key;
  if (path.starts_with(kTempFolderMark)) path = jw_.BindImageFolder + path.substr(kTempFolderMark.size());
  // A relative name is looked up in the folder of the open drawing.
  if (!ToFsPath(path).is_absolute()) path = ExtractDir(JwFileName) + path;
  const std::u16string name = ExtractName(path);
  def.name = DxfSymbolName(ChangeExtSafe(name, u""));
  if (def.name.empty()) def.name = u"image";
  for (int n = 2; std::any_of(d_.images.begin(), d_.images.end(), [&](const TDxfImageDef& i) { return i.name == def.name; }); ++n) {
    def.name = DxfSymbolName(ChangeExtSafe(name, u"")) + u"~" + IntToText(n);
  }
  FileBytes file;
  int w = 0, h = 0;
  if (file.Open(ToFsPath(path)) && ImagePixelSize(file.bytes(), w, h)) {
    def.file = imagePrefix_ + name;
    def.width = w;
    def.height = h;
    imageFiles_.emplace(def.file, std::vector<std::uint8_t>(file.bytes().begin(), file.bytes().end()));
  } else {
    ++leftOut_.imagesNotFound;
    def.file = key.starts_with(kTempFolderMark) ? name : key;
    def.width = def.height = kUnknownImagePixels;
  }
  imageIndex_.emplace(key, d_.images.size());
  d_.images.push_back(std::move(def));
  return d_.images.back();
}

// An image spans the rectangle of its width and height from its lower left
// corner, turned about that corner (the short form keeps the picture's
// proportions from its width).
void TDxfEntityWriter::Image(const TDxfTarget& t, const TEntJwwMoji& e) {
  TImageRef ref;
  const bool shortForm = ParseImageRef(e.str, ref);
  if (ref.name.empty() || !Finite({ref.width, ref.height, ref.dan}) || ref.width == 0) return;
  TDxfImageDef& def = ImageDef(ref.name);
  const double w = std::fabs(ref.width);
  const double h = shortForm ? w * def.height / def.width : std::fabs(ref.height);
  const double left = std::min(e.start_x, e.start_x + ref.width);
  const double bottom = std::min(e.start_y, e.start_y + (shortForm ? h : ref.height));
  const double a = shortForm ? 0 : DegToRad(ref.dan);
  const double s = t.scale;
  const TDxfHandle image = Common(t, "IMAGE", LookOf(t, e.att, false, false));
  const TDxfHandle reactor = d_.handles.New();
  TDxfImageDef& placed = def;
  placed.uses.push_back({image, reactor});
  TDxfWriter& out = *t.w;
  out.Str(100, "AcDbRasterImage");
  out.Int(90, 0);
  out.Point3(10, left * s, bottom * s);
  const double pw = w * s / placed.width, ph = h * s / placed.height;
  out.Point3(11, pw * std::cos(a), pw * std::sin(a));
  out.Point3(12, -ph * std::sin(a), ph * std::cos(a));
  out.Point(13, placed.width, placed.height);
  out.Hex(340, placed.handle);
  out.Int(70, 3);  // shown, shown when not aligned with the screen
  out.Int(280, 0);
  out.Int(281, 50);
  out.Int(282, 50);
  out.Int(283, 0);
  out.Hex(360, reactor);
  out.Int(71, 1);  // rectangular clip: the whole picture
  out.Int(91, 2);
  out.Point(14, -0.5, -0.5);
  out.Point(14, placed.width - 0.5, placed.height - 0.5);
  out.Int(290, 0);
}

void TDxfEntityWriter::Solid(const TDxfTarget& t, const TEntJwwSolid& e) {
  if (!Finite({e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y, e.DPoint3_x, e.DPoint3_y})) return;
  const int sty = e.att.nPenStyle;
  if (sty == 111) {
    // An outline only, drawn as the arc it follows.
    TEntJwwEnko arc;
    arc.att = e.att;
    arc.att.nPenStyle = 1;
    arc.start_x = e.start_x;
    arc.start_y = e.start_y;
    arc.dHankei = e.end_x;
    arc.dHenpeiRitsu = e.end_y;
    arc.radKatamukiKaku = e.DPoint2_x;
    arc.radKaishiKaku = e.DPoint2_y;
    arc.radEnkoKaku = e.DPoint3_x;
    arc.bZenEnFlg = std::fabs(e.DPoint3_y - 100) <= 1e-14 ? 1 : 0;
    Arc(t, arc);
    return;
  }
  std::vector<Vertex> b;
  if (sty > 100) {
    b = SolidArcBoundary(e);
  } else if (SamePoint(e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y) &&
             SamePoint(e.end_x, e.end_y, e.DPoint3_x, e.DPoint3_y)) {
    // Jw_cad draws a solid of two distinct corners as a line of its pen.
    TEntJwwLine line;
    line.att = e.att;
    line.att.nPenStyle = 1;
    line.start_x = e.start_x;
    line.start_y = e.start_y;
    line.end_x = e.end_x;
    line.end_y = e.end_y;
    Line(t, line);
    return;
  } else {
    b = {{e.start_x, e.start_y, 0}, {e.end_x, e.end_y, 0}, {e.DPoint2_x, e.DPoint2_y, 0}, {e.DPoint3_x, e.DPoint3_y, 0}};
  }
  if (b.size() < 2) return;
  Look look = LookOf(t, e.att, false, false);
  if (e.att.nPenColor == kOwnColor) look.argb = ColorRefToArgb(e.Color);
  Common(t, "HATCH", look);
  const double s = t.scale;
  const bool bulges = std::any_of(b.begin(), b.end(), [](const Vertex& v) { return v.bulge != 0; });
  TDxfWriter& w = *t.w;
  w.Str(100, "AcDbHatch");
  w.Point3(10, 0, 0);
  Extrusion(w);
  w.Str(2, "SOLID");
  w.Int(70, 1);  // filled
  w.Int(71, 0);  // not associative
  w.Int(91, 1);
  w.Int(92, 2 | 1);  // an outer polyline
  w.Int(72, bulges ? 1 : 0);
  w.Int(73, 1);  // closed
  w.Int(93, static_cast<std::int64_t>(b.size()));
  for (const Vertex& v : b) {
    w.Point(10, v.x * s, v.y * s);
    if (bulges) w.Real(42, v.bulge);
  }
  w.Int(97, 0);
  w.Int(75, 0);
  w.Int(76, 1);
  w.Int(98, 0);
}

void TDxfEntityWriter::Dimension(const TDxfTarget& t, const TEntJwwSunpo& e, bool inBlock) {
  TDxfBlock block;
  block.name = u"*U" + IntToText(++anonymousBlocks_);
  block.anonymous = true;
  block.record = d_.handles.New();
  block.begin = d_.handles.New();
  block.end = d_.handles.New();
  TDxfWriter parts;
  const TDxfTarget inner{&parts, block.record, t.scale, true};
  Line(inner, e.Sen);
  Text(inner, e.Moji);
  if (e.bSxfMode != 0) {
    for (const TEntJwwLine* ho : {&e.Ho1, &e.Ho2}) {
      if (inBlock || SunpoHasHo(*ho)) Line(inner, *ho);
    }
    for (const TEntJwwTen* te : {&e.Te1, &e.Te2}) {
      if (inBlock || SunpoHasTe(*te)) Point(inner, *te);
    }
  }
  block.entities = std::move(parts.Text());
  const std::u16string name = block.name;
  d_.blocks.push_back(std::move(block));
  Insert(t, e.att, name, 0, 0, 1, 1, 0);
}

void TDxfEntityWriter::Insert(const TDxfTarget& t, const TEntJwwAttr& att, std::u16string_view block, double x,
                              double y, double sx, double sy, double angleDeg) {
  if (!Finite({x, y, sx, sy, angleDeg})) return;
  Look look = LookOf(t, att, false, false);
  look.argb = 0;  // the block's entities have their own colours
  Common(t, "INSERT", look);
  TDxfWriter& w = *t.w;
  w.Str(100, "AcDbBlockReference");
  w.Str(2, block);
  w.Point3(10, x * t.scale, y * t.scale);
  w.Real(41, sx);
  w.Real(42, sy);
  w.Real(43, 1);
  w.Real(50, angleDeg);
}
