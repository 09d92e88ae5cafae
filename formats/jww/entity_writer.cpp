// Writing the element list and the block definitions of JWW and JWS files.
#include <unordered_map>

#include "formats/jww/archive_writer.h"
#include "formats/jww/jww_doc_base.h"
#include "foundation/image_ref.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

namespace {

constexpr int kSxfVersion = 420;
constexpr int kWidthVersion = 351;
// Pen widths above this value are written as 0.
constexpr std::uint16_t kMaxWidth = 30000;

// SXF line types and colours that versions before 420 do not know.
int OldLineType(int t, int def) {
  // Maps SXF line types to types that older versions know. Types 46 to 62 fall back to def and any
  // other value passes through; for example 34 gives 6, 50 gives def and 5 gives 5.
  switch (t) {
    case 31: return 1;
    case 32: return 4;
    case 33: return 3;
    case 34: case 40: case 41: return 6;
    case 35: case 36: case 42: case 43: return 8;
    case 37: return 2;
    case 38: return 5;
    case 39: return 7;
    case 44: case 45: return 17;
    default: return t >= 46 && t <= 62 ? def : t;
  }
}

// Maps SXF colours in the same way: 117 to 356 fall back to def, so 109 gives 5, 200 gives def and
// 3 gives 3.
int OldColor(int c, int def) {
  switch (c) {
    case 101: case 108: case 115: case 116: return 2;
    case 102: case 110: return 8;
    case 103: case 112: return 3;
    case 104: case 113: return 6;
    case 105: case 111: return 4;
    case 106: case 109: case 114: return 5;
    case 107: return 1;
    default: return c >= 117 && c <= 356 ? def : c;
  }
}

// Text options of the writer: 0x8 drops the "%temp%" marker of bound
// images, 0x1 keeps only the file name of image references.
std::u16string TextWithOptions(std::u16string_view text, int opt) {
  // Line marks are removed first, so the prefixes are tested on the cleaned text.
  std::u16string s = StrRemoveLineMarks(text);
  if ((opt & 0x8) && s.starts_with(kImageTempPrefix)) {
    // Switching to the plain image prefix lets option 0x1 below act on this text as well.
    s = std::u16string(kImageRefPrefix) + s.substr(kImageTempPrefix.size());
  }
  if ((opt & 0x1) && s.starts_with(kImageRefPrefix)) {
    const std::size_t comma = s.find(u',');
    // Only the part between the prefix and the first comma is reduced to a name, and everything
    // from the comma on is kept. Text without a comma stays as it is.
    if (comma != std::u16string::npos) {
      const std::u16string name =
          ExtractName(std::u16string_view(s).substr(kImageRefPrefix.size(), comma - kImageRefPrefix.size()));
      s = std::u16string(kImageRefPrefix) + name + s.substr(comma);
    }
  }
  return s;
}

}  // namespace

// Writes the lists of one document; friend of TJwwDocBase.
class EntityListWriter {
 public:
  // Downgrading happens only when data of version 420 or later is written as an older version.
  EntityListWriter(TJwwDocBase& doc, ArchiveWriter& w, int ver, int dataVer)
      : doc_(doc), w_(w), ver_(ver), downgrade_(ver < kSxfVersion && dataVer >= kSxfVersion) {}

  void WriteAll(const TJwwDocBase::WriteTextRules& rules) {
    // Numbering comes first because placements in the main list are written with the new numbers.
    NumberDefinitions();
    WriteList(doc_.MainLists(), rules.mainTextOpt);
    std::uint32_t written = 0;
    // Only definitions that received a number are written, and their count comes before them.
    for (const int n : newNumber_) written += n >= 0 ? 1 : 0;
    w_.WriteCount(written);
    for (std::size_t i = 0; i < doc_.EntBlockDef.size(); ++i) {
      if (newNumber_[i] < 0) continue;
      TEntJwwBlockDef& d = doc_.EntBlockDef[i];
      tags_.WriteObjectTag(w_, static_cast<std::uint16_t>(ver_), kEntBlockDef);
      WriteAttr(kEntBlockDef, d.att);
      // The new number replaces nNumber, so definitions and placements agree.
      w_.Put(static_cast<std::uint32_t>(newNumber_[i]));
      w_.Put(d.bRefferd);
      w_.Put(d.dtime);
      // Zero fill keeps the longer layout that the reader skips.
      if (d.dtime >= kLongDtime) w_.PutFill(0, kLongDtimeExtra);
      w_.WriteCStr(StrRemoveLineMarks(d.strName));
      WriteList(TJwwDocBase::DefLists(d), rules.defTextOpt);
    }
  }

