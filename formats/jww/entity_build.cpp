// Building the element lists element by element.
#include <cmath>
#include <new>

#include "formats/jww/jww_doc_base.h"
#include "foundation/geometry.h"
#include "foundation/strings.h"

namespace {

// Every angle taken in degrees is multiplied by this before it is stored, e.g. 90 * kRadPerDeg =
// pi/2, so the records hold radians.
constexpr double kRadPerDeg = kPi / 180.0;
// Set on a dimension's own attribute and ORed into its line and supplementary lines; it is the
// same bit LineFlags gives for input bit 0x2, so a dimension line carries it whatever fl holds.
constexpr std::uint16_t kDimensionFlag = 0x2000;
// ORed into the attribute of a dimension's text; it is the same pair of bits that MojiFlags gives
// for input bit 0x2.
constexpr std::uint16_t kDimensionTextFlags = 0x4010;
// Smallest scale taken as given; below it a placement or marker scale is 1.
constexpr double kMinScale = 1e-10;

// Attribute arguments shared by every entry point, packed once so that each builder takes them as
// one value; MakeAttr is the only place they become a record attribute.
struct Common {
  // As MakeAttr uses them: cn becomes the group, lg and ly the group layer and layer, co, tp and
  // wd the pen colour, style and width, and fl the input bit set that the Flags tables translate.
  int cn, lg, ly, co, tp, wd, fl;
};

// Any layer outside 0..15 becomes 0, e.g. 16 or -1 both give 0; both layer fields of every
// attribute pass through here.
int LayerOr0(int v) { return v >= 0 && v <= 15 ? v : 0; }

// Translates a bit set by a table of (input bit, output bit) pairs: each pair whose input bit is
// set in fl ORs in its output bit, and input bits with no pair are dropped. Example with
// LineFlags: fl 0x5 sets 0x1 and 0x4, giving 0x20 | 0x800 = 0x820.
std::uint16_t Bits(int fl, std::initializer_list<std::pair<int, int>> map) {
  int out = 0;
  for (const auto& [from, to] : map) {
    if (fl & from) out |= to;
  }
  // Every output bit in the tables is at most 0x8000, so the narrowing keeps all of them.
  return static_cast<std::uint16_t>(out);
}

// Each element kind has its own table, so one input bit can mean different output bits: 0x2 gives
// 0x2000 for lines and solids but 0x40 for arcs and points.
std::uint16_t LineFlags(int fl) { return Bits(fl, {{0x1, 0x20}, {0x2, 0x2000}, {0x4, 0x800}, {0x8, 0x8000}, {0x10, 0x1000}}); }
// Input bit 0x8 has no pair here; Arc reads it as the full-circle switch and Ten as the
// temporary-point switch instead.
std::uint16_t ArcTenFlags(int fl) { return Bits(fl, {{0x1, 0x20}, {0x2, 0x40}, {0x4, 0x10}, {0x10, 0x80}}); }
// Also used for block references in AddBlock.
std::uint16_t SolidFlags(int fl) { return Bits(fl, {{0x1, 0x20}, {0x2, 0x2000}, {0x4, 0x800}, {0x8, 0x1000}}); }
// Input bit 0x1 has no pair, and 0x2 yields two output bits at once; bit 0x4 of the same fl is
// also read by MojiAt to choose vertical measuring.
std::uint16_t MojiFlags(int fl) {
  return Bits(fl, {{0x2, 0x4010},
                   {0x4, 0x20},
                   {0x8, 0x40},
                   {0x10, 0x80},
                   {0x20, 0x100},
                   {0x40, 0x200},
                   {0x80, 0x400},
                   {0x100, 0x1000},
                   {0x200, 0x8000},
                   {0x400, 0x2000},
                   {0x800, 0x800}});
}

// Colour and style come in apart from c because callers pass the values left after Col_Check or
// ColLtp_Check, or a substituted style; only the layers are clamped, the other values are cast to
// the field widths as given.
TEntJwwAttr MakeAttr(const Common& c, int co, int tp, std::uint16_t flags) {
  TEntJwwAttr a;
  a.lGroup = static_cast<std::uint32_t>(c.cn);
  a.nGLayer = static_cast<std::uint16_t>(LayerOr0(c.lg));
  a.nLayer = static_cast<std::uint16_t>(LayerOr0(c.ly));
  a.nPenColor = static_cast<std::uint16_t>(co);
  a.nPenStyle = static_cast<std::uint8_t>(tp);
  a.nPenWidth = static_cast<std::uint16_t>(c.wd);
  a.sFlg = flags;
  return a;
}

}  // namespace

