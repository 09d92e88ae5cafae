/*
 * Holds the graphic attributes of a drawing: the pen-colour table, the line-type table, and the
 * states and names of layer groups and layers. The constructor sizes every table and then calls
 * DataInit to fill in the defaults. Each accessor that takes a Jw_cad number maps it to a table
 * index with ColNoToIndex or TypNoToIndex, then calls the underscore variant. That variant goes
 * through Col, Typ, ValidGroup or ValidLayer, so an unknown number is ignored when setting and
 * returns a fixed fallback when getting. In print mode GetAttrColcol_ also rewrites colours by the
 * threshold values.
 */
#include "render/attributes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "foundation/colors.h"

std::unique_ptr<TgraAttribute> GraAtt;

namespace {

// Opaque ARGB white and black.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// Colours of pen colours 1..9 and extended colours 101..116 on a white and on
// a black background.
struct DefaultColor {
  std::uint8_t r0, g0, b0;  // white background
  std::uint8_t r1, g1, b1;  // black background
};
// The 25 rows line up with table indexes 0..24 through ColNoToIndex: pens 1..9 go to 0..8, and
// 101..116 go to 9..24 (101 - 92 = 9, 116 - 92 = 24).
constexpr DefaultColor kDefaultColors[25] = {
    {0, 192, 192, 0, 255, 255},     {0, 0, 0, 255, 255, 255},       {0, 192, 0, 0, 255, 0},
    {192, 192, 0, 255, 255, 0},     {192, 0, 192, 192, 0, 192},     {0, 0, 255, 32, 32, 255},
    {0, 128, 128, 0, 128, 128},     {255, 0, 128, 160, 0, 0},       {255, 128, 255, 192, 128, 128},
    {0, 0, 0, 255, 255, 255},       {255, 0, 0, 255, 0, 0},         {0, 255, 0, 0, 255, 0},
    {0, 0, 255, 0, 0, 255},         {255, 255, 0, 255, 255, 0},     {255, 0, 255, 255, 0, 255},
    {0, 255, 255, 0, 255, 255},     {0, 0, 0, 255, 255, 255},       {192, 0, 128, 192, 0, 128},
    {192, 128, 64, 192, 128, 64},   {255, 128, 0, 255, 128, 0},     {128, 192, 128, 128, 192, 128},
    {0, 128, 255, 0, 128, 255},     {128, 64, 255, 128, 64, 255},   {192, 192, 192, 192, 192, 192},
    {128, 128, 128, 128, 128, 128},
};

// Entry i belongs to pen colour i + 1; SetDefaultWidth and SetDefaultTenR give every other colour
// 0.18 and 0.2.
constexpr double kPenWidths[9] = {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.01};
constexpr double kPenTenR[9] = {0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.2};

// Jw_cad's random lines: digit d of the text gives (d - 1) * step.
constexpr char16_t kWavePattern[] = u"22002200202200202022002200202020";
// index is a jwvTyp index, so 9..13 are Jw_cad line types 11..15 (TypNoToIndex subtracts 2).
struct WaveType {
  int index;
  double amp;
  double step;
};
// With step 0.6, each '2' of kWavePattern gives +0.6 and each '0' gives -0.6; all 32 digits are
// used, which matches kMaxSeg.
constexpr WaveType kWaveTypes[] = {
    {9, 0.3, 0.6}, {10, 0.3, 1.2}, {11, 0.6, 1.8}, {12, 0.6, 2.4}, {13, 0.6, 3.0},
};

// Masking keeps only the low four bits, so any int gives one digit; 26 gives 'A'.
constexpr char16_t HexDigit(int k) { return u"0123456789ABCDEF"[k & 15]; }

std::u16string GroupName(int n, std::u16string_view na) {
  std::u16string s = u"[";
  s += HexDigit(n);
  s += u"] ";
  s += na;
  return s;
}

// Layer numbers run 0..255, but only n % 16 is shown, so layer 17 gets the prefix "(1) ".
std::u16string LayerName(int n, std::u16string_view na) {
  std::u16string s = u"(";
  s += HexDigit(n % 16);
  s += u") ";
  s += na;
  return s;
}

// Out-of-range input falls back to 2 (normal) for a state, 1.0 for a non-positive scale, and layer
// 0 for a layer number.
int ClampState(int st) { return (st >= 0 && st <= 2) ? st : 2; }
double ClampScale(double sc) { return sc <= 0 ? 1.0 : sc; }
int ClampLayerNo(int ln) { return (ln >= 0 && ln <= 15) ? ln : 0; }

// seg becomes the count of values; callers pass at most 10, well under kMaxSeg. pa entries past
// seg are left as they were, and pit is not updated.
void SetPattern(TjwvLtype& t, std::initializer_list<double> values) {
  t.seg = static_cast<int>(values.size());
  std::copy(values.begin(), values.end(), t.pa.begin());
}

// Classic types are multiples of 0.36, computed rather than typed.
void SetUnitPattern(TjwvLtype& t, std::initializer_list<double> multiples) {
  t.seg = static_cast<int>(multiples.size());
  int i = 0;
  // {1, -2, 1} becomes 0.36, -0.72, 0.36.
  for (double m : multiples) t.pa[i++] = 0.36 * m;
}

}  // namespace