 private:
  // Definitions the main list reaches are numbered 0, 1, 2, ... in their
  // order; placements are written with those numbers. A placement whose
  // definition does not exist gets a number beyond them, so that it still
  // refers to nothing.
  void NumberDefinitions() {
    // MakeBlockTree runs before ref_flag is read below.
    doc_.MakeBlockTree();
    newNumber_.assign(doc_.EntBlockDef.size(), -1);
    std::int32_t n = 0;
    for (std::size_t i = 0; i < doc_.EntBlockDef.size(); ++i) {
      if (doc_.EntBlockDef[i].ref_flag) newNumber_[i] = n++;
    }
    // The first number past the kept definitions; for example, with three kept, unmatched
    // placements get 3.
    unmatched_ = static_cast<std::uint32_t>(n);
    // As ChangeBlockNo: the first definition of a number decides.
    for (std::size_t i = 0; i < doc_.EntBlockDef.size(); ++i) {
      const TEntJwwBlockDef& d = doc_.EntBlockDef[i];
      // emplace leaves an existing key as it is. A definition that is not reached maps its number
      // to itself.
      placementNumber_.emplace(d.nNumber, d.ref_flag ? static_cast<std::uint32_t>(newNumber_[i]) : d.nNumber);
    }
  }

  std::uint32_t PlacementNumber(std::uint32_t n) const {
    const auto it = placementNumber_.find(n);
    return it == placementNumber_.end() ? unmatched_ : it->second;
  }

  // Writes the attribute as the version allows it and returns what was written.
  TEntJwwAttr WriteAttr(int kind, const TEntJwwAttr& in) {
    TEntJwwAttr a = in;
    int style = a.nPenStyle;
    int color = a.nPenColor;
    // Before version 420, line and arc styles and the colours of drawing kinds go through the old
    // tables before they are checked below.
    if (ver_ < kSxfVersion) {
      if (kind == kEntLine || kind == kEntEnko) style = OldLineType(style, doc_.defltpjww);
      if (kind >= kEntLine && kind <= kEntSolid) color = OldColor(color, doc_.defcoljww);
    }
    switch (kind) {
      case kEntLine:
      case kEntEnko:
        if (!ValidLineType(style)) style = doc_.defltpjww;
        break;
      case kEntTen:
        // Points keep only style 1 or the marker style.
        if (style != 1 && style != kMarkerStyle) style = 1;
        break;
      case kEntMoji:
        if (style < 1 || style > 9) style = 1;
        break;
      default: break;
    }
    if (kind >= kEntLine && kind <= kEntSolid) {
      // Solids also allow colour 10. Codes 101 to 356 are kept as well, but before version 420
      // they were already mapped to old colours.
      const bool standard = color >= 1 && color <= (kind == kEntSolid ? 10 : 9);
      if (!standard && !(color >= 101 && color <= 356)) color = doc_.defcoljww;
    }
    if (a.nLayer > 15) a.nLayer = 0;
    if (a.nGLayer > 15) a.nGLayer = 0;
    if (a.nPenWidth > kMaxWidth) a.nPenWidth = 0;
    a.nPenStyle = static_cast<std::uint8_t>(style);
    a.nPenColor = static_cast<std::uint16_t>(color);
    w_.Put(a.lGroup);
    w_.Put(a.nPenStyle);
    w_.Put(a.nPenColor);
    // The width is written only from version 351 on, matching the reader's wide attributes.
    if (ver_ >= kWidthVersion) w_.Put(a.nPenWidth);
    w_.Put(a.nLayer);
    w_.Put(a.nGLayer);
    w_.Put(a.sFlg);
    // Returns the adjusted attribute so that callers can decide on optional parts from what was
    // actually written.
    return a;
  }