// Builds records for TJwwDocBase; a list is the main list (bdn -1) or
// definition bdn.
class EntityBuilder {
 public:
  using LR = TJwwDocBase::ListRefs;

  // Adds rec to the vector that member selects in list bdn and records (kind, index) in that
  // list's order list, then counts it. An allocation failure in either push_back returns false
  // with the list as before, so the vector, the order list and the count stay in step.
  template <class Rec>
  static bool Append(TJwwDocBase& d, int bdn, std::vector<Rec>* TJwwDocBase::ListRefs::* member, Rec&& rec,
                     int kind) {
    // The members of t are dereferenced, so they point at the document's vectors and every push
    // lands there, not in a copy.
    const TJwwDocBase::ListRefs t = d.Lists(bdn);
    std::vector<Rec>& v = *(t.*member);
    try {
      v.push_back(std::move(rec));
      try {
        // The index is the new record's place in its own vector, e.g. the third line of a list is
        // stored as (kEntLine, 2).
        t.no->push_back({kind, static_cast<std::int32_t>(v.size() - 1)});
      } catch (const std::bad_alloc&) {
        // Undoes the record so that no record sits in its vector without an entry in the order
        // list.
        v.pop_back();
        return false;
      }
    } catch (const std::bad_alloc&) {
      return false;
    }
    // Counted only once both pushes have succeeded.
    ++*t.count;
    return true;
  }

  // Copies of co and tp are handed to ColLtp_Check and whatever they hold afterwards goes into the
  // attribute; c itself is left as given.
  static TEntJwwLine Line(const TJwwDocBase& d, const Common& c, double px1, double py1, double px2, double py2) {
    int co = c.co;
    int tp = c.tp;
    d.ColLtp_Check(co, tp);
    return {MakeAttr(c, co, tp, LineFlags(c.fl)), px1, py1, px2, py2};
  }

  static TEntJwwEnko Arc(const TJwwDocBase& d, const Common& c, double px, double py, double pr, double ph,
                         double psa, double pda, double pka) {
    int co = c.co;
    int tp = c.tp;
    d.ColLtp_Check(co, tp);
    TEntJwwEnko e;
    e.att = MakeAttr(c, co, tp, ArcTenFlags(c.fl));
    e.start_x = px;
    e.start_y = py;
    e.dHankei = pr;
    e.dHenpeiRitsu = ph;
    // Bit 0x8 of fl makes a full circle: start 0 and sweep 360 degrees (2 pi), ignoring psa and
    // pda, with bZenEnFlg 1. Otherwise psa 30 and pda 90 store pi/6 and pi/2. The tilt pka is
    // converted in both cases.
    const bool full = (c.fl & 0x8) != 0;
    e.radKaishiKaku = full ? 0 : psa * kRadPerDeg;
    e.radEnkoKaku = (full ? 360.0 : pda) * kRadPerDeg;
    e.radKatamukiKaku = pka * kRadPerDeg;
    e.bZenEnFlg = full ? 1 : 0;
    return e;
  }

  static TEntJwwTen Ten(const TJwwDocBase& d, const Common& c, double px, double py, double pa, double pb) {
    // A temporary point always gets code 0, whatever tp holds; otherwise tp is the code, and
    // anything outside -7..11 also becomes 0.
    const bool temporary = (c.fl & 0x8) != 0;
    int code = temporary ? 0 : c.tp;
    if (code < -7 || code > 11) code = 0;
    int co = c.co;
    // Only the colour is checked here, because tp serves as the code and not as a pen style.
    d.Col_Check(co);
    TEntJwwTen e;
    // A nonzero code selects kMarkerStyle as pen style, code 0 selects style 1.
    e.att = MakeAttr(c, co, code != 0 ? kMarkerStyle : 1, ArcTenFlags(c.fl));
    e.start_x = px;
    e.start_y = py;
    e.bKariten = temporary ? 1 : 0;
    e.nCode = static_cast<std::uint32_t>(code);
    e.radKaitenKaku = pa * kRadPerDeg;
    // Any scale below kMinScale, zero and negatives included, becomes 1.0, e.g. pb 0 or -2 gives 1
    // while pb 2.5 is kept.
    e.dBairitsu = pb < kMinScale ? 1.0 : pb;
    return e;
  }

