/*
 * Turns Jw_cad names, colours and pen widths into values DXF accepts: names are filtered character
 * by character, colours snap to the nearest basic colour index while keeping the true colour, and
 * widths snap to the nearest standard line weight.
 */
#include "export/dxf_attributes.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "foundation/numbers.h"

namespace {

constexpr std::u16string_view kForbidden = u"<>/\\\":;?*|=`";

struct Basic {
  int aci;
  int r, g, b;
};
// Colour indexes 1 to 9 as CAD programs show them.
constexpr std::array<Basic, 9> kBasic = {{{1, 255, 0, 0},
                                          {2, 255, 255, 0},
                                          {3, 0, 255, 0},
                                          {4, 0, 255, 255},
                                          {5, 0, 0, 255},
                                          {6, 255, 0, 255},
                                          {7, 255, 255, 255},
                                          {8, 128, 128, 128},
                                          {9, 192, 192, 192}}};

// The line weights DXF allows, in hundredths of a millimetre.
constexpr std::array<int, 24> kLineWeights = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                              53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// The ASCII space and the ideographic space U+3000.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000'; }

}  // namespace

std::u16string DxfSymbolName(std::u16string_view name) {
  std::u16string r;
  for (const char16_t c : name) {
    // Controls are dropped, not replaced, so "a\tb" becomes "ab"; forbidden characters become "_",
    // so "A/B" becomes "A_B".
    if (c < u' ' || c == 0x7F) continue;
    r += kForbidden.find(c) == std::u16string_view::npos ? c : u'_';
  }
  std::size_t a = 0, b = r.size();
  while (a < b && IsBlank(r[a])) ++a;
  while (b > a && IsBlank(r[b - 1])) --b;
  return r.substr(a, b - a);
}

std::u16string DxfLayerName(int g, int l, std::u16string_view groupName, std::u16string_view layerName) {
  // Only the low four bits of each number are kept, so group 16 is written like group 0; empty
  // names add nothing, giving "0-2" for group 0, layer 2.
  std::u16string r = IntToHex(static_cast<std::uint32_t>(g & 0xF), 1) + u"-" + IntToHex(static_cast<std::uint32_t>(l & 0xF), 1);
  for (const std::u16string_view part : {groupName, layerName}) {
    const std::u16string name = DxfSymbolName(part);
    if (!name.empty()) r += u" " + name;
  }
  return r;
}

TDxfColor DxfColorOf(std::uint32_t argb) {
  const int r = static_cast<int>((argb >> 16) & 0xFF), g = static_cast<int>((argb >> 8) & 0xFF),
            b = static_cast<int>(argb & 0xFF);
  TDxfColor c;
  const std::uint32_t rgb = argb & 0xFFFFFF;
  // Pure black and pure white keep the default index 7 without a true colour; the alpha byte is
  // never looked at.
  if (rgb == 0 || rgb == 0xFFFFFF) return c;
  int best = std::numeric_limits<int>::max();
  // Nearest by squared RGB distance, ties keeping the earlier index: 0xFF8000 is 16129 from yellow
  // and 16384 from red, so it gets index 2.
  for (const Basic& k : kBasic) {
    const int d = (r - k.r) * (r - k.r) + (g - k.g) * (g - k.g) + (b - k.b) * (b - k.b);
    if (d < best) {
      best = d;
      c.aci = k.aci;
    }
  }
  c.hasTrue = true;
  c.rgb = rgb;
  return c;
}

int DxfLineWeight(double mm) {
  // Non-finite widths count as 0. A width of 0.22 mm is 22, 2 from 20 and 3 from 25, so 20; ties
  // keep the smaller weight and anything past 2.11 mm gives 211.
  const double w = std::isfinite(mm) ? mm * 100 : 0;
  int best = 0;
  for (const int k : kLineWeights) {
    if (std::fabs(k - w) < std::fabs(best - w)) best = k;
  }
  return best;
}
