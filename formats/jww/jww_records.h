// Element records of JWW and JWS drawings, shared by both document classes
// and read by the unified model. Field names are Jw_cad's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Element kinds; the same numbers index the class table of the archive.
enum : int {
  kEntNone = 0,
  kEntLine = 1,
  kEntEnko = 2,
  kEntTen = 3,
  kEntMoji = 4,
  kEntSunpo = 5,
  kEntSolid = 6,
  kEntBlock = 7,
  kEntBlockDef = 8,  // block definitions ("CDataList"): a class of the archive, not an element
};

// Class name of each kind in the archive; empty for none.
constexpr std::string_view ClassNameOf(int kind) {
  switch (kind) {
    case kEntLine: return "CDataSen";
    case kEntEnko: return "CDataEnko";
    case kEntTen: return "CDataTen";
    case kEntMoji: return "CDataMoji";
    case kEntSunpo: return "CDataSunpou";
    case kEntSolid: return "CDataSolid";
    case kEntBlock: return "CDataBlock";
    case kEntBlockDef: return "CDataList";
    default: return {};
  }
}

// Attribute values with a meaning of their own: a point whose nPenStyle is
// kMarkerStyle carries a marker; a solid whose nPenColor is kOwnColor
// carries its own RGB colour.
constexpr std::uint8_t kMarkerStyle = 100;
constexpr std::uint16_t kOwnColor = 10;
// Solids whose nPenStyle is above kMarkerStyle are filled arcs: shaped by
// their code (whole, sector, segment or corner), two rings, and the band
// along a circumference.
constexpr std::uint8_t kArcSolid = 101;
constexpr std::uint8_t kRingSolid1 = 105;
constexpr std::uint8_t kRingSolid2 = 106;
constexpr std::uint8_t kCircumferenceSolid = 111;
constexpr bool IsArcSolid(int style) { return style > kMarkerStyle; }
// The sFlg bit of a text written vertically.
constexpr std::uint16_t kVerticalText = 0x20;

// Colours: pens 1..9, own RGB 10 (solids only), extended 101..356.
constexpr bool ValidColor(int col) { return (col >= 1 && col <= 10) || (col >= 101 && col <= 356); }
// Line types: standard 1..9, random and double-pitch 11..19, SXF 31..62.
constexpr bool ValidLineType(int ltp) {
  return (ltp >= 1 && ltp <= 9) || (ltp >= 11 && ltp <= 19) || (ltp >= 31 && ltp <= 62);
}

// Attribute block at the start of every element. Files before version 351
// have no nPenWidth (it reads as 0).
struct TEntJwwAttr {
  std::uint32_t lGroup = 0;
  std::uint8_t nPenStyle = 0;   // line type; 100 on points that carry a marker
  std::uint16_t nPenColor = 0;  // 1..9 pens, 10 own RGB (solids), 101..356 extended
  std::uint16_t nPenWidth = 0;
  std::uint16_t nLayer = 0;
  std::uint16_t nGLayer = 0;
  std::uint16_t sFlg = 0;
  friend bool operator==(const TEntJwwAttr&, const TEntJwwAttr&) = default;
};

struct TEntJwwLine {
  TEntJwwAttr att;
  double start_x = 0;
  double start_y = 0;
  double end_x = 0;
  double end_y = 0;
  friend bool operator==(const TEntJwwLine&, const TEntJwwLine&) = default;
};

// Arc, circle or ellipse; angles in radians.
struct TEntJwwEnko {
  TEntJwwAttr att;
  double start_x = 0;  // centre
  double start_y = 0;
  double dHankei = 0;
  double radKaishiKaku = 0;
  double radEnkoKaku = 0;
  double radKatamukiKaku = 0;
  double dHenpeiRitsu = 0;
  std::uint32_t bZenEnFlg = 0;  // non-zero: full circle or ellipse
  friend bool operator==(const TEntJwwEnko&, const TEntJwwEnko&) = default;
};

// Point; nCode, radKaitenKaku and dBairitsu travel only when att.nPenStyle is 100.
struct TEntJwwTen {
  TEntJwwAttr att;
  double start_x = 0;
  double start_y = 0;
  std::uint32_t bKariten = 0;  // non-zero: temporary point
  std::uint32_t nCode = 0;     // marker code
  double radKaitenKaku = 0;
  double dBairitsu = 0;
  friend bool operator==(const TEntJwwTen&, const TEntJwwTen&) = default;
};

// Text along its base line (start to end); degKakudo is in degrees.
struct TEntJwwMoji {
  TEntJwwAttr att;
  double start_x = 0;
  double start_y = 0;
  double end_x = 0;
  double end_y = 0;
  std::uint32_t nMojiShu = 0;  // text style number
  double dSizeX = 0;
  double dSizeY = 0;
  double dKankaku = 0;
  double degKakudo = 0;
  std::u16string strFontName;
  std::u16string str;
  friend bool operator==(const TEntJwwMoji&, const TEntJwwMoji&) = default;
};