  static TEntJwwMoji Moji(const TJwwDocBase& d, const Common& c, int ms, double px1, double py1, double px2,
                          double py2, double pw, double ph, double pd, double pa, std::u16string_view pf,
                          std::u16string_view ps) {
    // A reference-point value outside 1..9 falls back to 1.
    int tp = c.tp >= 1 && c.tp <= 9 ? c.tp : 1;
    int co = c.co;
    // The low four decimal digits of ms pick a text style. For 1..10, if TextStyle(style - 1)
    // exists, its colour, sizes and spacing replace co, pw, ph and pd and ms is kept. Any other
    // value is removed from ms: ms 20012 gives style 12 and ms 20000. A negative ms gives a
    // negative remainder and is cleared the same way: -5 becomes 0.
    const int style = ms % 10000;
    if (style >= 1 && style <= 10) {
      // When TextStyle returns null, the given colour and sizes stay and ms keeps its low digits.
      if (const TEntJwwMojiType* t = d.TextStyle(style - 1)) {
        co = t->anMojiCol;
        pw = t->adMojiX;
        ph = t->adMojiY;
        pd = t->adMojiD;
      }
    } else {
      ms -= style;
    }
    // Runs after the style substitution, so a colour taken from a text style is checked too.
    d.Col_Check(co);
    TEntJwwMoji e;
    e.att = MakeAttr(c, co, tp, MojiFlags(c.fl));
    e.start_x = px1;
    e.start_y = py1;
    e.end_x = px2;
    e.end_y = py2;
    e.nMojiShu = static_cast<std::uint32_t>(ms);
    e.dSizeX = pw;
    e.dSizeY = ph;
    e.dKankaku = pd;
    e.degKakudo = pa;
    e.strFontName = pf;
    e.str = ps;
    return e;
  }

  // The text by reference point: tp (1..9) names the point of the text's box.
  static TEntJwwMoji MojiAt(const TJwwDocBase& d, const Common& c, int ms, double px, double py, double pw,
                            double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps) {
    // Same fallback as Moji: a value outside 1..9 measures from point 1.
    const int tp = c.tp >= 1 && c.tp <= 9 ? c.tp : 1;
    // Bit 0x4 of fl measures vertically: the length comes from the height and spacing and the box
    // height is pw; otherwise the length comes from pw and spacing and the height is ph.
    const bool vertical = (c.fl & 0x4) != 0;
    const double length = vertical ? TextLengthFixed(ph, pd, ps) : TextLengthHW(pw, pd, ps);
    const double height = vertical ? pw : ph;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    // tp - 1 turns the 1-based reference point into the index these helpers take; the first call
    // gives the start point, the second converts the same point to point 2 for the end.
    BasePtToOrigin(tp - 1, px, py, length, height, pa, x1, y1);
    BasePtConvert(tp - 1, 2, px, py, length, height, pa, x2, y2);
    // The box is measured from the sizes as passed; a text style applied inside Moji replaces the
    // sizes but leaves these end points as computed.
    return Moji(d, c, ms, x1, y1, x2, y2, pw, ph, pd, pa, pf, ps);
  }

  // A dimension without its optional parts: those are copies of its
  // attribute with zero coordinates.
  static TEntJwwSunpo Sunpo(const TJwwDocBase& d, const Common& c, double px1, double py1, double px2,
                            double py2, TEntJwwMoji&& text) {
    int co = c.co;
    int tp = c.tp;
    // The dimension's own attribute and its line share the same checked colour and style.
    d.ColLtp_Check(co, tp);
    TEntJwwSunpo e;
    // The dimension's attribute carries only kDimensionFlag, while its line adds the LineFlags
    // translation of fl.
    e.att = MakeAttr(c, co, tp, kDimensionFlag);
    e.Sen = {MakeAttr(c, co, tp, static_cast<std::uint16_t>(kDimensionFlag | LineFlags(c.fl))), px1, py1, px2, py2};
    e.Moji = std::move(text);
    // The text was built from its own colour, style, width and flags; only the dimension-text bits
    // are added here, keeping its other flags.
    e.Moji.att.sFlg = static_cast<std::uint16_t>(e.Moji.att.sFlg | kDimensionTextFlags);
    // 0 until AddParts runs, which always sets it to 1.
    e.bSxfMode = 0;
    e.Ho1 = e.Ho2 = TEntJwwLine{e.att};
    e.Te1 = e.Te2 = e.Kt1 = e.Kt2 = TEntJwwTen{e.att};
    return e;
  }

