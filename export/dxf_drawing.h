// A DXF drawing while it is built from a Jw_cad drawing: the entities of the
// model space and of every block as DXF text, and what they refer to
// (layers, line types, text styles, images), from which the tables and
// objects are written last.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "export/dxf_writer.h"

class TJwData;
class TgraAttribute;

// Handles of the tables and objects every drawing has.
namespace dxfh {
constexpr TDxfHandle kLayerTable = 0x1, kLtypeTable = 0x2, kAppidTable = 0x3, kDimstyleTable = 0x4,
                     kStyleTable = 0x5, kUcsTable = 0x6, kViewTable = 0x7, kVportTable = 0x8, kBlockTable = 0x9;
constexpr TDxfHandle kRootDict = 0xA, kGroupDict = 0xB, kLayoutDict = 0xC, kPlotStyleDict = 0xD,
                     kPlotStyleNormal = 0xE, kImageDict = 0xF, kRasterVars = 0x10;
constexpr TDxfHandle kModelRecord = 0x11, kModelBlock = 0x12, kModelEnd = 0x13, kModelLayout = 0x14;
constexpr TDxfHandle kPaperRecord = 0x15, kPaperBlock = 0x16, kPaperEnd = 0x17, kPaperLayout = 0x18;
constexpr TDxfHandle kActiveVport = 0x19, kByBlock = 0x1A, kByLayer = 0x1B, kContinuous = 0x1C, kLayer0 = 0x1D,
                     kStandardStyle = 0x1E, kAcadApp = 0x1F, kStandardDimstyle = 0x20;
}  // namespace dxfh

struct TDxfBlock {
  std::u16string name;
  bool anonymous = false;
  TDxfHandle record = 0;
  TDxfHandle begin = 0;
  TDxfHandle end = 0;
  std::string entities;
};

// An image entity and the reactor that ties it to its definition.
struct TDxfImageUse {
  TDxfHandle image = 0;
  TDxfHandle reactor = 0;
};

struct TDxfImageDef {
  std::u16string name;  // in the image dictionary
  std::u16string file;  // as the drawing names it: beside the DXF, or where it was
  int width = 1;        // pixels
  int height = 1;
  TDxfHandle handle = 0;
  std::vector<TDxfImageUse> uses;
};

struct TDxfDrawing {
  TDxfHandles handles;
  std::set<int> layers;       // Jw_cad layers (group * 16 + layer) that hold entities
  std::set<int> lineTypes;    // Jw_cad line types drawn with their pattern
  std::map<std::u16string, std::u16string> styles;  // text style name -> font file
  std::vector<TDxfBlock> blocks;
  std::string modelEntities;
  std::vector<TDxfImageDef> images;
};

// The name of a Jw_cad line type with a pattern.
std::u16string DxfLineTypeName(int jn);
// The layer's DXF name from the drawing's group and layer names.
std::u16string DxfLayerOf(const TJwData& jw, int lay);

// The whole file: header, classes, tables, blocks, entities and objects.
std::string DxfFileText(const TDxfDrawing& d, const TJwData& jw, const TgraAttribute& a);