// Every table, including the backup copies, gets its fixed size before DataInit, because the
// default setters index these vectors directly.
TgraAttribute::TgraAttribute()
    : jwvCol(kColorCount),
      jwvTyp(kLtypeCount),
      jwvGLay(kGLayerCount),
      jwvGLayD(kGLayerCount),
      jwvLay(kLayerCount),
      jwvLayD(kLayerCount) {
  DataInit();
}

// 1 maps to 0, 9 to 8, 101 to 9, and 356 to 264; 0, 10..100 and anything above 356 give -1.
int TgraAttribute::ColNoToIndex(int jn) {
  if (jn >= 1 && jn <= 9) return jn - 1;
  if (jn >= 101 && jn <= 356) return jn - 92;
  return -1;
}

// 11 maps to 9, 19 to 17, 31 to 18, and 62 to 49; 10 and 20..30 give -1.
int TgraAttribute::TypNoToIndex(int jn) {
  if (jn >= 1 && jn <= 9) return jn - 1;
  if (jn >= 11 && jn <= 19) return jn - 2;
  if (jn >= 31 && jn <= 62) return jn - 13;
  return -1;
}

void TgraAttribute::DataInit() {
  DispMode = false;
  PrintMode = false;
  Sikii0 = -1;
  Sikii1 = -1;
  Sikii2 = -1;
  BkColor = 0;
  BackColor = kWhite;
  ForeColor = kBlack;
  GrayColor = RgbToArgb(128, 128, 128);
  DispHojo = false;
  DispKijun = false;
  All1ColorFlag = false;
  All1Color = kWhite;
  // BkColor and ForeColor are set above before this point, because SetDefaultColor reads both.
  SetDefaultLayer();
  SetDefaultColor();
  SetDefaultWidth();
  SetDefaultTenR();
  SetDefaultLtype();
}

// Every entry first gets ForeColor. Only when BkColor is 0 or 1 are the first 25 entries replaced
// from kDefaultColors, so indexes 25..264 (Jw_cad 117..356) always stay at ForeColor.
void TgraAttribute::SetDefaultColor() {
  for (auto& c : jwvCol) c.color = ForeColor;
  if (BkColor != 0 && BkColor != 1) return;
  for (int i = 0; i < 25; ++i) {
    const DefaultColor& d = kDefaultColors[i];
    jwvCol[i].color = BkColor == 0 ? RgbToArgb(d.r0, d.g0, d.b0) : RgbToArgb(d.r1, d.g1, d.b1);
  }
}

void TgraAttribute::SetDefaultWidth() {
  for (auto& c : jwvCol) c.width = 0.18;
  for (int i = 0; i < 9; ++i) jwvCol[i].width = kPenWidths[i];
}

void TgraAttribute::SetDefaultTenR() {
  for (auto& c : jwvCol) c.ten_r = 0.2;
  for (int i = 0; i < 9; ++i) jwvCol[i].ten_r = kPenTenR[i];
}

