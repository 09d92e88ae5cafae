// Jw_cad text: character by character, with height, width and spacing in
// drawing units; fit markers, text variables, reference texts, control codes
// and vertical writing.
#include <cmath>
#include <string>

#include "foundation/clip.h"
#include "foundation/geometry.h"
#include "foundation/sjis.h"
#include "foundation/strings.h"
#include "formats/jww/ref_list.h"
#include "render/graph.h"
#include "render/text_variables.h"

namespace {

// On screen a text this many pixels high or lower shows as the outline of
// its extent, as Jw_cad's screen draws texts too small to read.
constexpr double kTinyTextPixels = 4.5;

constexpr double kHalfPi = 1.5707963267948966;
// Most "@" a font name may carry for vertical writing.
constexpr int kMaxVerticalMarks = 4;
// Characters larger than this on screen are not drawn.
constexpr double kMaxTextPixels = 3000;

// Vertical writing: these keep the line's direction ...
constexpr std::u16string_view kVerticalAlongLine = u"【＜≪〈《（｛〔［「『｜―－‐＝＿￣』」］〕｝）》〉≫＞】";
// ... these keep it and are mirrored ...
constexpr std::u16string_view kVerticalMirrored = u"。、ー～≠≒";
// ... and these stand upright, pushed towards the side of the cell.
constexpr std::u16string_view kVerticalPushed = u"．，°′″’”´゛゜";

bool IsSurrogatePair(std::u16string_view s, std::size_t i) {
  return i + 1 < s.size() && s[i] >= 0xD800 && s[i] <= 0xDBFF && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
}

// Length in code units of the character at i: a surrogate pair is one
// character, drawn in a full-width cell (the two half-width cells it would
// otherwise take have the same advance).
std::size_t CharLength(std::u16string_view s, std::size_t i) { return IsSurrogatePair(s, i) ? 2 : 1; }

bool IsFullWidth(std::u16string_view ch) {
  if (ch.size() == 1 && ch[0] < 0x80) return false;
  if (IsSurrogatePair(ch, 0)) return true;
  return SjisLength(ch) == 2;
}

// Width of a text laid out with full-width character width w and spacing
// sp, a half-width character counting half of both, as its Shift-JIS form
// measures it.
double TextWidth(std::u16string_view s, double w, double sp) {
  double sum = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = CharLength(s, i);
    const std::u16string_view ch = s.substr(i, len);
    i += len;
    const bool full = (ch.size() == 1 && ch[0] < 0x80) ? false : SjisLength(ch) == 2;
    sum += full ? w : w / 2;
    if (i < s.size()) sum += full ? sp : sp / 2;
  }
  return sum;
}

// True when the text holds nothing but spaces, ideographic spaces and
// control characters.
bool IsBlank(std::u16string_view s) {
  for (char16_t c : s) {
    if (!IsCtrlChar(c) && c != u' ' && c != u'\u3000') return false;
  }
  return true;
}

bool IsDigit1to9(char16_t c) { return c >= u'1' && c <= u'9'; }

// Cells of a text but its last character: 2 per full-width, 1 per half-width.
int GapCells(std::u16string_view s) {
  int c = 0;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) c += IsFullWidth(s.substr(i, 1)) ? 2 : 1;
  return c;
}

// Fit markers act only when the text ends in one of these (or in "^d"):
// the others leave the text as it is.
bool MayHaveFitMarkers(std::u16string_view s) {
  if (s.empty()) return false;
  const char16_t last = s.back();
  if (last == u'･' || last == u'・' || last == u'^') return true;
  return s.size() >= 2 && s[s.size() - 2] == u'^' && IsDigit1to9(last);
}

