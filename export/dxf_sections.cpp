// The parts of a DXF file around its entities: header, classes, tables,
// blocks and objects, as DXF R2010 (AC1024) has them.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "export/dxf_attributes.h"
#include "export/dxf_drawing.h"
#include "foundation/numbers.h"
#include "model/jw_data.h"
#include "render/attributes.h"

namespace {

using namespace dxfh;

// Opens a section; each Section call is closed by EndSection before the next opens.
void Section(TDxfWriter& w, std::string_view name) {
  w.Str(0, "SECTION");
  w.Str(2, name);
}

void EndSection(TDxfWriter& w) { w.Str(0, "ENDSEC"); }

// seed goes out as $HANDSEED; DxfFileText passes it only after every table handle has been drawn.
void Header(TDxfWriter& w, TDxfHandle seed) {
  Section(w, "HEADER");
  auto var = [&](std::string_view name) { w.Str(9, name); };
  var("$ACADVER");
  w.Str(1, "AC1024");
  var("$ACADMAINTVER");
  w.Int(70, 6);
  // R2007 and later files are UTF-8 whatever this says.
  var("$DWGCODEPAGE");
  w.Str(3, "ANSI_1252");
  var("$INSBASE");
  w.Point3(10, 0, 0);
  var("$LTSCALE");
  w.Real(40, 1);
  var("$CELTSCALE");
  w.Real(40, 1);
  var("$CLAYER");
  w.Str(8, "0");
  var("$CELTYPE");
  w.Str(6, "ByLayer");
  var("$TEXTSTYLE");
  w.Str(7, "Standard");
  var("$DIMSTYLE");
  w.Str(2, "Standard");
  // Millimetres, metric.
  var("$INSUNITS");
  w.Int(70, 4);
  var("$MEASUREMENT");
  w.Int(70, 1);
  var("$LUNITS");
  w.Int(70, 2);
  // Jw_cad shows pen widths: so does the CAD program.
  var("$LWDISPLAY");
  w.Int(290, 1);
  var("$HANDSEED");
  w.Hex(5, seed);
  EndSection(w);
}

// Declares the object and entity types the OBJECTS section and IMAGE entities use; code 281 is 1
// only for IMAGE, the one that is an entity.
void Classes(TDxfWriter& w) {
  struct Class {
    std::string_view name, cpp, app;
    int flags;
    bool entity;
  };
  constexpr Class kClasses[] = {
      {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", "ObjectDBX Classes", 0, false},
      {"ACDBPLACEHOLDER", "AcDbPlaceHolder", "ObjectDBX Classes", 0, false},
      {"LAYOUT", "AcDbLayout", "ObjectDBX Classes", 0, false},
      {"RASTERVARIABLES", "AcDbRasterVariables", "ISM", 0, false},
      {"IMAGEDEF", "AcDbRasterImageDef", "ISM", 0, false},
      {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", "ISM", 1, false},
      {"IMAGE", "AcDbRasterImage", "ISM", 2175, true},
  };
  Section(w, "CLASSES");
  for (const Class& c : kClasses) {
    w.Str(0, "CLASS");
    w.Str(1, c.name);
    w.Str(2, c.cpp);
    w.Str(3, c.app);
    w.Int(90, c.flags);
    w.Int(91, 0);
    w.Int(280, 0);
    w.Int(281, c.entity ? 1 : 0);
  }
  EndSection(w);
}

// Opens a symbol table owned by nothing; each caller computes count from the same lists it then
// writes records for.
void Table(TDxfWriter& w, std::string_view name, TDxfHandle handle, std::size_t count) {
  w.Str(0, "TABLE");
  w.Str(2, name);
  w.Hex(5, handle);
  w.Hex(330, 0);
  w.Str(100, "AcDbSymbolTable");
  w.Int(70, static_cast<std::int64_t>(count));
}

void EndTable(TDxfWriter& w) { w.Str(0, "ENDTAB"); }

void Record(TDxfWriter& w, std::string_view type, std::string_view subclass, TDxfHandle handle, TDxfHandle table) {
  w.Begin(type, handle, table);
  w.Str(100, "AcDbSymbolTableRecord");
  w.Str(100, subclass);
}

void Vports(TDxfWriter& w) {
  Table(w, "VPORT", kVportTable, 1);
  Record(w, "VPORT", "AcDbViewportTableRecord", kActiveVport, kVportTable);
  w.Str(2, "*Active");
  w.Int(70, 0);
  w.Point(10, 0, 0);
  w.Point(11, 1, 1);
  w.Point(12, 0, 0);
  w.Real(40, 1000);
  w.Real(41, 1.34);
  EndTable(w);
}

void LineType(TDxfWriter& w, TDxfHandle h, std::u16string_view name, std::u16string_view description,
              const double* pattern, int count) {
  Record(w, "LTYPE", "AcDbLinetypeTableRecord", h, kLtypeTable);
  w.Str(2, name);
  w.Int(70, 0);
  w.Str(3, description);
  w.Int(72, 65);
  w.Int(73, count);
  double length = 0;
  // The total length sums absolute values, since gaps are negative: a pattern {5, -2, 1, -2} gives
  // 10. With count 0 neither loop reads pattern, so nullptr is never read.
  for (int i = 0; i < count; ++i) length += std::abs(pattern[i]);
  w.Real(40, length);
  for (int i = 0; i < count; ++i) {
    w.Real(49, pattern[i]);
    w.Int(74, 0);
  }
}

void LineTypes(TDxfWriter& w, TDxfHandles& handles, const TDxfDrawing& d, const TgraAttribute& a) {
  // Three fixed records with reserved handles, then one per Jw_cad line type the drawing uses,
  // each on a handle drawn from the copy that continues after the entities'.
  Table(w, "LTYPE", kLtypeTable, 3 + d.lineTypes.size());
  LineType(w, kByBlock, u"ByBlock", u"", nullptr, 0);
  LineType(w, kByLayer, u"ByLayer", u"", nullptr, 0);
  LineType(w, kContinuous, u"Continuous", u"Solid line", nullptr, 0);
  for (const int jn : d.lineTypes) {
    std::array<double, TjwvLtype::kMaxSeg> pattern{};
    // GetAttrTyppat fills pattern and returns how many of its entries to write.
    const int n = a.GetAttrTyppat(jn, pattern);
    LineType(w, handles.New(), DxfLineTypeName(jn), u"Jw_cad " + IntToText(jn), pattern.data(), n);
  }
  EndTable(w);
}

void Layer(TDxfWriter& w, TDxfHandle h, std::u16string_view name, int flags, int colour) {
  Record(w, "LAYER", "AcDbLayerTableRecord", h, kLayerTable);
  w.Str(2, name);
  w.Int(70, flags);
  w.Int(62, colour);
  // Every layer is Continuous and names in code 390 the Normal placeholder written in the OBJECTS
  // section.
  w.Str(6, "Continuous");
  w.Int(370, -3);
  w.Hex(390, kPlotStyleNormal);
}

// Hidden Jw_cad layers are off (a negative colour), display-only ones
// locked.
void Layers(TDxfWriter& w, TDxfHandles& handles, const TDxfDrawing& d, const TJwData& jw, const TgraAttribute& a) {
  constexpr int kLocked = 4;
  Table(w, "LAYER", kLayerTable, 1 + d.layers.size());
  Layer(w, kLayer0, u"0", 0, 7);
  for (const int lay : d.layers) {
    // lay / 16 is the layer group, and its state decides unless it is 2, when the layer's own
    // does: layer 35 lies in group 2, and with that group at 2 its own state counts. State 0 gives
    // colour -7, state 1 flag 4.
    const int gs = a.GetAttrGLayerState(lay / 16);
    const int state = gs == 2 ? a.GetAttrLayerState(lay) : gs;
    Layer(w, handles.New(), DxfLayerOf(jw, lay), state == 1 ? kLocked : 0, state == 0 ? -7 : 7);
  }
  EndTable(w);
}

void Style(TDxfWriter& w, TDxfHandle h, std::u16string_view name, std::u16string_view font) {
  Record(w, "STYLE", "AcDbTextStyleTableRecord", h, kStyleTable);
  w.Str(2, name);
  w.Int(70, 0);
  w.Real(40, 0);
  w.Real(41, 1);
  w.Real(50, 0);
  w.Int(71, 0);
  w.Real(42, 2.5);
  w.Str(3, font);
  w.Str(4, "");
}

void Styles(TDxfWriter& w, TDxfHandles& handles, const TDxfDrawing& d) {
  // The table holds exactly one Standard record, with handle kStandardStyle: added here if the
  // drawing's styles lack it, else written from them with that handle instead of a new one.
  const bool hasStandard = d.styles.contains(u"Standard");
  Table(w, "STYLE", kStyleTable, d.styles.size() + (hasStandard ? 0 : 1));
  if (!hasStandard) Style(w, kStandardStyle, u"Standard", u"txt");
  for (const auto& [name, font] : d.styles) Style(w, name == u"Standard" ? kStandardStyle : handles.New(), name, font);
  EndTable(w);
}

void SmallTables(TDxfWriter& w) {
  Table(w, "VIEW", kViewTable, 0);
  EndTable(w);
  Table(w, "UCS", kUcsTable, 0);
  EndTable(w);
  Table(w, "APPID", kAppidTable, 1);
  Record(w, "APPID", "AcDbRegAppTableRecord", kAcadApp, kAppidTable);
  w.Str(2, "ACAD");
  w.Int(70, 0);
  EndTable(w);
  // DIMSTYLE adds its own subclass marker after the table's common fields, and its one record is
  // written field by field rather than through Record.
  Table(w, "DIMSTYLE", kDimstyleTable, 1);
  w.Str(100, "AcDbDimStyleTable");
  // Dimension styles carry their handle in code 105.
  w.Str(0, "DIMSTYLE");
  w.Hex(105, kStandardDimstyle);
  w.Hex(330, kDimstyleTable);
  w.Str(100, "AcDbSymbolTableRecord");
  w.Str(100, "AcDbDimStyleTableRecord");
  w.Str(2, "Standard");
  w.Int(70, 0);
  EndTable(w);
}

// layout is 0 for the drawing's own blocks, which belong to no layout.
void BlockRecord(TDxfWriter& w, TDxfHandle h, std::u16string_view name, TDxfHandle layout) {
  Record(w, "BLOCK_RECORD", "AcDbBlockTableRecord", h, kBlockTable);
  w.Str(2, name);
  w.Hex(340, layout);
  w.Int(70, 4);  // millimetres
  w.Int(280, 1);
  w.Int(281, 0);
}

void BlockRecords(TDxfWriter& w, const TDxfDrawing& d) {
  Table(w, "BLOCK_RECORD", kBlockTable, 2 + d.blocks.size());
  BlockRecord(w, kModelRecord, u"*Model_Space", kModelLayout);
  BlockRecord(w, kPaperRecord, u"*Paper_Space", kPaperLayout);
  for (const TDxfBlock& b : d.blocks) BlockRecord(w, b.record, b.name, 0);
  EndTable(w);
}

// The base point is the origin, so an insert's point is where the block's origin lands; the
// prepared entity text goes unchanged between BLOCK and ENDBLK, both owned by the record.
void Block(TDxfWriter& w, TDxfHandle record, TDxfHandle begin, TDxfHandle end, std::u16string_view name, bool anonymous,
           std::string_view entities) {
  w.Begin("BLOCK", begin, record);
  w.Str(100, "AcDbEntity");
  w.Str(8, "0");
  w.Str(100, "AcDbBlockBegin");
  w.Str(2, name);
  w.Int(70, anonymous ? 1 : 0);
  w.Point3(10, 0, 0);
  w.Str(3, name);
  w.Str(1, "");
  w.Append(entities);
  w.Begin("ENDBLK", end, record);
  w.Str(100, "AcDbEntity");
  w.Str(8, "0");
  w.Str(100, "AcDbBlockEnd");
}

void Blocks(TDxfWriter& w, const TDxfDrawing& d) {
  Section(w, "BLOCKS");
  // The model and paper space blocks stay empty: model entities go in the ENTITIES section.
  Block(w, kModelRecord, kModelBlock, kModelEnd, u"*Model_Space", false, {});
  Block(w, kPaperRecord, kPaperBlock, kPaperEnd, u"*Paper_Space", false, {});
  for (const TDxfBlock& b : d.blocks) Block(w, b.record, b.begin, b.end, b.name, b.anonymous, b.entities);
  EndSection(w);
}

// entries is taken by value and sorted by name, then handle, so the written order does not depend
// on the caller's.
void Dictionary(TDxfWriter& w, TDxfHandle h, TDxfHandle owner,
                std::vector<std::pair<std::u16string, TDxfHandle>> entries) {
  w.Begin("DICTIONARY", h, owner);
  w.Str(100, "AcDbDictionary");
  w.Int(281, 1);
  std::sort(entries.begin(), entries.end());
  for (const auto& [name, entry] : entries) {
    w.Str(3, name);
    w.Hex(350, entry);
  }
}

// A layout, plotted on no device: the model space's has tab order 0 and
// flag 1024, the paper space's tab order 1.
void Layout(TDxfWriter& w, TDxfHandle h, std::u16string_view name, int tab, TDxfHandle record) {
  w.Begin("LAYOUT", h, kLayoutDict);
  w.Str(100, "AcDbPlotSettings");
  w.Str(1, "");
  w.Str(2, "none_device");
  w.Str(4, "");
  w.Str(6, "");
  for (const int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141}) w.Real(code, 0);
  w.Real(142, 1);
  w.Real(143, 1);
  w.Int(70, tab == 0 ? 1024 : 0);
  w.Int(72, 1);
  w.Int(73, 0);
  w.Int(74, 5);
  w.Str(7, "");
  w.Int(75, 16);
  w.Int(76, 0);
  w.Int(77, 2);
  w.Int(78, 300);
  w.Real(147, 1);
  w.Real(148, 0);
  w.Real(149, 0);
  w.Str(100, "AcDbLayout");
  w.Str(1, name);
  w.Int(70, 1);
  w.Int(71, tab);
  w.Point(10, 0, 0);
  w.Point(11, 420, 297);
  w.Point3(12, 0, 0);
  w.Point3(14, 1e20, 1e20);
  w.Point3(15, -1e20, -1e20);
  w.Real(146, 0);
  w.Point3(13, 0, 0);
  w.Point3(16, 1, 0);
  w.Point3(17, 0, 1);
  w.Int(76, 1);
  w.Hex(330, record);
}

// The root dictionary, owned by nothing, names the group, image, raster variable, layout and plot
// style objects by their fixed handles; each is written below with the root as owner.
void Objects(TDxfWriter& w, const TDxfDrawing& d) {
  Section(w, "OBJECTS");
  Dictionary(w, kRootDict, 0,
             {{u"ACAD_GROUP", kGroupDict},
              {u"ACAD_IMAGE_DICT", kImageDict},
              {u"ACAD_IMAGE_VARS", kRasterVars},
              {u"ACAD_LAYOUT", kLayoutDict},
              {u"ACAD_PLOTSTYLENAME", kPlotStyleDict}});
  Dictionary(w, kGroupDict, kRootDict, {});
  Dictionary(w, kLayoutDict, kRootDict, {{u"Model", kModelLayout}, {u"Layout1", kPaperLayout}});
  // The plot style dictionary's one entry, Normal, is also its default and is the placeholder
  // every layer names in code 390.
  w.Begin("ACDBDICTIONARYWDFLT", kPlotStyleDict, kRootDict);
  w.Str(100, "AcDbDictionary");
  w.Int(281, 1);
  w.Str(3, "Normal");
  w.Hex(350, kPlotStyleNormal);
  w.Str(100, "AcDbDictionaryWithDefault");
  w.Hex(340, kPlotStyleNormal);
  w.Begin("ACDBPLACEHOLDER", kPlotStyleNormal, kPlotStyleDict);
  std::vector<std::pair<std::u16string, TDxfHandle>> images;
  for (const TDxfImageDef& i : d.images) images.emplace_back(i.name, i.handle);
  Dictionary(w, kImageDict, kRootDict, std::move(images));
  // RASTERVARIABLES is written field by field so its reactor group, naming the root dictionary,
  // sits between its handle and its owner.
  w.Str(0, "RASTERVARIABLES");
  w.Hex(5, kRasterVars);
  w.Str(102, "{ACAD_REACTORS");
  w.Hex(330, kRootDict);
  w.Str(102, "}");
  w.Hex(330, kRootDict);
  w.Str(100, "AcDbRasterVariables");
  w.Int(90, 0);
  w.Int(70, 0);
  w.Int(71, 1);
  w.Int(72, 1);  // millimetres
  Layout(w, kModelLayout, u"Model", 0, kModelRecord);
  Layout(w, kPaperLayout, u"Layout1", 1, kPaperRecord);
  // Each image definition lists as reactors the image dictionary and each use's reactor; each use
  // then gets an IMAGEDEF_REACTOR owned by its IMAGE entity and naming it again in code 330.
  for (const TDxfImageDef& i : d.images) {
    w.Str(0, "IMAGEDEF");
    w.Hex(5, i.handle);
    w.Str(102, "{ACAD_REACTORS");
    w.Hex(330, kImageDict);
    for (const TDxfImageUse& u : i.uses) w.Hex(330, u.reactor);
    w.Str(102, "}");
    w.Hex(330, kImageDict);
    w.Str(100, "AcDbRasterImageDef");
    w.Int(90, 0);
    w.Str(1, i.file);
    w.Point(10, i.width, i.height);
    w.Point(11, 1, 1);
    w.Int(280, 1);
    w.Int(281, 0);
    for (const TDxfImageUse& u : i.uses) {
      w.Begin("IMAGEDEF_REACTOR", u.reactor, u.image);
      w.Str(100, "AcDbRasterImageDefReactor");
      w.Int(90, 2);
      w.Hex(330, u.image);
    }
  }
  EndSection(w);
}

}  // namespace

// A Jw_cad line type number becomes its name: 5 gives JW_5.
std::u16string DxfLineTypeName(int jn) { return u"JW_" + IntToText(jn); }

// lay splits into group lay / 16 and layer lay % 16, so 35 is group 2, layer 3; a group or layer
// with no record passes an empty name to DxfLayerName.
std::u16string DxfLayerOf(const TJwData& jw, int lay) {
  const auto g = static_cast<std::size_t>(lay / 16);
  const auto l = static_cast<std::size_t>(lay);
  return DxfLayerName(lay / 16, lay % 16, g < jw.EntLgrp.size() ? std::u16string_view(jw.EntLgrp[g].aStrGLayName) : u"",
                      l < jw.EntLay.size() ? std::u16string_view(jw.EntLay[l].aStrLayName) : u"");
}

std::string DxfFileText(const TDxfDrawing& d, const TJwData& jw, const TgraAttribute& a) {
  // Table records take their handles after the entities': the seed is
  // known only once the tables are written.
  TDxfHandles handles = d.handles;
  // Tables go into their own writer so they can be placed after the header, which is written first
  // yet needs the seed they settle.
  TDxfWriter tables;
  Section(tables, "TABLES");
  Vports(tables);
  LineTypes(tables, handles, d, a);
  Layers(tables, handles, d, jw, a);
  Styles(tables, handles, d);
  SmallTables(tables);
  BlockRecords(tables, d);
  EndSection(tables);

  TDxfWriter w;
  // Sections follow in DXF order: header, classes, tables, blocks, entities, objects, then EOF.
  Header(w, handles.Next());
  Classes(w);
  w.Append(tables.Text());
  Blocks(w, d);
  Section(w, "ENTITIES");
  w.Append(d.modelEntities);
  EndSection(w);
  Objects(w, d);
  w.Str(0, "EOF");
  return std::move(w.Text());
}
