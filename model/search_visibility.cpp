#include "model/search_visibility.h"

#include "model/jw_data.h"
#include "render/render_globals.h"

namespace {

// Pen colour and line type 9 mark auxiliary elements.
constexpr int kAuxiliary = 9;

}  // namespace

bool EntVisible(int kind, const TEntJwwAttr& att) {
  if (!GraAtt) return false;
  if (GraAtt->GetAttrGLayerState(att.nGLayer) == 0) return false;
  if (GraAtt->GetAttrLayerState(EntLay(att)) == 0) return false;
  if (GraAtt->GetDispHojo() != 0) return true;
  if (att.nPenColor == kAuxiliary) return false;
  return !((kind == kJwLine || kind == kJwEnko) && att.nPenStyle == kAuxiliary);
}