// Trailing fit markers: "･" spreads its half cell over the gaps, a run of
// "・" spreads its full cells over the gaps, "^d" compresses the text by d
// half-width cells.
void ApplyFitMarkers(std::u16string& s, double& w, double& sp) {
  const std::size_t n = s.size();
  double T = 0;
  bool E = false;
  int t = 0;
  int k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = s[i];
    if (i + 1 < n) T += IsFullWidth(s.substr(i, 1)) ? sp : sp / 2;
    const bool lastDot = i + 1 == n && c == u'･';
    const bool codeDigit = IsDigit1to9(c) && i > 0 && s[i - 1] == u'^';
    if (lastDot) E = true;
    if (c == u'・') {
      ++t;
    } else if (c != u'^' && !codeDigit && !lastDot) {
      t = 0;
    }
    if (c == u'^') {
      k = 0;
    } else if (codeDigit) {
      k = c - u'0';
    } else if (c != u'・' && !lastDot) {
      k = 0;
    }
  }
  if (E) {
    s.pop_back();
    const int c = GapCells(s);
    if (c > 0) {
      sp = (T + w / 2) / c * 2;
      T += w / 2;
    }
  }
  if (t > 0) {
    s.resize(s.size() >= static_cast<std::size_t>(t) ? s.size() - t : 0);
    const int c = GapCells(s);
    if (c > 0) sp = (T + t * w) / c * 2;
  }
  if (k > 0) {
    s.resize(s.size() >= 2 ? s.size() - 2 : 0);
    const int b = SjisLength(s);
    if (b - k > 1) {
      const double f = static_cast<double>(b - k) / b;
      w *= f;
      sp *= f;
    }
  }
}

}  // namespace

// The outline of a text's extent: length along the line from (x1, y1)
// towards (x2, y2), height h across it.
int TGraph::TextBox(double x1, double y1, double x2, double y2, double h, double length) {
  const double ang = GetAngle(x2 - x1, y2 - y1);
  const double dx = std::fabs(length) * std::cos(ang), dy = std::fabs(length) * std::sin(ang);
  const double ux = -h * std::sin(ang), uy = h * std::cos(ang);
  DrawPts.assign({{x1, y1}, {x1 + dx, y1 + dy}, {x1 + dx + ux, y1 + dy + uy}, {x1 + ux, y1 + uy}, {x1, y1}});
  GLRotTpd();
  const int result = GLPolyline();
  DrawPts.clear();
  return result;
}

int TGraph::TextSizeClass(double x, double y, double h, double w, double sp, std::u16string_view s) {
  if (IsBlank(s) || std::fabs(h) < 1e-10 || std::fabs(w) < 1e-10) return -2;
  const double scale = View().DspScale;
  if (!(std::fabs(h) * scale <= kMaxTextPixels && std::fabs(w) * scale <= kMaxTextPixels)) return -1;
  // Nothing of a text at a NaN or infinite point can be placed on screen.
  if (!std::isfinite(x) || !std::isfinite(y)) return -1;
  const double H = std::fabs(h * scale);
  const double L = std::fabs(TextWidth(s, w, sp) * scale);
  const int sizeClass = SizeClass(H, L);
  if (sizeClass == 0) DotAt(x, y);
  return sizeClass;
}

int TGraph::GLAText3(double x1, double y1, double x2, double y2, double h, double w, double sp, int Ftyp,
                     std::u16string_view f, std::u16string_view s) {
  // Jw_cad keeps internal settings as texts whose start and end coincide
  // (six of them in every drawing it saves) and never shows them.
  if (SamePoint(x1, y1, x2, y2)) return -2;
  const int sizeClass = TextSizeClass(x1, y1, h, w, sp, s);
  if (sizeClass <= 0) return sizeClass;
  if (Attributes().ScreenLook && std::fabs(h) * View().DspScale <= kTinyTextPixels * PixelRatio) {
    return TextBox(x1, y1, x2, y2, h, TextWidth(s, w, sp)) >= 0 ? sizeClass : -1;
  }

  double ang = GetAngle(x2 - x1, y2 - y1);
  if (w < 0) {
    ang += kPi;
    std::swap(x1, x2);
    std::swap(y1, y2);
    w = -w;
    sp = -sp;
  }
  std::u16string fitted;
  std::u16string_view text = s;
  if (MayHaveFitMarkers(s)) {
    fitted.assign(s);
    ApplyFitMarkers(fitted, w, sp);
    text = fitted;
  }

  std::u16string value;
  if (MayBeTextVariable(text) && TextVariableValue(text, Clock(), JwGLayScale, value)) {
    return GLAText2(x1, y1, ang, h, w, sp, Ftyp, f, value);
  }
  if (text.starts_with(u"%%")) {
    if (const auto* refs = RefList()) {
      if (const std::u16string* ref = RefListLookup(*refs, text)) text = *ref;
    }
    return GLAText2(x1, y1, ang, h, w, sp, Ftyp, f, text);
  }
  if (text.find(u'^') != std::u16string_view::npos) return TextCodes(x1, y1, ang, h, w, sp, Ftyp, f, text, sizeClass);
  return GLAText2(x1, y1, ang, h, w, sp, Ftyp, f, text);
}

