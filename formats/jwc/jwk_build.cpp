// Building a JWK figure element by element.
#include <algorithm>

#include "formats/jwc/jwc_build_records.h"
#include "formats/jwc/jwc_values.h"
#include "formats/jwc/jwk_data.h"

namespace {

// dispScale makes the figure's larger side this many display units long.
constexpr double kDisplaySpan = 100.0;
// Spans at or below this leave dispScale as it was instead of dividing by a near-zero size.
constexpr double kMinSpan = 1e-10;

}  // namespace

// The reservations run in order and stop at the first one that fails.
bool TJwkData::AddEntPre() {
  return ReserveJwcRecords(EntLine) && ReserveJwcRecords(EntArc) && ReserveJwcRecords(EntTen) &&
         ReserveJwcRecords(EntMoji);
}

bool TJwkData::AddEntLine(int lg, int ly, int co, int tp, int fl, double px1, double py1, double px2, double py2) {
  // Each builder delegates to a shared record maker and appender; the result reports whether the
  // record could be stored.
  return AppendJwcRecord(EntLine, MakeJwcLine(lg, ly, co, tp, fl, px1, py1, px2, py2));
}

bool TJwkData::AddEntArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr, double ph,
                         double psa, double pea, double pka) {
  return AppendJwcRecord(EntArc, MakeJwcArc(lg, ly, co, tp, fl, px, py, pr, ph, psa, pea, pka));
}

bool TJwkData::AddEntMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2, double py2,
                          const std::u16string& ps) {
  return AppendJwcRecord(EntMoji, MakeJwcMoji(lg, ly, mn, fl, px1, py1, px2, py2, ps));
}

bool TJwkData::AddEntTen(int lg, int ly, int co, int fl, double px, double py) {
  return AppendJwcRecord(EntTen, MakeJwcTen(lg, ly, co, fl, px, py));
}

bool TJwkData::AddEntPost() {
  // All four trims are attempted only while earlier ones succeed; the counts and the scale below
  // are updated whatever the result.
  const bool trimmed =
      TrimJwcRecords(EntLine) && TrimJwcRecords(EntArc) && TrimJwcRecords(EntTen) && TrimJwcRecords(EntMoji);
  Enthd.lineCount = lineN();
  Enthd.arcCount = arcN();
  Enthd.tenCount = tenN();
  Enthd.mojiCount = mojiN();
  // An empty figure keeps its current dispScale.
  if (lineN() + arcN() + tenN() + mojiN() > 0) {
    GetMinMaxZahyo();
    // The larger side of the extents box decides: for a box 40 wide and 25 tall, v is 40 and
    // dispScale becomes 100 / 40 = 2.5.
    const double v = std::max(MaxWx - MinWx, MaxWy - MinWy);
    if (v > kMinSpan) Enthd.dispScale = ToSingle(kDisplaySpan / v);
  }
  return trimmed;
}