// Every entry is reset to a solid line first (seg 0, amp 0). Entries not assigned below, such as
// index 0 (type 1), index 18 (type 31) and indexes 33..49, stay solid.
void TgraAttribute::SetDefaultLtype() {
  for (auto& t : jwvTyp) t = TjwvLtype{};
  SetUnitPattern(jwvTyp[1], {1, -2, 1});
  SetUnitPattern(jwvTyp[2], {2, -4, 2});
  SetUnitPattern(jwvTyp[3], {3, -2, 3});
  SetUnitPattern(jwvTyp[4], {5, -2, 2, -2, 5});
  SetUnitPattern(jwvTyp[5], {13, -2, 2, -2, 13});
  SetUnitPattern(jwvTyp[6], {4, -2, 1, -2, 1, -2, 4});
  SetUnitPattern(jwvTyp[7], {12, -2, 1, -2, 1, -2, 12});
  SetUnitPattern(jwvTyp[8], {0.5, -3, 0.5});
  // A wave type uses all 32 values; its sign gives the side, and amp is non-zero.
  for (const WaveType& w : kWaveTypes) {
    TjwvLtype& t = jwvTyp[w.index];
    t.seg = TjwvLtype::kMaxSeg;
    t.amp = w.amp;
    for (int i = 0; i < TjwvLtype::kMaxSeg; ++i) t.pa[i] = (kWavePattern[i] - u'0' - 1) * w.step;
  }
  SetPattern(jwvTyp[14], {8.4, -1.2, 1.6, -1.2, 8.4});
  SetPattern(jwvTyp[15], {10.6, -1.6, 1.2, -1.6, 1.2, -1.6, 10.6});
  SetPattern(jwvTyp[16], {13.6, -1.6, 13.6});
  SetPattern(jwvTyp[17], {22, -3, 22});
  SetPattern(jwvTyp[19], {6, -1.5});
  SetPattern(jwvTyp[20], {6, -6});
  SetPattern(jwvTyp[21], {12, -1.5, 0.25, -1.5});
  SetPattern(jwvTyp[22], {12, -1.5, 0.25, -1.5, 0.25, -1.5});
  SetPattern(jwvTyp[23], {12, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5});
  SetPattern(jwvTyp[24], {0.25, -1.5});
  SetPattern(jwvTyp[25], {12, -1.5, 3.5, -1.5});
  SetPattern(jwvTyp[26], {12, -1.5, 3.5, -1.5, 3.5, -1.5});
  SetPattern(jwvTyp[27], {6, -1.5, 0.25, -1.5});
  SetPattern(jwvTyp[28], {6, -1.5, 6, -1.5, 0.25, -1.5});
  SetPattern(jwvTyp[29], {6, -1.5, 0.25, -1.5, 0.25, -1.5});
  SetPattern(jwvTyp[30], {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5});
  SetPattern(jwvTyp[31], {6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5});
  SetPattern(jwvTyp[32], {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5});
  // The pattern setters leave pit alone, so it is summed here for every entry; index 1 gets 0.36 +
  // 0.72 + 0.36 = 1.44.
  for (int n = 0; n < jwvTypN(); ++n) SetAttrTypPit_(n);
}

// Each group gets state 2, scale 1, a name with only its prefix such as "[3] ", and current layer
// 0. Each layer gets state 2 and a count of 0.
void TgraAttribute::SetDefaultLayer() {
  for (int i = 0; i < jwvGLayN(); ++i) {
    jwvGLay[i] = TjwvGLayer{2, 1.0, GroupName(i, u""), 0};
  }
  for (int j = 0; j < jwvLayN(); ++j) {
    jwvLay[j] = TjwvLayer{2, LayerName(j, u""), 0};
  }
  jwvLayFlg = false;
}

// A negative threshold turns that rule off in GetAttrColcol_; sk0 applies to all colours, sk1 to
// pens 1..9, and sk2 to the rest.
void TgraAttribute::SetPrintMode(bool m, int sk0, int sk1, int sk2) {
  PrintMode = m;
  Sikii0 = sk0;
  Sikii1 = sk1;
  Sikii2 = sk2;
}

bool TgraAttribute::GetPrintMode(int& sk0, int& sk1, int& sk2) const {
  sk0 = Sikii0;
  sk1 = Sikii1;
  sk2 = Sikii2;
  return PrintMode;
}