// Inline codes beginning with "^": style, colour, superscript, subscript,
// overstrike; "^*" turns them off until "^^".
int TGraph::TextCodes(double x, double y, double ang, double h, double w, double sp, int Ftyp,
                      std::u16string_view f, std::u16string_view s, int sizeClass) {
  const double cosA = std::cos(ang), sinA = std::sin(ang);
  const double upX = std::cos(ang + kHalfPi), upY = std::sin(ang + kHalfPi);
  const double backX = std::cos(ang + kPi), backY = std::sin(ang + kPi);
  const double ah = std::fabs(h);
  double px = x, py = y;
  std::u16string B;
  int D = Ftyp;
  int A = Ftyp;
  int J = 0;        // pending pen colour
  char16_t M = 0;   // pending single-character mode
  int K = 0;        // previous ordinary character: 1 half-width, 2 full-width
  bool codes = true;
  int drawn = 0;

  auto advance = [&](double d) {
    px += d * cosA;
    py += d * sinA;
  };
  auto flush = [&] {
    if (GLAText2(px, py, ang, h, w, sp, D, f, B) >= 0) ++drawn;
    advance(SjisLength(B) * (w + sp) / 2);
    B.clear();
    D = A;
    if (J != 0) {
      const std::uint32_t col = Attributes().GetAttrColcol(J);
      Stroke.color = col;
      FillColor = col;
      J = 0;
    }
  };
  // Draws one character (or two for "^w") in mode M at P moved by `back`
  // along the reverse direction and `up` across it.
  auto put = [&](std::u16string_view ch, double back, double up, double hh, double ww, double ss) {
    const double qx = px + back * backX + up * upX;
    const double qy = py + back * backY + up * upY;
    if (GLAText2(qx, qy, ang, hh, ww, ss, D, f, ch) >= 0) ++drawn;
  };

  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    if (s[i] == u'^') {
      if (i + 1 >= n) {
        B += u'^';
        break;
      }
      const char16_t c2 = s[i + 1];
      i += 2;
      if (!codes) {
        if (c2 == u'^') {
          flush();
          codes = true;
        } else {
          B += u'^';
          B += c2;
          K = 1;
        }
        continue;
      }
      switch (c2) {
        case u'!': A |= 1; flush(); break;
        case u'/': A |= 2; flush(); break;
        case u'_': A |= 4; flush(); break;
        case u'-': A |= 8; flush(); break;
        case u'#': A = Ftyp; flush(); break;
        case u'*': codes = false; flush(); break;
        case u'$':
          if (i >= n) {
            B += u"^$";
          } else if (IsDigit1to9(s[i])) {
            J = s[i] - u'0';
            ++i;
            flush();
          } else {
            B += u"^$";
            B += s[i];
            ++i;
            K = 1;
          }
          break;
        case u'u': case u'd': case u'o': case u'n': case u'b': case u'B': case u'c': case u'w':
          if (i < n && s[i] != u'^') {
            M = c2;
            flush();
          } else {
            B += u'^';
            B += c2;
            K = 1;
          }
          break;
        default:
          B += u'^';
          B += c2;
          K = 1;
          break;
      }
      continue;
    }

    const std::size_t len = CharLength(s, i);
    const std::u16string_view ch = s.substr(i, len);
    i += len;
    const bool full = IsFullWidth(ch);
    const double base = K * sp / 2 + (K / 4.0) * w;
    if (M == 0) {
      B += ch;
    } else if (!full) {
      switch (M) {
        case u'u': put(ch, 0, ah / 2, h / 2, w, sp); advance((w + sp) / 2); break;
        case u'd': put(ch, 0, 0, h / 2, w, sp); advance((w + sp) / 2); break;
        case u'c': put(ch, 0, ah / 4, h / 2, w, sp); advance((w + sp) / 2); break;
        case u'o': put(ch, base + w / 8, ah / 4, h / 2, w / 2, sp); break;
        case u'n': put(ch, base + w / 4, 0, h, w, sp); break;
        case u'b': put(ch, base + 0.125 * w, 0, h, w, sp); break;
        case u'B': put(ch, base + 0.15 * w, 0, h, w, sp); break;
        case u'w': {
          // Together with the next character when that one is half-width too.
          std::u16string pair(ch);
          int count = 1;
          if (i < n) {
            const std::u16string_view next = s.substr(i, CharLength(s, i));
            if (!IsFullWidth(next)) {
              pair += next;
              i += next.size();
              count = 2;
            }
          }
          put(pair, base + count * w / 8, ah / 4, h / 2, w / 2, 0);
          break;
        }
        default: break;
      }
    } else if (M == u'w') {
      B += u"^w";
      B += ch;
    } else {
      switch (M) {
        case u'u': put(ch, 0, ah / 2, h / 2, w / 2, sp); advance((w + sp) / 2); break;
        case u'd': put(ch, 0, 0, h / 2, w / 2, sp); advance((w + sp) / 2); break;
        case u'c': put(ch, 0, ah / 4, h / 2, w / 2, sp); advance((w + sp) / 2); break;
        case u'o': put(ch, base + w / 4, ah / 4, h / 2, w / 2, sp); break;
        case u'n': put(ch, base + w / 2, 0, h, w, sp); break;
        case u'b': put(ch, base + 0.25 * w, 0, h, w, sp); break;
        case u'B': put(ch, base + 0.3 * w, 0, h, w, sp); break;
        default: break;
      }
    }
    M = 0;
    K = full ? 2 : 1;
  }
  if (!B.empty()) flush();
  return drawn > 0 ? sizeClass : -1;
}

