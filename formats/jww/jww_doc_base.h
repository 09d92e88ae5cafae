// What JWW and JWS documents share: the element arrays, block definitions
// and the block tree, the building operations, fonts and bound images.
// TJwwData and TJwsData add their own header and tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/jww/jww_header.h"
#include "formats/jww/jww_records.h"

class ArchiveReader;
class ArchiveWriter;

// Limits of the block tree. A few nested definitions that each place the
// next several times make it explode, so what it places is bounded by what
// the file holds: its nodes and the elements their definitions add stay
// within kBlockAmplification times the file's own records (main list and
// every definition once) plus kBlockTreeAllowance. Large drawings place
// about twice their own records (blk100: 1.97 times), small ones at most a
// few hundred thousand elements (a tile placed in rows of rows); a file
// under 1 MB, some 30,000 records, thus places at most about half a million.
constexpr std::int64_t kBlockAmplification = 8;
constexpr std::int64_t kBlockTreeAllowance = 250'000;
// Jw_cad nests blocks a handful of levels deep; the node limit keeps the
// tree of the largest file below about 250 MB.
constexpr int kMaxBlockTreeLevel = 32;
constexpr int kMaxBlockTreeNodes = 2'000'000;
// Code units of definition names copied into tree nodes, in total: a long
// name placed many times must not multiply into gigabytes.
constexpr std::int64_t kMaxBlockTreeNameUnits = 32'000'000;

// Nodes and placed elements a block tree may hold for a file of `own`
// records.
constexpr std::int64_t BlockTreeBudget(std::int64_t own) { return kBlockAmplification * own + kBlockTreeAllowance; }

// The numbers of the main list kept in each header.
struct TEntJwwListCounts {
  std::int32_t* n1;
  std::int32_t* n2;
};

// Arguments of the optional parts of a full dimension: the extension lines,
// the end markers and the reference points. A part whose ex is 0 is a copy
// of the dimension's attribute with zero coordinates.
struct TSunpoLineArg {
  int ex = 0;
  int co = 1;
  int tp = 1;
  int wd = 0;
  int fl = 0;
  double px1 = 0;
  double py1 = 0;
  double px2 = 0;
  double py2 = 0;
};
// An end marker sits on its end of the dimension line. Without a marker
// code it is a plain point, whose direction and scale files do not keep.
struct TSunpoMarkArg {
  int ex = 0;       // 1: points from the second end of the line to the first; other non-zero: the other way
  int code = 0;     // marker code
  double pb = 1.0;  // marker scale
};
// A reference point is a temporary point without marker.
struct TSunpoRefArg {
  int ex = 0;
  double px = 0;
  double py = 0;
};
struct TSunpoParts {
  TSunpoLineArg ho1, ho2;
  TSunpoMarkArg te1, te2;
  TSunpoRefArg kt1, kt2;
};

class TJwwDocBase {
 public:
  TJwwDocBase() = default;
  TJwwDocBase(const TJwwDocBase&) = default;
  TJwwDocBase& operator=(const TJwwDocBase&) = default;
  virtual ~TJwwDocBase() = default;

  virtual void DataInit() = 0;
  // Reading from a file: the file is mapped and decoded by the matching
  // ...Bytes operation; one that cannot be opened leaves the document empty.
  bool FileHeaderIn(std::u16string_view FName);
  bool FileIn(std::u16string_view FName);
  bool FilePrevIn(std::u16string_view FName, int ZMaxN);
  virtual bool FileHeaderInBytes(std::span<const std::uint8_t> data) = 0;
  virtual bool FileInBytes(std::span<const std::uint8_t> data) = 0;
  virtual bool FilePrevInBytes(std::span<const std::uint8_t> data, int ZMaxN) = 0;
  // Where the last of these reads stopped when it failed: the offset of its
  // first read that did not fit or made no sense, 0 for a file that could
  // not be opened; empty after a read that succeeded.
  std::optional<std::size_t> ReadStoppedAt;

  // Elements of the main list; EntNo holds them in stored order.
  std::vector<TEntJwwNo> EntNo;
  std::vector<TEntJwwLine> EntLine;
  std::vector<TEntJwwEnko> EntEnko;
  std::vector<TEntJwwTen> EntTen;
  std::vector<TEntJwwMoji> EntMoji;
  std::vector<TEntJwwSunpo> EntSunpo;
  std::vector<TEntJwwSolid> EntSolid;
  std::vector<TEntJwwBlock> EntBlock;
  std::vector<TEntJwwBlockDef> EntBlockDef;
  std::vector<TEntJwwBlockTree> EntBlockTree;
  std::int32_t EntBlockNum = 0;  // definitions that the tree reaches
  // What the last MakeBlockTree left out: placements that would have placed
  // a definition inside itself, directly or through others (a damaged file;
  // each placement record counted once), and whether the tree stopped at
  // one of its limits.
  std::int32_t BlockCyclesCut = 0;
  bool BlockTreeLimited = false;