  void Line(const TEntJwwLine& e) {
    WriteAttr(kEntLine, e.att);
    w_.Put(e.start_x);
    w_.Put(e.start_y);
    w_.Put(e.end_x);
    w_.Put(e.end_y);
  }

  void Ten(const TEntJwwTen& e, std::uint32_t kariten) {
    const TEntJwwAttr written = WriteAttr(kEntTen, e.att);
    w_.Put(e.start_x);
    w_.Put(e.start_y);
    w_.Put(kariten);
    // The marker part follows the written style, not the stored one, because the reader checks the
    // written nPenStyle.
    if (written.nPenStyle == kMarkerStyle) {
      w_.Put(e.nCode);
      w_.Put(e.radKaitenKaku);
      w_.Put(e.dBairitsu);
    }
  }

  void Moji(const TEntJwwMoji& e, std::u16string_view text) {
    WriteAttr(kEntMoji, e.att);
    w_.Put(e.start_x);
    w_.Put(e.start_y);
    w_.Put(e.end_x);
    w_.Put(e.end_y);
    w_.Put(e.nMojiShu);
    w_.Put(WrittenTextSize(e.dSizeX));
    w_.Put(WrittenTextSize(e.dSizeY));
    w_.Put(e.dKankaku);
    w_.Put(e.degKakudo);
    w_.WriteCStr(StrRemoveLineMarks(e.strFontName));
    w_.WriteCStr(text);
  }

  // Only SXF-mode dimensions in downgraded data are split.
  bool Downgraded(const TEntJwwSunpo& e) const { return downgrade_ && e.bSxfMode != 0; }

  void Sunpo(const TEntJwwSunpo& e, int opt) {
    WriteAttr(kEntSunpo, e.att);
    Line(e.Sen);
    Moji(e.Moji, doc_.DimensionText(TextWithOptions(e.Moji.str, opt)));
    // Below version 420 the dimension ends here.
    if (ver_ < kSxfVersion) return;
    w_.Put(e.bSxfMode);
    Line(e.Ho1);
    Line(e.Ho2);
    Ten(e.Te1, e.Te1.bKariten);
    Ten(e.Te2, e.Te2.bKariten);
    Ten(e.Kt1, e.Kt1.bKariten);
    Ten(e.Kt2, e.Kt2.bKariten);
  }

  // The optional parts of an SXF dimension as objects of their own.
  void SunpoParts(const TEntJwwSunpo& e) {
    // Each part becomes a tagged object of its own; Kt1 and Kt2 are written with kariten 1.
    Tag(kEntLine);
    Line(e.Ho1);
    Tag(kEntLine);
    Line(e.Ho2);
    Tag(kEntTen);
    Ten(e.Te1, e.Te1.bKariten);
    Tag(kEntTen);
    Ten(e.Te2, e.Te2.bKariten);
    Tag(kEntTen);
    Ten(e.Kt1, 1);
    Tag(kEntTen);
    Ten(e.Kt2, 1);
  }

  void Tag(int kind) { tags_.WriteObjectTag(w_, static_cast<std::uint16_t>(ver_), kind); }

  template <class Rec>
  static const Rec* At(const std::vector<Rec>* v, std::int32_t i) {
    // Returns null when the index is negative or past the end.
    return i >= 0 && static_cast<std::size_t>(i) < v->size() ? &(*v)[static_cast<std::size_t>(i)] : nullptr;
  }

