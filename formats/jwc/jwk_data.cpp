/*
 * Resets a JWK figure, fills in the default header and text kinds, and measures its extents.
 * DataInit empties everything, and DataDefaultSet then supplies the identifier, scale and
 * text-kind table. GetMinMaxZahyo works in the units set by the header's scale.
 */
#include "formats/jwc/jwk_data.h"

#include <algorithm>

#include "foundation/curves.h"
#include "formats/jwc/jwc_extents.h"

namespace {

// The JWK defaults differ from the JWC ones in kinds 2 and 5.
constexpr TEntJwcMojiType kDefaultMojiTypes[11] = {
    {0, 0, 0, 0},     {1, 20, 20, 0},   {1, 25, 25, 5},   {2, 30, 30, 5},   {2, 40, 40, 5},    {3, 50, 50, 10},
    {3, 60, 60, 10},  {4, 70, 70, 10},  {4, 80, 80, 10},  {5, 90, 90, 10},  {5, 100, 100, 10},
};

}  // namespace

void TJwkData::DataInit() {
  Enthd = {};
  EntMjtp = {};
  EntLine = {};
  EntArc = {};
  EntTen = {};
  EntMoji = {};
  MinWx = MinWy = MaxWx = MaxWy = 0;
  // Clearing the stop offset means a fresh document never reports an earlier failed read.
  ReadStoppedAt.reset();
}

void TJwkData::DataFree() { DataInit(); }

// Only the identifier, comments, origin, scales, pool size and text kinds are set; element lists
// and counts are left as they are.
void TJwkData::DataDefaultSet() {
  TEntJwkHeader& h = Enthd;
  h.jwID = u"jw_cad(c)sym...........................";
  h.comment1.clear();
  h.comment2.clear();
  h.org_x = h.org_y = 0;
  h.dispScale = 1.0f;
  h.strSpace = 0;
  h.scale = 1.0f;
  EntMjtp = {};
  // Kinds 0 to 10 come from the table; the last array entry stays zeroed.
  std::copy(std::begin(kDefaultMojiTypes), std::end(kDefaultMojiTypes), EntMjtp.begin());
}

void TJwkData::GetMinMaxZahyo() {
  const double d = Enthd.scale;
  // The scale is the divisor for every coordinate; the readers replace scales at or below 1e-14 by
  // 1.
  MinMaxInit(MinWx, MinWy, MaxWx, MaxWy, 0, 0, d);
  AddJwcElementExtents(*this, d);
  WidenPointBox(MinWx, MinWy, MaxWx, MaxWy);
}