  std::vector<std::u16string> FontNames;

  // Bound images; the folder ends with a separator.
  std::u16string BindImageFolder;
  std::vector<TBindImageType> BindImage;
  bool BindImageExp = false;  // reading writes each image into BindImageFolder
  bool BindImageExr = false;  // reading lists the images even without writing them

  // Characters the last FileOut wrote as "?": they have no Shift-JIS form.
  std::int32_t FileOutReplaced = 0;

  std::int32_t defcoljww = 1;
  std::int32_t defltpjww = 1;

  int EntLineN() const { return static_cast<int>(EntLine.size()); }
  int EntEnkoN() const { return static_cast<int>(EntEnko.size()); }
  int EntTenN() const { return static_cast<int>(EntTen.size()); }
  int EntMojiN() const { return static_cast<int>(EntMoji.size()); }
  int EntSunpoN() const { return static_cast<int>(EntSunpo.size()); }
  int EntSolidN() const { return static_cast<int>(EntSolid.size()); }
  int EntBlockN() const { return static_cast<int>(EntBlock.size()); }
  int EntBlockDefN() const { return static_cast<int>(EntBlockDef.size()); }
  int EntBlockTreeN() const { return static_cast<int>(EntBlockTree.size()); }
  int FontNameN() const { return static_cast<int>(FontNames.size()); }
  int BindImageN() const { return static_cast<int>(BindImage.size()); }

  void Col_Check(int& col) const;
  void ColLtp_Check(int& col, int& ltp) const;
  void def_init();

  // Blocks and the block tree.
  void MakeBlockTree();
  std::uint32_t ChangeBlockNo(std::uint32_t n) const;
  int GetBlkNumber(int bdn) const;
  int GetBlkNo(std::u16string_view ps) const;
  std::u16string GetBlkName(std::u16string_view ps) const;
  bool AddBlkDef(int cn, int lg, int ly, int co, int tp, int wd, int fl, int bf, std::u16string_view ps);
  void AddBlkDefPost(int bdn);

  // Fonts of the texts and dimensions, in order of first use.
  void GetFontNames();
  int GetFontNamesIndex(std::u16string_view s) const;

