// The drawing the tests of printed and exported paper measure: A3
// (420 x 297, centred on the origin) at 1:100, a line of 1000 mm, 10 mm on
// paper, through the centre and the text "寸法千" 20 mm right of it and
// 30 mm above.
#pragma once

#include <filesystem>

#include "formats/jww/jww_data.h"
#include "foundation/paths.h"

inline bool WriteScaleDrawing(const std::filesystem::path& file) {
  TJwwData d;
  d.DataDefaultSet();
  d.Enthd.nZumen = 3;
  for (auto& g : d.EntLgrp) g.adScale = 100;
  d.AddEntLine(0, 0, 0, 2, 1, 0, 0, -5, 0, 5, 0);
  d.AddEntMoji(0, 0, 0, 2, 1, 0, 0, 0, 20, 30, 44, 30, 4, 4, 0, 0, u"ＭＳ ゴシック", u"寸法千");
  d.AddEntPost();
  return d.FileOut(FromFsPath(file), 700);
}