  // Sets bSxfMode to 1 even when every part has ex 0; a part with ex 0 keeps the placeholder that
  // Sunpo made.
  static void AddParts(const TJwwDocBase& d, const Common& c, TEntJwwSunpo& e, const TSunpoParts& p) {
    e.bSxfMode = 1;
    const auto line = [&](const TSunpoLineArg& a, TEntJwwLine& out) {
      if (a.ex == 0) return;
      // A supplementary line keeps the group and layers of c but takes its own colour, style,
      // width and flags through Line, so it is checked and flagged like any line before
      // kDimensionFlag is added.
      out = Line(d, {c.cn, c.lg, c.ly, a.co, a.tp, a.wd, a.fl}, a.px1, a.py1, a.px2, a.py2);
      out.att.sFlg = static_cast<std::uint16_t>(out.att.sFlg | kDimensionFlag);
    };
    line(p.ho1, e.Ho1);
    line(p.ho2, e.Ho2);
    // Markers are placed at the ends of the dimension line already stored in e.
    const TEntJwwLine& s = e.Sen;
    const auto mark = [&](const TSunpoMarkArg& a, double x, double y, TEntJwwTen& out) {
      if (a.ex == 0) return;
      // A marker starts from the dimension's attribute, flags included; a marker with code 0 ends
      // as a plain point at that end with style 1 and no rotation.
      out = TEntJwwTen{e.att};
      out.att.nPenStyle = a.code != 0 ? kMarkerStyle : 1;
      out.start_x = x;
      out.start_y = y;
      if (a.code == 0) return;
      out.nCode = static_cast<std::uint32_t>(a.code);
      // ex 1 turns the marker toward the start point of the line, any other nonzero ex toward the
      // end: for a line (0,0) to (10,0), ex 1 uses the angle of (-10, 0) and ex 2 that of (10, 0),
      // at both ends alike.
      const double toFirst = GetAngle(s.start_x - s.end_x, s.start_y - s.end_y);
      out.radKaitenKaku = a.ex == 1 ? toFirst : GetAngle(s.end_x - s.start_x, s.end_y - s.start_y);
      // The same floor as Ten: a scale below kMinScale becomes 1.0.
      out.dBairitsu = a.pb < kMinScale ? 1.0 : a.pb;
    };
    mark(p.te1, s.start_x, s.start_y, e.Te1);
    mark(p.te2, s.end_x, s.end_y, e.Te2);
    // Reference points become temporary points with pen style 1 at the coordinates given, with no
    // code or rotation set.
    const auto ref = [&](const TSunpoRefArg& a, TEntJwwTen& out) {
      if (a.ex == 0) return;
      out = TEntJwwTen{e.att};
      out.att.nPenStyle = 1;
      out.start_x = a.px;
      out.start_y = a.py;
      out.bKariten = 1;
    };
    ref(p.kt1, e.Kt1);
    ref(p.kt2, e.Kt2);
  }

  // Extension line from reference point k towards the end p of the
  // dimension line: from d1 off k to d2 beyond p.
  static TEntJwwLine Extension(const TEntJwwAttr& att, double kx, double ky, double px, double py, double d1,
                               double d2) {
    // The unit vector from k to p places both ends; when k and p coincide len is 0, the unit is 0,
    // and the line shrinks to the two points k and p. Example: k (0,0), p (0,10), d1 2, d2 3 gives
    // (0,2) to (0,13).
    const double len = GetDist(kx, ky, px, py);
    const double ux = len > 0 ? (px - kx) / len : 0;
    const double uy = len > 0 ? (py - ky) / len : 0;
    return {att, kx + ux * d1, ky + uy * d1, px + ux * d2, py + uy * d2};
  }