// Only 0 and 1 change anything. The colour table is not recomputed here, so SetDefaultColor must
// be called again for the pen defaults to follow.
void TgraAttribute::SetBackColor(int n) {
  if (n == 0) {
    BkColor = 0;
    BackColor = kWhite;
    ForeColor = kBlack;
  } else if (n == 1) {
    BkColor = 1;
    BackColor = kBlack;
    ForeColor = kWhite;
  }
}

// -1 from ColNoToIndex, like any index outside the table, gives nullptr; that is how every colour
// accessor skips unknown numbers.
TjwvColor* TgraAttribute::Col(int n) { return (n >= 0 && n < jwvColN()) ? &jwvCol[n] : nullptr; }
const TjwvColor* TgraAttribute::Col(int n) const {
  return (n >= 0 && n < jwvColN()) ? &jwvCol[n] : nullptr;
}
TjwvLtype* TgraAttribute::Typ(int n) { return (n >= 0 && n < jwvTypN()) ? &jwvTyp[n] : nullptr; }
const TjwvLtype* TgraAttribute::Typ(int n) const {
  return (n >= 0 && n < jwvTypN()) ? &jwvTyp[n] : nullptr;
}

void TgraAttribute::SetAttrCol(int jn, std::uint32_t col, double wid, double ten) {
  SetAttrCol_(ColNoToIndex(jn), col, wid, ten);
}
void TgraAttribute::SetAttrCol(int jn, std::uint32_t col, double wid) { SetAttrCol_(ColNoToIndex(jn), col, wid); }
void TgraAttribute::SetAttrCol(int jn, std::uint32_t col) { SetAttrCol_(ColNoToIndex(jn), col); }
void TgraAttribute::SetAttrCol(int jn, double wid, double ten) { SetAttrCol_(ColNoToIndex(jn), wid, ten); }
void TgraAttribute::SetAttrCol(int jn, double wid) { SetAttrCol_(ColNoToIndex(jn), wid); }

void TgraAttribute::SetAttrCol_(int n, std::uint32_t col, double wid, double ten) {
  // Replaces all three fields at once.
  if (TjwvColor* c = Col(n)) *c = TjwvColor{col, wid, ten};
}
void TgraAttribute::SetAttrCol_(int n, std::uint32_t col, double wid) {
  if (TjwvColor* c = Col(n)) {
    c->color = col;
    c->width = wid;
  }
}
void TgraAttribute::SetAttrCol_(int n, std::uint32_t col) {
  if (TjwvColor* c = Col(n)) c->color = col;
}
void TgraAttribute::SetAttrCol_(int n, double wid, double ten) {
  if (TjwvColor* c = Col(n)) {
    c->width = wid;
    c->ten_r = ten;
  }
}
void TgraAttribute::SetAttrCol_(int n, double wid) {
  if (TjwvColor* c = Col(n)) c->width = wid;
}

// An index outside the table gives BackColor.
std::uint32_t TgraAttribute::GetAttrColcol_(int n) const {
  const TjwvColor* e = Col(n);
  if (!e) return BackColor;
  std::uint32_t c = e->color;
  if (!PrintMode) return c;
  // Indexes 0..8 are pen colours 1..9.
  const bool pen = n <= 8;
  // Returns unchanged when no threshold that applies to this colour is set.
  if (Sikii0 < 0 && (Sikii1 < 0 || !pen) && (Sikii2 < 0 || pen)) return c;
  // Channels come from the low bytes of ARGB, with blue lowest.
  int b = c & 0xFF;
  int g = (c >> 8) & 0xFF;
  int r = (c >> 16) & 0xFF;
  // Sikii0 turns every colour into black or white. With Sikii0 = 100, RGB(200,180,160) saturates
  // all three channels and becomes white; RGB(100,180,160) has red at 200, so it becomes black,
  // with its channels zeroed for the tests below.
  if (Sikii0 >= 0) {
    if (b + Sikii0 > 255) b = 255;
    if (g + Sikii0 > 255) g = 255;
    if (r + Sikii0 > 255) r = 255;
    if (b == 255 && g == 255 && r == 255) {
      c = kWhite;
    } else {
      c = kBlack;
      b = g = r = 0;
    }
  }
  // A colour is light when every channel plus the threshold reaches 255. With threshold 60, grey
  // 200 gives 260, so it is light and is drawn black; cyan has red 0, so it stays cyan.
  auto light = [&](int sk) { return b + sk >= 255 && g + sk >= 255 && r + sk >= 255; };
  if (Sikii1 >= 0 && pen) {
    if (light(Sikii1)) c = kBlack;
  } else if (Sikii2 >= 0 && !pen) {
    if (light(Sikii2)) c = kBlack;
  }
  return c;
}

