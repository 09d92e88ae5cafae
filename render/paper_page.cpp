/*
 * Builds the device view that centres a drawing's paper on a sheet, and the print attributes
 * derived from the shown ones. PaperView picks the scale and bounds, DrawingPrintLook reads the
 * drawing's print flags, and PrintLookAttributes applies that look to a copy of the shown tables.
 */
#include "render/paper_page.h"

#include <algorithm>

#include "model/file_opener.h"
#include "model/model_globals.h"

namespace {

constexpr int kDisplayOnly = 1;
constexpr int kHidden = 0;
// With the monochrome threshold at 0 every colour but white turns black,
// and the pen thresholds at 0 turn white black too.
constexpr int kBlackThreshold = 0;

}  // namespace

TPaper OpenDrawingPaper() { return {PaperWidth, PaperHeight, PaperCenterX, PaperCenterY}; }

TDspView PaperView(const TPaper& paper, double unitsPerMm, int width, int height, bool fit) {
  TDspView v;
  v.DspWidth = std::max(width, 1);
  v.DspHeight = std::max(height, 1);
  double scale = unitsPerMm > 0 ? unitsPerMm : 1;
  if (fit && paper.width > 0 && paper.height > 0) {
    // Fit takes the smallest of the scale and the sheet-to-paper ratios: a 420 mm paper on a
    // 2000-unit sheet at 10 units/mm gives min(10, 4.76) = 4.76.
    scale = std::min({scale, v.DspWidth / paper.width, v.DspHeight / paper.height});
  }
  v.DspScale = scale;
  // Half the sheet, in drawing units, on each side of the paper centre.
  v.DspMinX = paper.centerX - v.DspWidth / 2.0 / scale;
  v.DspMaxX = paper.centerX + v.DspWidth / 2.0 / scale;
  v.DspMinY = paper.centerY - v.DspHeight / 2.0 / scale;
  v.DspMaxY = paper.centerY + v.DspHeight / 2.0 / scale;
  return v;
}

TPrintLook DrawingPrintLook(const TJwFileOpener& files) {
  TPrintLook look;
  // Only JWtype 1 reads header flags; other formats keep the defaults.
  if (files.JWtype == 1) {
    look.colour = files.JWW.Enthd.nColorPrint != 0;
    look.displayOnlyPrinted = files.JWW.Enthd.nPrtDispOnlyNonDraw == 0;
  }
  return look;
}

TgraAttribute PrintLookAttributes(const TgraAttribute& shown, const TPrintLook& look) {
  TgraAttribute a = shown;
  if (!look.colour) a.SetPrintMode(true, kBlackThreshold, kBlackThreshold, kBlackThreshold);
  if (!look.displayOnlyPrinted) {
    for (int g = 0; g < a.jwvGLayN(); ++g) {
      // Only groups in state 1 become hidden; other states stay.
      if (a.GetAttrGLayerState(g) == kDisplayOnly) a.SetAttrGLayer(g, kHidden);
    }
    for (int l = 0; l < a.jwvLayN(); ++l) {
      if (a.GetAttrLayerState(l) == kDisplayOnly) a.SetAttrLayer(l, kHidden);
    }
  }
  return a;
}