  // Building the main list element by element (cn group, lg layer group,
  // ly layer, co colour, tp line type, wd width, fl flags). Angles are in
  // degrees. Each returns false, adding nothing, when memory runs out.
  // Dimensions come in five forms: by text line or by text reference
  // point, each also with the optional parts, and by text line with the
  // extension lines derived from the reference points of parts.kt1 and
  // parts.kt2 (each starts d1 from its reference point towards its end of
  // the dimension line and ends d2 beyond that end).
  bool AddEntPre();
  // Cuts every array to its count and builds the block tree.
  virtual bool AddEntPost();
  bool AddEntLine(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2);
  bool AddEntArc(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px, double py, double pr, double ph, double psa, double pda, double pka);
  bool AddEntTen(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px, double py, double pa, double pb);
  bool AddEntMoji(int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms, double px1, double py1, double px2, double py2, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps);
  bool AddEntMoji(int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms, double px, double py, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps);
  bool AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps);
  bool AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px, double py, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps);
  bool AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps, const TSunpoParts& parts);
  bool AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px, double py, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps, const TSunpoParts& parts);
  bool AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps, const TSunpoParts& parts, double d1, double d2);
  bool AddEntSolid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1, double py1, double px2, double py2, double px3, double py3, double px4, double py4);
  bool AddEntSolid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1, double py1, double px2, double py2, double px3, double py3);
  bool AddEntSolid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1, double py1, double px2, double py2);
  bool AddEntSolidA(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double ph, double pka);
  bool AddEntSolidA(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double ph, double pka, double psa, double pda);
  bool AddEntSolidC(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double ph, double pka, double psa, double pda);
  bool AddEntSolidD(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double pri, double ph, double pka, double psa, double pda);
  bool AddEntBlock(int cn, int lg, int ly, int co, int tp, int wd, int fl, int bn, double px, double py, double pbx, double pby, double pa);

  // The same into block definition bdn; false for an invalid bdn.
  bool AddBlkLine(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2);
  bool AddBlkArc(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px, double py, double pr, double ph, double psa, double pda, double pka);
  bool AddBlkTen(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px, double py, double pa, double pb);
  bool AddBlkMoji(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms, double px1, double py1, double px2, double py2, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps);
  bool AddBlkMoji(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms, double px, double py, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps);
  bool AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps);
  bool AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px, double py, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps);
  bool AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps, const TSunpoParts& parts);
  bool AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px, double py, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps, const TSunpoParts& parts);
  bool AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4, double py4, double pw, double ph, double pd, double pa, std::u16string_view pf, std::u16string_view ps, const TSunpoParts& parts, double d1, double d2);
  bool AddBlkSolid(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1, double py1, double px2, double py2, double px3, double py3, double px4, double py4);
  bool AddBlkSolid(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1, double py1, double px2, double py2, double px3, double py3);
  bool AddBlkSolid(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1, double py1, double px2, double py2);
  bool AddBlkSolidA(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double ph, double pka);
  bool AddBlkSolidA(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double ph, double pka, double psa, double pda);
  bool AddBlkSolidC(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double ph, double pka, double psa, double pda);
  bool AddBlkSolidD(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px, double py, double pr, double pri, double ph, double pka, double psa, double pda);
  bool AddBlkBlock(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int bn, double px, double py, double pbx, double pby, double pa);

  // Bound images (see bound_images.cpp).
  void BindImageInit();
  // Unpacks the gzip images, each to at most kMaxImageFileBytes and all
  // together to at most maxTotal bytes and half the room left in the
  // folder; those that are not unpacked get their problem.
  void BindImageExplode();
  void BindImageExplode(std::uint64_t maxTotal);
  void BindImagePack();
  void BindImageCopy(std::u16string_view dst);
  void BindImageDeleteFile();
  void BindImageDeleteGzFile();
  void BindImageDeleteNonGzFile();

 protected:
  // Pointers to the arrays of one element list: the main list or the list
  // of a block definition; count is the header's n1 or the definition's N.
  struct ListRefs {
    std::vector<TEntJwwNo>* no;
    std::vector<TEntJwwLine>* line;
    std::vector<TEntJwwEnko>* enko;
    std::vector<TEntJwwTen>* ten;
    std::vector<TEntJwwMoji>* moji;
    std::vector<TEntJwwSunpo>* sunpo;
    std::vector<TEntJwwSolid>* solid;
    std::vector<TEntJwwBlock>* block;
    std::int32_t* count;
  };
  ListRefs MainLists();
  static ListRefs DefLists(TEntJwwBlockDef& d);

  // The header's n1 and n2, which the list reader and the building
  // operations keep up to date.
  virtual TEntJwwListCounts ListCounts() = 0;
  // Text style i (0..9) for the building of texts; nullptr when the
  // document has none.
  virtual const TEntJwwMojiType* TextStyle(int i) const = 0;

  // Empties the elements, definitions, tree, fonts and images.
  void ClearDocument();
  // Element list and block definitions, from the reader's position.
  // zMaxN >= 0 stops after that many element tags (preview); -1 reads all.
  bool ReadEntityLists(ArchiveReader& rd, int ver, int zMaxN);
  // The image section (version 700 and later).
  bool ReadBindImages(ArchiveReader& rd);
  void WriteBindImages(ArchiveWriter& w);

  // Element list and block definitions written for version ver; dataVer is
  // the version the data came from. Text options are FileOutOpt bits, for
  // the texts of the main list and for those of the definitions.
  struct WriteTextRules {
    int mainTextOpt = 0;
    int defTextOpt = 0;
  };
  void WriteEntityLists(ArchiveWriter& w, int ver, int dataVer, const WriteTextRules& rules);
  // Text of a dimension as written; the JWS document replaces reference texts.
  virtual std::u16string DimensionText(std::u16string_view s) const { return std::u16string(s); }
  // Cuts every array to its count.
  void ShrinkArrays();
  // The same for the arrays of one list.
  static void ShrinkList(const ListRefs& t);

 private:
  friend class EntityBuilder;
  friend class EntityListWriter;

  bool ValidDef(int bdn) const { return bdn >= 0 && bdn < EntBlockDefN(); }
  ListRefs Lists(int bdn) { return bdn < 0 ? MainLists() : DefLists(EntBlockDef[static_cast<std::size_t>(bdn)]); }
};
