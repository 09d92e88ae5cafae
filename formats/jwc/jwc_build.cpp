// Building a JWC drawing element by element.
#include "formats/jwc/jwc_build_records.h"
#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwc_values.h"

// Reserves room for kJwcAddStep more records in every list. The && chain stops at the first
// failing reservation.
bool TJwcData::AddEntPre() {
  return ReserveJwcRecords(EntLine) && ReserveJwcRecords(EntArc) && ReserveJwcRecords(EntMoji) &&
         ReserveJwcRecords(EntTen);
}

bool TJwcData::AddEntLine(int lg, int ly, int co, int tp, int fl, double px1, double py1, double px2, double py2) {
  // On false the list is left as it was.
  return AppendJwcRecord(EntLine, MakeJwcLine(lg, ly, co, tp, fl, px1, py1, px2, py2));
}

bool TJwcData::AddEntArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr, double ph,
                         double psa, double pea, double pka) {
  return AppendJwcRecord(EntArc, MakeJwcArc(lg, ly, co, tp, fl, px, py, pr, ph, psa, pea, pka));
}

bool TJwcData::AddEntMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2, double py2,
                          const std::u16string& ps) {
  return AppendJwcRecord(EntMoji, MakeJwcMoji(lg, ly, mn, fl, px1, py1, px2, py2, ps));
}

bool TJwcData::AddEntTen(int lg, int ly, int co, int fl, double px, double py) {
  return AppendJwcRecord(EntTen, MakeJwcTen(lg, ly, co, fl, px, py));
}

bool TJwcData::AddEntVten(int lg, int ly, double px, double py) {
  // vtenCount counts the points already set, and the new point goes in the next slot, so a count
  // of 0 fills slot 1 and slot 0 is never used. A negative count is refused too.
  if (Enthd.vtenCount < 0 || Enthd.vtenCount >= kJwcVtenMax) return false;
  ++Enthd.vtenCount;
  EntVten[Enthd.vtenCount] = {ToSingle(px), ToSingle(py), JwcLayerByte(lg, ly)};
  return true;
}

bool TJwcData::AddEntPost() {
  // shrink_to_fit releases the reserved slack, and the && chain stops at the first failure.
  const bool trimmed =
      TrimJwcRecords(EntLine) && TrimJwcRecords(EntArc) && TrimJwcRecords(EntMoji) && TrimJwcRecords(EntTen);
  // The header counts come from the actual list sizes and are set even when trimming fails.
  Enthd.lineCount = lineN();
  Enthd.arcCount = arcN();
  Enthd.mojiCount = mojiN();
  Enthd.tenCount = tenN();
  return trimmed;
}