  static TEntJwwSolid Solid(const TJwwDocBase& d, const Common& c, int style, int fc, double x1, double y1,
                            double x2, double y2, double x3, double y3, double x4, double y4) {
    int co = c.co;
    int tp = style;
    // For arc solids only the colour is checked and style passes through as the pen style; for
    // others copies of colour and style go to ColLtp_Check.
    if (IsArcSolid(style)) {
      d.Col_Check(co);
    } else {
      d.ColLtp_Check(co, tp);
    }
    // A fill colour outside 0..0xFFFFFF becomes 0.
    if (fc < 0 || fc > 0xFFFFFF) fc = 0;
    TEntJwwSolid e;
    e.att = MakeAttr(c, co, tp, SolidFlags(c.fl));
    // Arc solids reuse these eight fields for centre, radii, angles and one extra value, in the
    // order AddSolidC, AddSolidD and AddEntSolidA pass them.
    e.start_x = x1;
    e.start_y = y1;
    e.end_x = x2;
    e.end_y = y2;
    e.DPoint2_x = x3;
    e.DPoint2_y = y3;
    e.DPoint3_x = x4;
    e.DPoint3_y = y4;
    // The fill colour is kept only when the checked colour equals kOwnColor; any other colour
    // stores 0.
    e.Color = co == kOwnColor ? static_cast<std::uint32_t>(fc) : 0;
    return e;
  }

  static bool AddBlock(TJwwDocBase& d, int bdn, const Common& c, int bn, double px, double py, double pbx,
                       double pby, double pa) {
    // The referenced definition bn must pass ValidDef, otherwise nothing is built and false is
    // returned.
    if (!d.ValidDef(bn)) return false;
    int co = c.co;
    int tp = c.tp;
    d.ColLtp_Check(co, tp);
    // Bit 0x10 of fl adds 0x40 to the pen style after the check, so the check never sees that bit.
    if (c.fl & 0x10) tp |= 0x40;
    TEntJwwBlock e;
    e.att = MakeAttr(c, co, tp, SolidFlags(c.fl));
    e.DPKijunTen_x = px;
    e.DPKijunTen_y = py;
    // Only a scale whose magnitude is below kMinScale becomes 1.0; unlike Ten, a negative scale
    // such as -2 is kept.
    e.dBairitsuX = std::abs(pbx) < kMinScale ? 1.0 : pbx;
    e.dBairitsuY = std::abs(pby) < kMinScale ? 1.0 : pby;
    e.radKaitenKaku = pa * kRadPerDeg;
    e.nNumber = static_cast<std::uint32_t>(bn);
    return Append(d, bdn, &TJwwDocBase::ListRefs::block, std::move(e), kEntBlock);
  }

