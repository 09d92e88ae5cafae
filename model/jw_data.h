// The unified drawing model: five flat element lists (lines, arcs, points,
// texts, solids) and the entity list that orders them, built from a JWW, JWS,
// JWC or JWK document. Blocks and dimensions are flattened into plain
// elements on import; the tables of the file go into the shared GraAtt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/jww/jww_doc_base.h"
#include "formats/jww/jww_header.h"
#include "formats/jww/jww_records.h"
#include "formats/jww/ref_list.h"
#include "model/affine.h"
#include "model/spatial_index.h"
#include "render/attributes.h"

class TJwwData;
class TJwsData;
class TJwwDocBase;
class TJwcData;
class TJwkData;

// Model element kinds.
enum : int {
  kJwLine = 1,
  kJwEnko = 2,
  kJwTen = 3,
  kJwMoji = 4,
  kJwSolid = 5,
};

// The display grid of a drawing: dots every dx by dy paper millimetres
// from (ox, oy), shown while they lie at least minPixels apart on screen.
struct TJwGrid {
  int mode = 0;  // 0: no grid
  double minPixels = 15;
  double dx = 0;
  double dy = 0;
  double ox = 0;
  double oy = 0;
};

// One entry of the entity list.
struct TEntJwNo {
  std::int32_t EntType = 0;  // model kind 1..5
  std::int32_t EntNo = 0;    // position in the list of that kind
  std::int32_t edf = -1;     // result of the last whole-drawing pass; -1 not drawn
  std::int32_t SrcBNo = -1;  // -1 top level, else the block-tree node that placed it
  std::int32_t SrcENo = 0;   // position in the source list (top level or definition)
};

// Memory that block instances may add to one model: element records, their
// entity-list entries and text characters. The block tree bounds the
// elements it places, but not the length of their texts: so the memory is
// bounded by what the file holds too, at most kBlockAmplification times what
// its own records take in the model plus kBlockModelAllowanceBytes (the
// tree's allowance at about 128 bytes an element), and never more than
// kMaxBlockModelBytes.
constexpr std::int64_t kBlockModelAllowanceBytes = std::int64_t{32} << 20;
constexpr std::int64_t kMaxBlockModelBytes = std::int64_t{1} << 30;
constexpr std::int64_t BlockModelBudget(std::int64_t ownBytes) {
  return kBlockAmplification * ownBytes + kBlockModelAllowanceBytes;
}

class TJwData {
 public:
  TJwData();
  ~TJwData();
  TJwData(const TJwData&) = delete;
  TJwData& operator=(const TJwData&) = delete;

  std::u16string BindImageFolder;            // replaces the "%temp%" of image references
  std::vector<TStr2List> RefList;            // reference texts of "%%" keys
  std::vector<TEntJwwLayerGroup> EntLgrp;    // 16 groups
  std::vector<TEntJwwLayer> EntLay;          // 256 layers, group * 16 + layer
  std::vector<TEntJwwColorNo> EntCol;        // pens 0..9, 0 the background
  std::vector<TEntJwwLineTypeNo> EntLtp1;    // line types 2..9
  std::vector<TEntJwwRandomLineNo> EntLtp2;  // 5 random lines
  std::vector<TEntJwwLineTypeNo> EntLtp3;    // 4 double-length types
  std::vector<TEntJwwColorExNo> EntColS;     // 1..256 are colours 101..356
  std::vector<TEntJwwLineTypeExNo> EntLtpS;  // 1..32 are line types 31..62
  std::vector<TEntJwwMojiType> EntMoj;       // 10 text kinds
  // The pens and line types of Jw_cad's screen, beside the printer's that
  // GraAtt holds; its layer tables are unused.
  TgraAttribute ScreenAtt;
  TJwGrid Grid;
  std::vector<TEntJwNo> EntNo;
  std::vector<TEntJwwLine> EntLine;
  std::vector<TEntJwwEnko> EntEnko;
  std::vector<TEntJwwTen> EntTen;
  std::vector<TEntJwwMoji> EntMoji;  // texts and image references
  std::vector<TEntJwwSolid> EntSolid;
  // Where the entries lie: built by the opener once a drawing is read, so
  // that a render visits only what may show in its window.
  TSpatialIndex Index;
  // Memory block instances may add; instances beyond it are left out.
  std::int64_t MaxBlockBytes = kMaxBlockModelBytes;
  // The last import left block instances out at a limit of the block tree
  // or of the memory they may take.
  bool BlockLimitReached = false;