int TGraph::GLAText2(double xx, double yy, double ang, double h, double w, double sp, int Ftyp,
                     std::u16string_view f, std::u16string_view s) {
  const int sizeClass = TextSizeClass(xx, yy, h, w, sp, s);
  if (sizeClass <= 0) return sizeClass;

  double v = ang;
  bool vertical = false;
  for (int k = 0; k < kMaxVerticalMarks && f.starts_with(u'@'); ++k) {
    f.remove_prefix(1);
    v += kHalfPi;
    if (v >= kTwoPi) v -= kTwoPi;
    vertical = true;
  }
  Font.family.assign(f);
  Font.size = std::fabs(h * View().DspScale);
  Font.style = Ftyp;

  const TVec turn = Turn(ang);
  const double cosA = turn.x, sinA = turn.y;
  double px = xx, py = yy;
  bool anyDrawn = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::u16string_view ch = s.substr(i, CharLength(s, i));
    i += ch.size();
    double dy = std::fabs(h) / 2;
    double g = h;
    double a = ang;
    double dx;
    const bool full = IsFullWidth(ch);
    if (!full) {
      dx = std::fabs(w) / 4;
      // Vertical writing turns half-width characters with the column.
      if (vertical) a = v;
    } else {
      dx = std::fabs(w) / 2;
      if (vertical) {
        if (ch.size() == 1 && kVerticalAlongLine.find(ch[0]) != std::u16string_view::npos) {
          a = ang;
        } else if (ch.size() == 1 && kVerticalMirrored.find(ch[0]) != std::u16string_view::npos) {
          a = ang;
          g = -h;
        } else {
          a = v;
          if (ch.size() == 1 && kVerticalPushed.find(ch[0]) != std::u16string_view::npos) dy *= 1.8;
        }
      }
    }
    const double cx = px + dx * cosA - dy * sinA;
    const double cy = py + dx * sinA + dy * cosA;
    if (GLAText1(cx, cy, g, w, a, 4, ch) >= 0) anyDrawn = true;
    const double adv = full ? w + sp : (w + sp) / 2;
    px += adv * cosA;
    py += adv * sinA;
  }
  return anyDrawn ? sizeClass : -1;
}