  static bool AddLine(TJwwDocBase& d, int bdn, const Common& c, double px1, double py1, double px2, double py2) {
    return Append(d, bdn, &LR::line, Line(d, c, px1, py1, px2, py2), kEntLine);
  }
  static bool AddArc(TJwwDocBase& d, int bdn, const Common& c, double px, double py, double pr, double ph,
                     double psa, double pda, double pka) {
    return Append(d, bdn, &LR::enko, Arc(d, c, px, py, pr, ph, psa, pda, pka), kEntEnko);
  }
  static bool AddTen(TJwwDocBase& d, int bdn, const Common& c, double px, double py, double pa, double pb) {
    return Append(d, bdn, &LR::ten, Ten(d, c, px, py, pa, pb), kEntTen);
  }
  static bool AddMoji(TJwwDocBase& d, int bdn, const Common& c, int ms, double px1, double py1, double px2,
                      double py2, double pw, double ph, double pd, double pa, std::u16string_view pf,
                      std::u16string_view ps) {
    return Append(d, bdn, &LR::moji, Moji(d, c, ms, px1, py1, px2, py2, pw, ph, pd, pa, pf, ps), kEntMoji);
  }
  // The reference-point form: MojiAt derives both end points before Moji builds the record.
  static bool AddMoji(TJwwDocBase& d, int bdn, const Common& c, int ms, double px, double py, double pw, double ph,
                      double pd, double pa, std::u16string_view pf, std::u16string_view ps) {
    return Append(d, bdn, &LR::moji, MojiAt(d, c, ms, px, py, pw, ph, pd, pa, pf, ps), kEntMoji);
  }
  // The text gets the group and layers of c with its own colour, style, width and flags in t, and
  // is built first so Sunpo can take it; parts are optional here.
  static bool AddSunpo(TJwwDocBase& d, int bdn, const Common& c, double px1, double py1, double px2, double py2,
                       int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4,
                       double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps,
                       const TSunpoParts* parts = nullptr) {
    const Common t{c.cn, c.lg, c.ly, co2, tp2, wd2, fl2};
    TEntJwwSunpo e = Sunpo(d, c, px1, py1, px2, py2, Moji(d, t, ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps));
    if (parts != nullptr) AddParts(d, c, e, *parts);
    return Append(d, bdn, &LR::sunpo, std::move(e), kEntSunpo);
  }
  static bool AddSunpo(TJwwDocBase& d, int bdn, const Common& c, double px1, double py1, double px2, double py2,
                       int co2, int tp2, int wd2, int fl2, int ms, double px, double py, double pw, double ph,
                       double pd, double pa, std::u16string_view pf, std::u16string_view ps,
                       const TSunpoParts* parts = nullptr) {
    const Common t{c.cn, c.lg, c.ly, co2, tp2, wd2, fl2};
    TEntJwwSunpo e = Sunpo(d, c, px1, py1, px2, py2, MojiAt(d, t, ms, px, py, pw, ph, pd, pa, pf, ps));
    if (parts != nullptr) AddParts(d, c, e, *parts);
    return Append(d, bdn, &LR::sunpo, std::move(e), kEntSunpo);
  }
  // Here parts are required; after AddParts the two extension lines replace Ho1 and Ho2 whatever
  // AddParts put there, using the dimension line's attribute and the kt1 and kt2 coordinates even
  // when their ex is 0.
  static bool AddSunpo(TJwwDocBase& d, int bdn, const Common& c, double px1, double py1, double px2, double py2,
                       int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4,
                       double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps,
                       const TSunpoParts& parts, double d1, double d2) {
    const Common t{c.cn, c.lg, c.ly, co2, tp2, wd2, fl2};
    TEntJwwSunpo e = Sunpo(d, c, px1, py1, px2, py2, Moji(d, t, ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps));
    AddParts(d, c, e, parts);
    e.Ho1 = Extension(e.Sen.att, parts.kt1.px, parts.kt1.py, px1, py1, d1, d2);
    e.Ho2 = Extension(e.Sen.att, parts.kt2.px, parts.kt2.py, px2, py2, d1, d2);
    return Append(d, bdn, &LR::sunpo, std::move(e), kEntSunpo);
  }
  static bool AddSolid(TJwwDocBase& d, int bdn, const Common& c, int style, int fc, double x1, double y1, double x2,
                       double y2, double x3, double y3, double x4, double y4) {
    return Append(d, bdn, &LR::solid, Solid(d, c, style, fc, x1, y1, x2, y2, x3, y3, x4, y4), kEntSolid);
  }
  // Arc solids: 111 disc or sector, 101 arc-bounded shapes, 105 and 106 rings.
  static bool AddSolidC(TJwwDocBase& d, int bdn, const Common& c, int fc, double px, double py, double pr,
                        double ph, double pka, double psa, double pda) {
    // c.tp picks only the shape here, since Solid uses the fixed style 101 as pen style: tp 1
    // stores 0 in the last field, 2 stores 5, 3 stores -1, and any other value stores 100 and
    // replaces the angles with a full 0..360 sweep.
    double k = 100;
    switch (c.tp) {
      case 1: k = 0; break;
      case 2: k = 5; break;
      case 3: k = -1; break;
      default:
        psa = 0;
        pda = 360;
        break;
    }
    // Field order: centre, radius, the ph value, then tilt, start and sweep in radians, then k in
    // the last field.
    return AddSolid(d, bdn, c, 101, fc, px, py, pr, ph, pka * kRadPerDeg, psa * kRadPerDeg, pda * kRadPerDeg, k);
  }
  static bool AddSolidD(TJwwDocBase& d, int bdn, const Common& c, int fc, double px, double py, double pr,
                        double pri, double ph, double pka, double psa, double pda) {
    // tp 2 selects 106, any other tp 105; the inner radius pri goes into the last field.
    return AddSolid(d, bdn, c, c.tp == 2 ? 106 : 105, fc, px, py, pr, ph, pka * kRadPerDeg, psa * kRadPerDeg,
                    pda * kRadPerDeg, pri);
  }
};

namespace {

using EB = EntityBuilder;

}  // namespace

