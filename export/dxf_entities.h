// Jw_cad elements as DXF entities, in real millimetres: lines, circles,
// arcs and ellipses, points, texts, images, solids as filled hatches,
// block inserts and dimensions as anonymous blocks of their parts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "export/dxf_drawing.h"
#include "foundation/dates.h"
#include "formats/jww/jww_records.h"

class TJwData;
class TgraAttribute;

// Where entities go: the block record that owns them, the factor from paper
// to real millimetres, and whether they lie on layer "0", where they take
// the layer of the insert that places them (the parts of a dimension).
struct TDxfTarget {
  TDxfWriter* w = nullptr;
  TDxfHandle owner = 0;
  double scale = 1;
  bool layerZero = false;
};

// What the entities could not carry.
struct TDxfLeftOut {
  int settingsTexts = 0;   // Jw_cad's own settings kept as texts, never shown
  int imagesNotFound = 0;  // images whose file was not found: the IMAGE names the file as the drawing does
};

class TDxfEntityWriter {
 public:
  // Images found are copied beside the DXF under imagePrefix + their name.
  TDxfEntityWriter(TDxfDrawing& d, const TJwData& jw, const TgraAttribute& a, std::u16string imagePrefix);

  void Line(const TDxfTarget& t, const TEntJwwLine& e);
  void Arc(const TDxfTarget& t, const TEntJwwEnko& e);
  void Point(const TDxfTarget& t, const TEntJwwTen& e);
  // Texts and image references.
  void Text(const TDxfTarget& t, const TEntJwwMoji& e);
  void Solid(const TDxfTarget& t, const TEntJwwSolid& e);
  // A dimension: its parts go into a block of their own, placed where they
  // are. Inside a block every part of a full dimension is kept; at the top
  // level only extension lines with a length and end marks with a scale
  // (as the drawing shows them).
  void Dimension(const TDxfTarget& t, const TEntJwwSunpo& e, bool inBlock);
  // A block placed at (x, y) of the target, scaled and turned (degrees).
  void Insert(const TDxfTarget& t, const TEntJwwAttr& att, std::u16string_view block, double x, double y, double sx,
              double sy, double angleDeg);

  const TDxfLeftOut& LeftOut() const { return leftOut_; }
  // Image files to write beside the DXF: name and bytes.
  const std::map<std::u16string, std::vector<std::uint8_t>>& ImageFiles() const { return imageFiles_; }

 private:
  struct Look {
    int lay = -1;  // Jw_cad layer; -1 for layer "0"
    std::uint32_t argb = 0;
    int lineType = 0;  // Jw_cad line type drawn with its pattern; 0 continuous
    double width = -1;  // millimetres; below 0 none
  };
  Look LookOf(const TDxfTarget& t, const TEntJwwAttr& att, bool patterned, bool widened) const;
  TDxfHandle Common(const TDxfTarget& t, std::string_view type, const Look& look);
  void Image(const TDxfTarget& t, const TEntJwwMoji& e);
  TDxfImageDef& ImageDef(std::u16string_view reference);
  std::u16string StyleOf(std::u16string_view font);

  TDxfDrawing& d_;
  const TJwData& jw_;
  const TgraAttribute& a_;
  std::u16string imagePrefix_;
  TDateTime now_;
  TDxfLeftOut leftOut_;
  std::map<std::u16string, std::size_t> imageIndex_;
  std::map<std::u16string, std::vector<std::uint8_t>> imageFiles_;
  int anonymousBlocks_ = 0;
};
