// How Jw_cad's attributes become DXF's: layer, block and style names,
// colours and line weights.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A name DXF accepts for a layer, block or text style: the characters it
// forbids (< > / \ " : ; ? * | = `) become "_", control characters go and
// so do blanks at either end. Empty when nothing is left.
std::u16string DxfSymbolName(std::u16string_view name);

// The layer of Jw_cad layer l of group g: its group and layer numbers as
// hexadecimal digits ("0-2"), then the group's and the layer's names where
// they have one ("0-2 壁", "1-0 1階 壁").
std::u16string DxfLayerName(int g, int l, std::u16string_view groupName, std::u16string_view layerName);

// A colour as DXF carries it: the nearest of the nine basic colour indexes
// for readers that know only those, and the colour itself. Black and white
// are colour 7 alone, which readers show in the contrast to their
// background: a drawing's black on white must not vanish on a dark screen.
struct TDxfColor {
  int aci = 7;
  bool hasTrue = false;
  std::uint32_t rgb = 0;  // 0x00RRGGBB
};
TDxfColor DxfColorOf(std::uint32_t argb);

// The standard line weight (hundredths of a millimetre) nearest to a pen
// width in millimetres.
int DxfLineWeight(double mm);