  int RefListN() const { return static_cast<int>(RefList.size()); }
  int EntNoN() const { return static_cast<int>(EntNo.size()); }
  int EntLineN() const { return static_cast<int>(EntLine.size()); }
  int EntEnkoN() const { return static_cast<int>(EntEnko.size()); }
  int EntTenN() const { return static_cast<int>(EntTen.size()); }
  int EntMojiN() const { return static_cast<int>(EntMoji.size()); }
  int EntSolidN() const { return static_cast<int>(EntSolid.size()); }

  // Empties the model, resets the settings and the text-variable sources and
  // sets up a new GraAtt.
  void DataInit();
  // Empties the model and frees GraAtt.
  void DataFree();

  // Imports; each expects a model that DataInit has just emptied.
  void JwwToJw(const TJwwData& doc);
  void JwsToJw(const TJwsData& doc);
  void JwcToJw(const TJwcData& doc);
  void JwkToJw(const TJwkData& doc);
  // The tables of a new JWW drawing.
  void JwwToInit();

  // Tables into GraAtt.
  void JwwFileColorSet(const TJwwData& doc);
  void JwwFileLtypeSet(const TJwwData& doc);
  void JwsFileColorSet();
  void JwsFileLtypeSet();
  void JwcFileColorSet();
  void JwcFileLtypeSet();
  void SetGAttLayer();
  void SetGAttLayerCount();
  // The screen look of the tables GraAtt has now (DataInit's defaults).
  void ResetScreenLook();

  // Drawing extents into ZahyoMinX .. ZahyoMaxY.
  void GetMinMaxZahyo();

  // Loads the reference texts of file fn (none for an empty name).
  void RefFileOpen(std::u16string_view fn);

  // Searches on what the last whole-drawing pass drew (edf): the first
  // element of the entity list under the cursor (kx, ky), in drawing
  // coordinates, within 20 screen pixels. etp selects kinds: 1 lines, 2
  // arcs, 4 points, 8 or 16 texts, 32 solids.
  // The element hit, or -1.
  int SearchEnt(int etp, double kx, double ky) const;
  // The element with a characteristic point (end, midpoint, centre, text
  // base point) near the cursor, that point in (tx, ty); -1 and (0, 0).
  int SearchTTen(int etp, double kx, double ky, double& tx, double& ty) const;
  // A crossing of two lines or arcs under the cursor: the point nearest to
  // it and the two elements (id1 the later in the list); false with (0, 0)
  // and -1, -1.
  bool SearchCTen(int etp, double kx, double ky, double& tx, double& ty, int& id1, int& id2) const;

 private:
  void ScreenColorSet(const TJwwData& doc);
  void ScreenLtypeSet(const TJwwData& doc);
  bool AddLine(const TEntJwwLine& e, int srcB, int srcE);
  bool AddEnko(const TEntJwwEnko& e, int srcB, int srcE);
  bool AddTen(const TEntJwwTen& e, int srcB, int srcE);
  bool AddMoji(TEntJwwMoji&& e, int srcB, int srcE);
  bool AddMoji(const TEntJwwMoji& e, int srcB, int srcE);
  bool AddSolid(const TEntJwwSolid& e, int srcB, int srcE);
  void SizeTables();
  void ClearTables();

  // Shared by the JWW and JWS imports: the top-level list, then the first
  // `nodes` nodes of the block tree.
  void ImportElements(const TJwwDocBase& doc);
  void ImportEntList(const TJwwDocBase& doc);
  bool ImportSunpo(const TEntJwwSunpo& e, int srcE);
  void ImportBlkTree(const TJwwDocBase& doc, int nodes);
  void ImportBlkInstance(int b, const TEntJwwBlockDef& d, const TBlkPlacement& p);
  bool ImportBlkLine(int b, int j, const TBlkPlacement& p, const TEntJwwLine& e);
  bool ImportBlkArc(int b, int j, const TBlkPlacement& p, const TEntJwwEnko& e);
  bool ImportBlkTen(int b, int j, const TBlkPlacement& p, const TEntJwwTen& e);
  bool ImportBlkMoji(int b, int j, const TBlkPlacement& p, const TEntJwwMoji& e);
  bool ImportBlkSunpo(int b, int j, const TBlkPlacement& p, const TEntJwwSunpo& e);
  bool ImportBlkSolid(int b, int j, const TBlkPlacement& p, const TEntJwwSolid& e);
  // Lines, arcs, texts and points of a JWC or JWK document.
  template <class Doc>
  void ImportDosElements(const Doc& doc, double s);
  // Scale of layer group g of the model; 1 for a group it does not have.
  double GroupScale(int g) const;
};