// Reserves room for 1000 more records in each of the eight vectors of the main list and of every
// existing definition, so a batch of adds grows them less often. On allocation failure it returns
// false and reservations already made stay; definitions made later get none.
bool TJwwDocBase::AddEntPre() {
  const auto more = [](ListRefs t) {
    t.no->reserve(t.no->size() + 1000);
    t.line->reserve(t.line->size() + 1000);
    t.enko->reserve(t.enko->size() + 1000);
    t.ten->reserve(t.ten->size() + 1000);
    t.moji->reserve(t.moji->size() + 1000);
    t.sunpo->reserve(t.sunpo->size() + 1000);
    t.solid->reserve(t.solid->size() + 1000);
    t.block->reserve(t.block->size() + 1000);
  };
  try {
    more(MainLists());
    for (auto& d : EntBlockDef) more(DefLists(d));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool TJwwDocBase::AddEntPost() {
  // Trims the reserved room before the block tree is built from the finished lists; the result is
  // always true.
  ShrinkArrays();
  MakeBlockTree();
  return true;
}

// Every AddEnt entry point builds into the main list by passing -1 as the list number.
bool TJwwDocBase::AddEntLine(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddLine(*this, -1, c, px1, py1, px2, py2);
}

bool TJwwDocBase::AddEntArc(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px, double py, double pr, double ph, double psa, double pda, double pka) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddArc(*this, -1, c, px, py, pr, ph, psa, pda, pka);
}

bool TJwwDocBase::AddEntTen(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px, double py, double pa, double pb) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddTen(*this, -1, c, px, py, pa, pb);
}

bool TJwwDocBase::AddEntMoji(int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms, double px1, double py1, double px2, double py2, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddMoji(*this, -1, c, ms, px1, py1, px2, py2, pw, ph, pd, pa, pf, ps);
}

bool TJwwDocBase::AddEntMoji(int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms, double px, double py, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddMoji(*this, -1, c, ms, px, py, pw, ph, pd, pa, pf, ps);
}

bool TJwwDocBase::AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddSunpo(*this, -1, c, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps);
}

bool TJwwDocBase::AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px, double py, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddSunpo(*this, -1, c, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px, py, pw, ph, pd, pa, pf, ps);
}

bool TJwwDocBase::AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps, const TSunpoParts& parts) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddSunpo(*this, -1, c, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps, &parts);
}

bool TJwwDocBase::AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px, double py, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps, const TSunpoParts& parts) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddSunpo(*this, -1, c, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px, py, pw, ph, pd, pa, pf, ps, &parts);
}

bool TJwwDocBase::AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps, const TSunpoParts& parts, double d1, double d2) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddSunpo(*this, -1, c, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps, parts, d1, d2);
}

bool TJwwDocBase::AddEntSolid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1, double py1, double px2, double py2, double px3, double py3, double px4, double py4) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  // The caller's tp is the solid style, handed on to Solid as style.
  return EB::AddSolid(*this, -1, c, c.tp, fc, px1, py1, px2, py2, px3, py3, px4, py4);
}

bool TJwwDocBase::AddEntSolid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1, double py1, double px2, double py2, double px3, double py3) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  // The three-point form repeats the first point as the fourth, so the stored shape closes on
  // itself.
  return EB::AddSolid(*this, -1, c, c.tp, fc, px1, py1, px2, py2, px3, py3, px1, py1);
}

bool TJwwDocBase::AddEntSolid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1, double py1, double px2, double py2) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  // The two-point form repeats the second point as the third and fourth.
  return EB::AddSolid(*this, -1, c, c.tp, fc, px1, py1, px2, py2, px2, py2, px2, py2);
}

bool TJwwDocBase::AddEntSolidA(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double ph, double pka) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  // Without angles the sector spans 0 to kTwoPi and the last field holds 100.0; the form with
  // angles stores 0 there.
  return EB::AddSolid(*this, -1, c, 111, fc, px, py, pr, ph, pka * kRadPerDeg, 0, kTwoPi, 100.0);
}

bool TJwwDocBase::AddEntSolidA(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double ph, double pka, double psa, double pda) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddSolid(*this, -1, c, 111, fc, px, py, pr, ph, pka * kRadPerDeg, psa * kRadPerDeg, pda * kRadPerDeg, 0);
}

bool TJwwDocBase::AddEntSolidC(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double ph, double pka, double psa, double pda) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddSolidC(*this, -1, c, fc, px, py, pr, ph, pka, psa, pda);
}