// An index outside the table gives width 0.
double TgraAttribute::GetAttrColwid_(int n) const {
  const TjwvColor* c = Col(n);
  return c ? c->width : 0;
}

// An index outside the table gives 0.1. DrawnReach starts its loop at -1, so this fallback counts
// in its dot reach.
double TgraAttribute::GetAttrColten_(int n) const {
  const TjwvColor* c = Col(n);
  return c ? c->ten_r : 0.1;
}

void TgraAttribute::SetAttrTypseg_(int n, int sn) {
  // More than 32 values cannot be held; callers never pass them.
  if (TjwvLtype* t = Typ(n)) t->seg = std::clamp(sn, 0, TjwvLtype::kMaxSeg);
}

void TgraAttribute::SetAttrTypamp_(int n, double am) {
  if (TjwvLtype* t = Typ(n)) t->amp = am;
}

// All 32 values are cleared, then min(seg, pat.size()) are copied, so seg must be set first. With
// seg 4 and six values, only four are kept. pit is left for SetAttrTypPit_.
void TgraAttribute::SetAttrTyppat_(int n, std::span<const double> pat) {
  TjwvLtype* t = Typ(n);
  if (!t) return;
  t->pa.fill(0);
  const std::size_t count = std::min(static_cast<std::size_t>(t->seg), pat.size());
  std::copy_n(pat.begin(), count, t->pa.begin());
}

// Only positions below seg can be written.
void TgraAttribute::SetAttrTyppa1_(int n, int pn, double pa) {
  TjwvLtype* t = Typ(n);
  if (t && pn >= 0 && pn < t->seg) t->pa[pn] = pa;
}

void TgraAttribute::SetAttrTypPit_(int n) {
  TjwvLtype* t = Typ(n);
  if (!t) return;
  double sum = 0;
  for (int i = 0; i < t->seg; ++i) sum += std::fabs(t->pa[i]);
  t->pit = sum;
}

int TgraAttribute::GetAttrTypseg_(int n) const {
  const TjwvLtype* t = Typ(n);
  return t ? t->seg : 0;
}

double TgraAttribute::GetAttrTypamp_(int n) const {
  const TjwvLtype* t = Typ(n);
  return t ? t->amp : 0;
}

double TgraAttribute::GetAttrTyppit_(int n) const {
  const TjwvLtype* t = Typ(n);
  return t ? t->pit : 0;
}

// Copies seg values and returns seg. For an unknown type, pat is left untouched and 0 is returned.
int TgraAttribute::GetAttrTyppat_(int n, std::array<double, TjwvLtype::kMaxSeg>& pat) const {
  const TjwvLtype* t = Typ(n);
  if (!t) return 0;
  std::copy_n(t->pa.begin(), t->seg, pat.begin());
  return t->seg;
}

double TgraAttribute::GetAttrTyppa1_(int n, int pn) const {
  const TjwvLtype* t = Typ(n);
  return (t && pn >= 0 && pn < t->seg) ? t->pa[pn] : 0;
}

// pit and the used pattern values are scaled together, so pit stays their sum; amp is not scaled.
// Calls compound, so two calls with 2 multiply by 4.
void TgraAttribute::SetAttrTypScale(double scale) {
  for (auto& t : jwvTyp) {
    t.pit *= scale;
    for (int i = 0; i < t.seg; ++i) t.pa[i] *= scale;
  }
}

// The name is stored with its "[x] " prefix, and state, scale and layer are clamped as in the
// helpers above.
void TgraAttribute::SetAttrGLayer(int n, int st, int ln, double sc, std::u16string_view na) {
  if (!ValidGroup(n)) return;
  jwvGLay[n] = TjwvGLayer{ClampState(st), ClampScale(sc), GroupName(n, na), ClampLayerNo(ln)};
}

void TgraAttribute::SetAttrGLayer(int n, int st) {
  if (ValidGroup(n)) jwvGLay[n].sta = ClampState(st);
}

