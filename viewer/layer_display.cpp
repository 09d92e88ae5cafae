#include "viewer/layer_display.h"

#include <cmath>
#include <cstdint>

#include "foundation/colors.h"
#include "foundation/numbers.h"

namespace {

constexpr int kLayersPerGroup = 16;
constexpr std::uint32_t kMarkBusy = RgbToArgb(255, 0, 0);
constexpr std::uint32_t kMarkEmpty = RgbToArgb(0, 0, 0);

std::u16string Hex(int n) { return IntToHex(static_cast<std::uint32_t>(n), 1); }

TLayButtonView ButtonView(int n, int state, std::u16string_view normalMark, bool pressed, int count) {
  return {state == 0 ? std::u16string() : Hex(n), std::u16string(state == 2 ? normalMark : u"＿"), pressed,
          count != 0 ? kMarkBusy : kMarkEmpty};
}

// Shows a scale that is not a number as "-", as the summaries do, rather
// than as NAN or INF.
std::u16string ScaleText(double sca) { return std::isfinite(sca) ? FloatToFixed(sca, 5) : u"-"; }

}  // namespace

TLayPanelView LayBtnDisp(const TgraAttribute& att, bool fileOpen) {
  TLayPanelView v;
  if (!fileOpen) {
    for (int i = 0; i < kLayersPerGroup; ++i) {
      v.groups[i] = {Hex(i), u"□", false, kMarkEmpty};
      v.layers[i] = {Hex(i), u"〇", false, kMarkEmpty};
    }
    v.groupLabel = u"[レイヤグループ名]";
    v.layerLabel = u"(レイヤ名)";
    return v;
  }
  // Getters, not fields: they answer for a current layer out of range.
  const int g = att.jwvCLay / kLayersPerGroup;
  for (int i = 0; i < kLayersPerGroup; ++i) {
    v.groups[i] = ButtonView(i, att.GetAttrGLayerState(i), u"□", i == g, att.GetAttrGLayerCount(i));
    const int layer = g * kLayersPerGroup + i;
    v.layers[i] =
        ButtonView(i, att.GetAttrLayerState(layer), u"〇", layer == att.jwvCLay, att.GetAttrLayerCount(layer));
  }
  v.groupLabel = att.GetAttrGLayerName(g) + u" 尺度:" + ScaleText(att.GetAttrGLayerScale(g));
  v.layerLabel = att.GetAttrLayerName(att.jwvCLay);
  return v;
}