// Dimension; bSxfMode and the six sub-records after it exist in files of
// version 420 and later.
struct TEntJwwSunpo {
  TEntJwwAttr att;
  TEntJwwLine Sen;
  TEntJwwMoji Moji;
  std::uint16_t bSxfMode = 0;
  TEntJwwLine Ho1;
  TEntJwwLine Ho2;
  TEntJwwTen Te1;
  TEntJwwTen Te2;
  TEntJwwTen Kt1;
  TEntJwwTen Kt2;
  friend bool operator==(const TEntJwwSunpo&, const TEntJwwSunpo&) = default;
};

// Filled figure of four corners. Arc-shaped solids (nPenStyle above 100)
// keep centre, radii and angles in the same slots.
struct TEntJwwSolid {
  TEntJwwAttr att;
  double start_x = 0;
  double start_y = 0;
  double end_x = 0;
  double end_y = 0;
  double DPoint2_x = 0;
  double DPoint2_y = 0;
  double DPoint3_x = 0;
  double DPoint3_y = 0;
  std::uint32_t Color = 0;  // 0x00BBGGRR, used when att.nPenColor is 10
  friend bool operator==(const TEntJwwSolid&, const TEntJwwSolid&) = default;
};

// Placement of the block definition whose nNumber equals nNumber.
struct TEntJwwBlock {
  TEntJwwAttr att;
  double DPKijunTen_x = 0;
  double DPKijunTen_y = 0;
  double dBairitsuX = 0;
  double dBairitsuY = 0;
  double radKaitenKaku = 0;
  std::uint32_t nNumber = 0;
  friend bool operator==(const TEntJwwBlock&, const TEntJwwBlock&) = default;
};

// One element of a list in stored order: its kind and its index in the
// array of that kind. Kind 0 marks an entry without element.
struct TEntJwwNo {
  std::int32_t EntType = 0;
  std::int32_t EntNo = 0;
  friend bool operator==(const TEntJwwNo&, const TEntJwwNo&) = default;
};

// A definition's dtime with this bit set is followed by 8 more bytes.
constexpr std::uint32_t kLongDtime = 0x80000000u;
constexpr std::size_t kLongDtimeExtra = 8;

struct TEntJwwBlockDef {
  TEntJwwAttr att;
  std::uint32_t nNumber = 0;
  std::uint32_t bRefferd = 0;
  std::uint32_t dtime = 0;
  std::u16string strName;
  std::int32_t N = 0;  // number of elements announced by the file (or added)
  std::vector<TEntJwwNo> mNo;
  std::vector<TEntJwwLine> mLine;
  std::vector<TEntJwwEnko> mEnko;
  std::vector<TEntJwwTen> mTen;
  std::vector<TEntJwwMoji> mMoji;
  std::vector<TEntJwwSunpo> mSunpo;
  std::vector<TEntJwwSolid> mSolid;
  std::vector<TEntJwwBlock> mBlock;
  bool ref_flag = false;
  std::int32_t ref_no = -1;

  int mLineN() const { return static_cast<int>(mLine.size()); }
  int mEnkoN() const { return static_cast<int>(mEnko.size()); }
  int mTenN() const { return static_cast<int>(mTen.size()); }
  int mMojiN() const { return static_cast<int>(mMoji.size()); }
  int mSunpoN() const { return static_cast<int>(mSunpo.size()); }
  int mSolidN() const { return static_cast<int>(mSolid.size()); }
  int mBlockN() const { return static_cast<int>(mBlock.size()); }
  friend bool operator==(const TEntJwwBlockDef&, const TEntJwwBlockDef&) = default;
};

// One placement reachable from the main list. A point (u, v) of the
// definition lies at (x + r1*u + r2*v, y + r3*u + r4*v).
struct TEntJwwBlockTree {
  TEntJwwAttr att;
  std::int32_t level = 0;
  std::int32_t parent = -1;
  std::uint32_t no = 0;       // nNumber of the placement
  std::int32_t defno = -1;    // index in EntBlockDef, -1 when none
  std::u16string name;
  double x = 0;
  double y = 0;
  double r1 = 1;
  double r2 = 0;
  double r3 = 0;
  double r4 = 1;
  friend bool operator==(const TEntJwwBlockTree&, const TEntJwwBlockTree&) = default;
};

// Why a bound image has no file in the folder after reading and unpacking.
enum class TBindImageProblem : std::uint8_t {
  None,
  WriteFailed,  // its file could not be written (a full disk, no permission)
  Damaged,      // not gzip, or a gzip stream that is damaged or ends early
  TooLarge,     // it unpacks beyond the largest image file
  OverTotal,    // the drawing's images together unpack beyond their share
};

// An image carried inside the drawing.
struct TBindImageType {
  std::u16string Fname;
  std::int32_t Fsize = 0;
  bool exf = false;  // while writing: referenced by a text and present in the folder
  TBindImageProblem problem = TBindImageProblem::None;  // set by reading and by BindImageExplode
  friend bool operator==(const TBindImageType&, const TBindImageType&) = default;
};
