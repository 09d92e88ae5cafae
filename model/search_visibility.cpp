/*
 * Visibility is decided in order: group layer, then layer, then the auxiliary-display switch,
 * which when on also shows pen colour 9 and line type 9.
 */
#include "model/search_visibility.h"

#include "model/jw_data.h"
#include "render/attributes.h"

namespace {

// Pen colour and line type 9 mark auxiliary elements.
constexpr int kAuxiliary = 9;

}  // namespace

bool EntVisible(const TgraAttribute& a, int kind, const TEntJwwAttr& att) {
  if (a.GetAttrGLayerState(att.nGLayer) == 0) return false;
  if (a.GetAttrLayerState(EntLay(att)) == 0) return false;
  if (a.GetDispHojo() != 0) return true;
  if (att.nPenColor == kAuxiliary) return false;
  // Line type 9 hides only lines and arcs.
  return !((kind == kJwLine || kind == kJwEnko) && att.nPenStyle == kAuxiliary);
}

bool EntVisible(int kind, const TEntJwwAttr& att) { return GraAtt && EntVisible(*GraAtt, kind, att); }