  // Entries naming no element (kind 0, or an index out of range) are left out.
  bool Present(const TJwwDocBase::ListRefs& t, const TEntJwwNo& no) const {
    switch (no.EntType) {
      case kEntLine: return At(t.line, no.EntNo) != nullptr;
      case kEntEnko: return At(t.enko, no.EntNo) != nullptr;
      case kEntTen: return At(t.ten, no.EntNo) != nullptr;
      case kEntMoji: return At(t.moji, no.EntNo) != nullptr;
      case kEntSunpo: return At(t.sunpo, no.EntNo) != nullptr;
      case kEntSolid: return At(t.solid, no.EntNo) != nullptr;
      case kEntBlock: return At(t.block, no.EntNo) != nullptr;
      default: return false;
    }
  }

  void WriteList(const TJwwDocBase::ListRefs& t, int opt) {
    std::uint32_t count = 0;
    // The count is written before the objects, so this first pass counts what will be written,
    // including six extra objects for each split dimension.
    for (const TEntJwwNo& no : *t.no) {
      if (!Present(t, no)) continue;
      ++count;
      if (no.EntType == kEntSunpo && Downgraded(*At(t.sunpo, no.EntNo))) count += 6;
    }
    w_.WriteCount(count);
    for (const TEntJwwNo& no : *t.no) {
      if (!Present(t, no)) continue;
      // Each object's tag comes before its body, as WalkList expects.
      Tag(no.EntType);
      switch (no.EntType) {
        case kEntLine: Line(*At(t.line, no.EntNo)); break;
        case kEntEnko: {
          const TEntJwwEnko& e = *At(t.enko, no.EntNo);
          WriteAttr(kEntEnko, e.att);
          for (double v : {e.start_x, e.start_y, e.dHankei, e.radKaishiKaku, e.radEnkoKaku, e.radKatamukiKaku,
                           e.dHenpeiRitsu}) {
            w_.Put(v);
          }
          w_.Put(e.bZenEnFlg);
          break;
        }
        case kEntTen: {
          const TEntJwwTen& e = *At(t.ten, no.EntNo);
          Ten(e, e.bKariten);
          break;
        }
        case kEntMoji: {
          const TEntJwwMoji& e = *At(t.moji, no.EntNo);
          Moji(e, TextWithOptions(e.str, opt));
          break;
        }
        case kEntSunpo: {
          const TEntJwwSunpo& e = *At(t.sunpo, no.EntNo);
          Sunpo(e, opt);
          if (Downgraded(e)) SunpoParts(e);
          break;
        }
        case kEntSolid: {
          const TEntJwwSolid& e = *At(t.solid, no.EntNo);
          const TEntJwwAttr written = WriteAttr(kEntSolid, e.att);
          for (double v : {e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y, e.DPoint3_x,
                           e.DPoint3_y}) {
            w_.Put(v);
          }
          // A colour follows only when the written colour is kOwnColor, matching ReadSolid.
          if (written.nPenColor == kOwnColor) w_.Put(e.Color);
          break;
        }
        case kEntBlock: {
          const TEntJwwBlock& e = *At(t.block, no.EntNo);
          WriteAttr(kEntBlock, e.att);
          for (double v : {e.DPKijunTen_x, e.DPKijunTen_y, e.dBairitsuX, e.dBairitsuY, e.radKaitenKaku}) w_.Put(v);
          // Placements are written with the new definition numbers, or with unmatched_ when no
          // definition has their number.
          w_.Put(PlacementNumber(e.nNumber));
          break;
        }
        default: break;
      }
    }
  }

  TJwwDocBase& doc_;
  ArchiveWriter& w_;
  int ver_;
  bool downgrade_;
  ClassTagWriter tags_;
  // Per definition: its new number, or -1 when it is not written.
  std::vector<std::int32_t> newNumber_;
  std::unordered_map<std::uint32_t, std::uint32_t> placementNumber_;
  std::uint32_t unmatched_ = 0;
};

void TJwwDocBase::WriteEntityLists(ArchiveWriter& w, int ver, int dataVer, const WriteTextRules& rules) {
  // A fresh writer for each call, so the class tags and the numbering start anew.
  EntityListWriter(*this, w, ver, dataVer).WriteAll(rules);
}
