// What the layer strip shows: for each of the 16 group and 16 layer buttons
// its text, its state mark, whether it shows as pressed and the mark's
// colour, and the two name labels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "render/attributes.h"

struct TLayButtonView {
  std::u16string text;                    // the number as one hex digit; empty while hidden
  std::u16string mark;                    // "＿" hidden or display only, "□" normal group, "〇" normal layer
  bool pressed = false;                   // the current group, the current layer
  std::uint32_t markColor = 0xFF000000u;  // ARGB: red when it holds elements, else black
};

struct TLayPanelView {
  std::array<TLayButtonView, 16> groups;
  std::array<TLayButtonView, 16> layers;  // of the current group
  std::u16string groupLabel;              // name and scale of the current group
  std::u16string layerLabel;              // name of the current layer
};

// The strip for att's states. Before a file is open it shows its initial
// texts: every number, "□" and "〇" marks, nothing pressed, and the labels
// "[レイヤグループ名]" and "(レイヤ名)". The "All" buttons never change.
TLayPanelView LayBtnDisp(const TgraAttribute& att, bool fileOpen);