int TGraph::GLAText1(double x, double y, double h, double w, double a, int Fm, std::u16string_view s) {
  if (s.empty() || s == u" " || s == u"\u3000" || std::fabs(h) < 1e-10 || std::fabs(w) < 1e-10) return -2;
  const bool mirrored = h < 0;
  if (mirrored) {
    h = -h;
    if (Fm >= 0 && Fm <= 2) {
      Fm += 6;
    } else if (Fm >= 6 && Fm <= 8) {
      Fm -= 6;
    }
  }
  const double c = IsFullWidth(s) ? std::fabs(w) : std::fabs(w) / 2;

  // Top-left corner of the cell relative to the base point.
  double ox = 0, oy = h;
  switch (Fm) {
    case 1: ox = -c / 2; oy = h; break;
    case 2: ox = -c; oy = h; break;
    case 3: ox = 0; oy = h / 2; break;
    case 4: ox = -c / 2; oy = h / 2; break;
    case 5: ox = -c; oy = h / 2; break;
    case 6: ox = 0; oy = 0; break;
    case 7: ox = -c / 2; oy = 0; break;
    case 8: ox = -c; oy = 0; break;
    default: break;
  }
  TVec turn = Turn(a);
  double tlx = x + ox * turn.x - oy * turn.y;
  double tly = y + ox * turn.y + oy * turn.x;
  if (Rotated()) {
    RotView(tlx, tly);
    a += AxisAn;
    turn = Turn(a);
  }
  const double cosA = turn.x, sinA = turn.y;
  // Nothing of a cell at a NaN or infinite point or angle can be placed.
  if (!std::isfinite(tlx) || !std::isfinite(tly) || !std::isfinite(cosA)) return -1;

  // Visible unless all four corners of the cell lie beyond one window edge:
  // a cell wider or taller than the window has no corner inside it and still
  // shows. Down the cell is the direction a - pi/2.
  const double downX = h * sinA, downY = -h * cosA;
  const double cornersX[4] = {tlx, tlx + c * cosA, tlx + downX, tlx + c * cosA + downX};
  const double cornersY[4] = {tly, tly + c * sinA, tly + downY, tly + c * sinA + downY};
  int common = 0xF;
  for (int k = 0; k < 4; ++k) {
    common &= OutCode(cornersX[k], cornersY[k]);
  }
  if (common != 0) return -1;

  const double cw = c * View().DspScale;
  const double ch = h * View().DspScale;
  double qx, qy;
  GLTransPt(tlx, tly, qx, qy);
  const int result = SizeClass(cw, ch);
  if (result == 0) {
    GTen(qx, qy);
    return 0;
  }

  // About Q: stretch x to the cell width (and mirror), then turn by -a (the
  // device y axis points down).
  const double sx = std::fabs(w) / h;
  const double sy = mirrored ? -1 : 1;
  const double ty = mirrored ? ch : 0;
  const double ct = cosA, st = -sinA;  // cos and sin of -a
  TAffine m;
  m.m11 = ct * sx;
  m.m12 = st * sx;
  m.m21 = -st * sy;
  m.m22 = ct * sy;
  m.dx = qx - m.m11 * qx - m.m21 * qy - st * ty;
  m.dy = qy - m.m12 * qx - m.m22 * qy + ct * ty;
  Font.size = ch;
  C->FillText(FillColor, Font, s, TRectD{qx, qy, 2 * cw, 2 * ch}, m);
  return result;
}