bool TJwwDocBase::AddEntSolidD(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double pri, double ph, double pka, double psa, double pda) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddSolidD(*this, -1, c, fc, px, py, pr, pri, ph, pka, psa, pda);
}

bool TJwwDocBase::AddEntBlock(int cn, int lg, int ly, int co, int tp, int wd, int fl, int bn, double px, double py, double pbx, double pby, double pa) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return EB::AddBlock(*this, -1, c, bn, px, py, pbx, pby, pa);
}

// Every AddBlk entry point checks ValidDef(bdn) first; the && means nothing is built or appended
// for an invalid definition number.
bool TJwwDocBase::AddBlkLine(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddLine(*this, bdn, c, px1, py1, px2, py2);
}

bool TJwwDocBase::AddBlkArc(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px, double py, double pr, double ph, double psa, double pda, double pka) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddArc(*this, bdn, c, px, py, pr, ph, psa, pda, pka);
}

bool TJwwDocBase::AddBlkTen(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px, double py, double pa, double pb) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddTen(*this, bdn, c, px, py, pa, pb);
}

bool TJwwDocBase::AddBlkMoji(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms, double px1, double py1, double px2, double py2, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddMoji(*this, bdn, c, ms, px1, py1, px2, py2, pw, ph, pd, pa, pf, ps);
}

bool TJwwDocBase::AddBlkMoji(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms, double px, double py, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddMoji(*this, bdn, c, ms, px, py, pw, ph, pd, pa, pf, ps);
}

bool TJwwDocBase::AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddSunpo(*this, bdn, c, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps);
}

bool TJwwDocBase::AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px, double py, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddSunpo(*this, bdn, c, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px, py, pw, ph, pd, pa, pf, ps);
}

bool TJwwDocBase::AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps, const TSunpoParts& parts) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddSunpo(*this, bdn, c, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps, &parts);
}

bool TJwwDocBase::AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px, double py, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps, const TSunpoParts& parts) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddSunpo(*this, bdn, c, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px, py, pw, ph, pd, pa, pf, ps, &parts);
}

bool TJwwDocBase::AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps, const TSunpoParts& parts, double d1, double d2) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddSunpo(*this, bdn, c, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps, parts, d1, d2);
}

bool TJwwDocBase::AddBlkSolid(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1, double py1, double px2, double py2, double px3, double py3, double px4, double py4) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddSolid(*this, bdn, c, c.tp, fc, px1, py1, px2, py2, px3, py3, px4, py4);
}

bool TJwwDocBase::AddBlkSolid(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1, double py1, double px2, double py2, double px3, double py3) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddSolid(*this, bdn, c, c.tp, fc, px1, py1, px2, py2, px3, py3, px1, py1);
}

bool TJwwDocBase::AddBlkSolid(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1, double py1, double px2, double py2) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddSolid(*this, bdn, c, c.tp, fc, px1, py1, px2, py2, px2, py2, px2, py2);
}

bool TJwwDocBase::AddBlkSolidA(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double ph, double pka) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddSolid(*this, bdn, c, 111, fc, px, py, pr, ph, pka * kRadPerDeg, 0, kTwoPi, 100.0);
}

bool TJwwDocBase::AddBlkSolidA(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double ph, double pka, double psa, double pda) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddSolid(*this, bdn, c, 111, fc, px, py, pr, ph, pka * kRadPerDeg, psa * kRadPerDeg, pda * kRadPerDeg, 0);
}

bool TJwwDocBase::AddBlkSolidC(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double ph, double pka, double psa, double pda) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddSolidC(*this, bdn, c, fc, px, py, pr, ph, pka, psa, pda);
}

bool TJwwDocBase::AddBlkSolidD(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double pri, double ph, double pka, double psa, double pda) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddSolidD(*this, bdn, c, fc, px, py, pr, pri, ph, pka, psa, pda);
}

// Two definitions must pass: bdn, the list that receives the reference, and bn, the definition it
// refers to, which AddBlock checks.
bool TJwwDocBase::AddBlkBlock(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int bn, double px, double py, double pbx, double pby, double pa) {
  const Common c{cn, lg, ly, co, tp, wd, fl};
  return ValidDef(bdn) && EB::AddBlock(*this, bdn, c, bn, px, py, pbx, pby, pa);
}