void TgraAttribute::SetAttrGLayer(int n, double sc) {
  if (ValidGroup(n)) jwvGLay[n].sca = ClampScale(sc);
}

void TgraAttribute::SetAttrGLayer(int n, std::u16string_view na) {
  if (ValidGroup(n)) jwvGLay[n].nam = GroupName(n, na);
}

void TgraAttribute::SetAttrGLayerLayer(int n, int ln) {
  if (ValidGroup(n)) jwvGLay[n].lno = ClampLayerNo(ln);
}

void TgraAttribute::SetAttrLayer(int n, int st, std::u16string_view na) {
  if (!ValidLayer(n)) return;
  jwvLay[n].sta = ClampState(st);
  jwvLay[n].nam = LayerName(n, na);
}

void TgraAttribute::SetAttrLayer(int n, int st) {
  if (ValidLayer(n)) jwvLay[n].sta = ClampState(st);
}

void TgraAttribute::SetAttrLayer(int n, std::u16string_view na) {
  if (ValidLayer(n)) jwvLay[n].nam = LayerName(n, na);
}

// Each call adds one; only SetDefaultLayer resets the counts.
void TgraAttribute::SetAttrLayerCount(int n) {
  if (ValidLayer(n)) ++jwvLay[n].num;
}

bool TgraAttribute::GetAttrGLayer(int n, int& st, int& ln, double& sc, std::u16string& na) const {
  if (!ValidGroup(n)) return false;
  const TjwvGLayer& g = jwvGLay[n];
  st = g.sta;
  ln = g.lno;
  sc = g.sca;
  na = g.nam;
  return true;
}

// An invalid group reports state 1 and layer 1.
int TgraAttribute::GetAttrGLayerState(int n) const { return ValidGroup(n) ? jwvGLay[n].sta : 1; }
int TgraAttribute::GetAttrGLayerLayer(int n) const { return ValidGroup(n) ? jwvGLay[n].lno : 1; }
double TgraAttribute::GetAttrGLayerScale(int n) const { return ValidGroup(n) ? jwvGLay[n].sca : 1.0; }
std::u16string TgraAttribute::GetAttrGLayerName(int n) const { return ValidGroup(n) ? jwvGLay[n].nam : u""; }

// Group n owns layers n*16 to n*16+15; group 2 sums layers 32..47.
int TgraAttribute::GetAttrGLayerCount(int n) const {
  if (!ValidGroup(n)) return 0;
  int sum = 0;
  for (int j = n * 16; j < n * 16 + 16 && j < jwvLayN(); ++j) sum += jwvLay[j].num;
  return sum;
}

bool TgraAttribute::GetAttrLayer(int n, int& st, std::u16string& na) const {
  if (!ValidLayer(n)) return false;
  st = jwvLay[n].sta;
  na = jwvLay[n].nam;
  return true;
}

int TgraAttribute::GetAttrLayerState(int n) const { return ValidLayer(n) ? jwvLay[n].sta : 1; }
std::u16string TgraAttribute::GetAttrLayerName(int n) const { return ValidLayer(n) ? jwvLay[n].nam : u""; }
int TgraAttribute::GetAttrLayerCount(int n) const { return ValidLayer(n) ? jwvLay[n].num : 0; }

// Saves groups, layers and the current layer for RestoreLayer to copy back. The colour and
// line-type tables are not included.
void TgraAttribute::BackupLayer() {
  jwvGLayD = jwvGLay;
  jwvLayD = jwvLay;
  jwvCLayD = jwvCLay;
}

void TgraAttribute::RestoreLayer() {
  jwvGLay = jwvGLayD;
  jwvLay = jwvLayD;
  jwvCLay = jwvCLayD;
}

// Takes only the look fields. Layer states, print thresholds and display flags of into keep their
// values.
void TakeLook(TgraAttribute& into, const TgraAttribute& look) {
  into.jwvCol = look.jwvCol;
  into.jwvTyp = look.jwvTyp;
  into.BkColor = look.BkColor;
  into.BackColor = look.BackColor;
  into.ForeColor = look.ForeColor;
  into.GrayColor = look.GrayColor;
  into.ScreenLook = look.ScreenLook;
  into.LtypePixels = look.LtypePixels;
}
