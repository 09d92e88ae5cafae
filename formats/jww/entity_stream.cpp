// Reading the element list and the block definitions of JWW and JWS files.
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "formats/jww/archive_reader.h"
#include "formats/jww/jww_doc_base.h"

namespace {

// Fixed parts from version 351 on; before it every attribute block is two
// bytes shorter.
constexpr std::size_t kLineBody = 32;
constexpr std::size_t kEnkoBody = 60;
constexpr std::size_t kTenBody = 20;       // start_x, start_y, bKariten
constexpr std::size_t kTenMarker = 20;     // nCode, radKaitenKaku, dBairitsu (nPenStyle 100)
constexpr std::size_t kMojiBody = 68;
constexpr std::size_t kSolidBody = 64;     // four corners
constexpr std::size_t kBlockBody = 44;
constexpr std::size_t kBlockDefBody = 12;  // nNumber, bRefferd, dtime
// Smallest definition: tag, fixed part, empty name and element count.
constexpr std::size_t kMinBlockDefBytes = 2 + 13 + kBlockDefBody + 1 + 2;

// The element kind of a class name; definitions are no element.
int KindOfClassName(std::span<const std::uint8_t> name) {
  // Compares the raw tag bytes exactly as they are. A name that matches no kind's class name
  // yields kEntNone, and WalkList then fails the reader; this includes the name of a block
  // definition.
  const std::string_view s(reinterpret_cast<const char*>(name.data()), name.size());
  for (int k = kEntLine; k <= kEntBlock; ++k) {
    if (ClassNameOf(k) == s) return k;
  }
  return kEntNone;
}

// Tag state shared by every list of one archive.
struct StreamState {
  // A negative zMaxN means there is no preview limit. Otherwise zMaxN is the number of tags that
  // may still be read across the main list and every definition list.
  StreamState(int ver, int zMaxN)
      : wide(ver >= 351), sxf(ver >= 420), limited(zMaxN >= 0), tagsLeft(zMaxN >= 0 ? zMaxN : 0) {}

  // From version 351 on, attributes carry nPenWidth, which the writer also puts only from that
  // version; this flag chooses AttrSize for every element.
  bool wide;
  // From version 420 on, dimensions carry the SXF mode, two extra lines and four points.
  bool sxf;
  bool limited;
  std::int64_t tagsLeft;
  // Number for the next tagged object. Class indexes in later tags refer to these numbers, so null
  // objects, new classes and elements each advance it. It starts at 1 because 0 marks an unknown
  // class in kindClass.
  std::uint32_t running = 1;
  std::array<std::uint32_t, 8> kindClass{};  // class index per kind; 0 unknown

  bool LimitReached() const { return limited && tagsLeft <= 0; }
  // Reverse lookup of kindClass. Index 0 is handled first because unset slots hold 0 and must not
  // match.
  int KindOfIndex(std::uint32_t index) const {
    if (index == 0) return kEntNone;
    for (int k = kEntLine; k <= kEntBlock; ++k) {
      if (kindClass[static_cast<std::size_t>(k)] == index) return k;
    }
    return kEntNone;
  }
};

void GetLineFields(FixedPart& f, TEntJwwLine& e) {
  f(e.start_x);
  f(e.start_y);
  f(e.end_x);
  f(e.end_y);
}

// Attribute and body are taken as one slice. A null slice means too few bytes remain, and then no
// field of e is set.
bool ReadLine(ArchiveReader& rd, bool wide, TEntJwwLine& e) {
  const std::uint8_t* q = rd.Take(AttrSize(wide) + kLineBody);
  if (q == nullptr) return false;
  FixedPart f(q);
  GetAttr(f, e.att, wide);
  GetLineFields(f, e);
  return true;
}

bool ReadEnko(ArchiveReader& rd, bool wide, TEntJwwEnko& e) {
  const std::uint8_t* q = rd.Take(AttrSize(wide) + kEnkoBody);
  if (q == nullptr) return false;
  FixedPart f(q);
  GetAttr(f, e.att, wide);
  f(e.start_x);
  f(e.start_y);
  f(e.dHankei);
  f(e.radKaishiKaku);
  f(e.radEnkoKaku);
  f(e.radKatamukiKaku);
  f(e.dHenpeiRitsu);
  f(e.bZenEnFlg);
  return true;
}

// A point; without a marker its marker fields get noMarkerScale.
bool ReadTen(ArchiveReader& rd, bool wide, TEntJwwTen& e, double noMarkerScale) {
  const std::uint8_t* q = rd.Take(AttrSize(wide) + kTenBody);
  if (q == nullptr) return false;
  FixedPart f(q);
  GetAttr(f, e.att, wide);
  f(e.start_x);
  f(e.start_y);
  f(e.bKariten);
  // Only a point whose pen style is kMarkerStyle carries the 20-byte marker part; SkipTen makes
  // the same choice by peeking at nPenStyle.
  if (e.att.nPenStyle != kMarkerStyle) {
    e.nCode = 0;
    e.radKaitenKaku = 0;
    // List points pass 1.0 here and dimension points pass 0.
    e.dBairitsu = noMarkerScale;
    return true;
  }
  q = rd.Take(kTenMarker);
  if (q == nullptr) return false;
  FixedPart m(q);
  m(e.nCode);
  m(e.radKaitenKaku);
  m(e.dBairitsu);
  return true;
}

bool ReadMoji(ArchiveReader& rd, bool wide, TEntJwwMoji& e) {
  const std::uint8_t* q = rd.Take(AttrSize(wide) + kMojiBody);
  if (q == nullptr) return false;
  FixedPart f(q);
  GetAttr(f, e.att, wide);
  f(e.start_x);
  f(e.start_y);
  f(e.end_x);
  f(e.end_y);
  f(e.nMojiShu);
  f(e.dSizeX);
  f(e.dSizeY);
  f(e.dKankaku);
  f(e.degKakudo);
  // The font name comes before the text; if either string is short, the whole element is dropped.
  if (!rd.ReadCStrClean(e.strFontName) || !rd.ReadCStrClean(e.str)) return false;
  MendTextSize(e.dSizeX, e.dSizeY, e.dKankaku);
  return true;
}

// A dimension has its own attribute, followed by a complete line and a complete text, each with
// its own attribute, in the same order the writer's Sunpo uses.
bool ReadSunpo(ArchiveReader& rd, const StreamState& st, TEntJwwSunpo& e) {
  const bool wide = st.wide;
  const std::uint8_t* q = rd.Take(AttrSize(wide));
  if (q == nullptr) return false;
  FixedPart f(q);
  GetAttr(f, e.att, wide);
  if (!ReadLine(rd, wide, e.Sen) || !ReadMoji(rd, wide, e.Moji)) return false;
  // Before version 420 the SXF parts are absent. They are built from the dimension's attribute,
  // and their points get pen style 0 so that none of them counts as a marker.
  if (!st.sxf) {
    e.bSxfMode = 0;
    for (TEntJwwLine* l : {&e.Ho1, &e.Ho2}) *l = TEntJwwLine{e.att};
    for (TEntJwwTen* t : {&e.Te1, &e.Te2, &e.Kt1, &e.Kt2}) {
      *t = TEntJwwTen{e.att};
      t->att.nPenStyle = 0;
    }
    return true;
  }
  // The order is mode, two lines, then four points; the && chain stops at the first short read.
  return rd.Get(e.bSxfMode) && ReadLine(rd, wide, e.Ho1) && ReadLine(rd, wide, e.Ho2) &&
         ReadTen(rd, wide, e.Te1, 0) && ReadTen(rd, wide, e.Te2, 0) && ReadTen(rd, wide, e.Kt1, 0) &&
         ReadTen(rd, wide, e.Kt2, 0);
}

bool ReadSolid(ArchiveReader& rd, bool wide, TEntJwwSolid& e) {
  const std::uint8_t* q = rd.Take(AttrSize(wide) + kSolidBody);
  if (q == nullptr) return false;
  FixedPart f(q);
  GetAttr(f, e.att, wide);
  f(e.start_x);
  f(e.start_y);
  f(e.end_x);
  f(e.end_y);
  f(e.DPoint2_x);
  f(e.DPoint2_y);
  f(e.DPoint3_x);
  f(e.DPoint3_y);
  // Color is reset first so that it never keeps an earlier value. Only kOwnColor adds a 32-bit
  // colour after the corners, which SkipElement counts as 4 bytes.
  e.Color = 0;
  return e.att.nPenColor != kOwnColor || rd.Get(e.Color);
}

bool ReadBlock(ArchiveReader& rd, bool wide, TEntJwwBlock& e) {
  const std::uint8_t* q = rd.Take(AttrSize(wide) + kBlockBody);
  if (q == nullptr) return false;
  FixedPart f(q);
  GetAttr(f, e.att, wide);
  f(e.DPKijunTen_x);
  f(e.DPKijunTen_y);
  f(e.dBairitsuX);
  f(e.dBairitsuY);
  f(e.radKaitenKaku);
  f(e.nNumber);
  return true;
}

// Skipping an element without decoding it, for counting ahead.
bool SkipTen(ArchiveReader& rd, bool wide) {
  // Peek does not consume, so the skip below still covers the whole attribute.
  const bool marker = rd.Peek(4) == kMarkerStyle;  // nPenStyle follows the 32-bit lGroup
  return rd.Skip(AttrSize(wide) + kTenBody + (marker ? kTenMarker : 0));
}

bool SkipElement(ArchiveReader& rd, const StreamState& st, int kind) {
  const bool wide = st.wide;
  const std::size_t attr = AttrSize(wide);
  switch (kind) {
    case kEntLine: return rd.Skip(attr + kLineBody);
    case kEntEnko: return rd.Skip(attr + kEnkoBody);
    case kEntTen: return SkipTen(rd, wide);
    case kEntMoji: return rd.Skip(attr + kMojiBody) && rd.SkipCStr() && rd.SkipCStr();
    case kEntSunpo:
      // Covers the dimension's attribute, the line's attribute and body, the text's attribute and
      // body, and then its font and text strings.
      if (!rd.Skip(attr + attr + kLineBody + attr + kMojiBody) || !rd.SkipCStr() || !rd.SkipCStr()) return false;
      // The 2 bytes are the SXF mode. After it come two lines and four points, and each point is
      // sized separately because of its optional marker part.
      return !st.sxf || (rd.Skip(2 + 2 * (attr + kLineBody)) && SkipTen(rd, wide) && SkipTen(rd, wide) &&
                         SkipTen(rd, wide) && SkipTen(rd, wide));
    case kEntSolid: {
      // Bytes 5 and 6 form the little-endian 16-bit nPenColor.
      const bool own = (rd.Peek(5) | rd.Peek(6) << 8) == kOwnColor;  // nPenColor follows nPenStyle
      return rd.Skip(attr + kSolidBody + (own ? 4 : 0));
    }
    case kEntBlock: return rd.Skip(attr + kBlockBody);
    default: return false;
  }
}

// Walks count tagged objects of one list, handing each element to the sink.
// Returns false when the data ends or a class is unknown; stops early (true)
// when the preview limit is reached.
template <class Sink>
bool WalkList(ArchiveReader& rd, StreamState& st, std::uint32_t count, Sink& sink) {
  // One tag is reused for all objects; ReadTag fills it on each pass.
  ArchiveTag tag;
  for (std::uint32_t taken = 0; taken < count;) {
    // Checked before each tag. For example, with 3 tags left and a list of 5, three tags are read
    // and true is returned with two objects unread.
    if (st.LimitReached()) return true;
    if (!rd.ReadTag(tag)) return false;
    // Also counts down when there is no limit; the value is then ignored because limited is false.
    --st.tagsLeft;
    int kind = kEntNone;
    if (tag.kind == ArchiveTag::kNull) {
      // A null object takes its place in the list and in the numbering.
      ++taken;
      ++st.running;
      continue;
    }
    if (tag.kind == ArchiveTag::kNewClass) {
      // A new class states its name once and takes the next running number, so later tags carrying
      // that number resolve to this kind.
      kind = KindOfClassName(tag.name);
      if (kind == kEntNone) {
        rd.Fail();
        return false;
      }
      st.kindClass[static_cast<std::size_t>(kind)] = st.running++;
    } else {
      kind = st.KindOfIndex(tag.classIndex);
      // An index that names no known class is passed over without counting it in taken or running,
      // so the loop reads one more tag in its place.
      if (kind == kEntNone) continue;
    }
    // The sink consumes the element's bytes; rd.ok() below ends the walk once the reader has
    // failed.
    sink.Element(rd, st, kind);
    ++taken;
    // The element takes a number after its class's number. For example, a first new-class tag
    // gives the class 1 and the element 2, and the next object gets 3.
    ++st.running;
    if (!rd.ok()) return false;
  }
  return true;
}

// Counts elements by kind by skipping their bytes. A kind is counted only when its bytes were
// actually present.
struct CountSink {
  std::array<std::size_t, 8> n{};
  void Element(ArchiveReader& rd, const StreamState& st, int kind) {
    if (SkipElement(rd, st, kind)) ++n[static_cast<std::size_t>(kind)];
  }
};

// Arrays of at least this size ask for huge pages.
constexpr std::size_t kHugePageArray = 4u << 20;
// 2 MiB, the huge page size assumed for alignment.
constexpr std::uintptr_t kHugePage = 2u << 20;

// Large arrays are filled once, front to back: huge pages save the kernel
// 511 of every 512 page faults of filling them. Only a hint.
void AdviseHugePages(void* p, std::size_t bytes) {
  if (bytes < kHugePageArray) return;
  // Rounds the start up and the end down to 2 MiB boundaries. For example, p at 4 KiB with 5 MiB
  // of bytes gives the range from 2 MiB to 4 MiB, one huge page.
  const auto begin = (reinterpret_cast<std::uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kHugePage - 1);
  // Nothing is advised when no whole aligned huge page lies inside the array.
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

template <class List>
void ReserveMore(std::vector<List>& v, std::size_t n) {
  // Adds room for n more elements beyond those already stored. The advice then covers the whole
  // capacity.
  v.reserve(v.size() + n);
  AdviseHugePages(v.data(), v.capacity() * sizeof(List));
}

template <class Refs>
struct StoreInto {
  // Pointers to the vectors of one list, main or definition.
  Refs t;

  template <class Rec>
  void Keep(std::vector<Rec>& v, Rec&& e, int kind) {
    // Each element goes into its kind's vector, and no records its kind and position, so no keeps
    // the order of the file across kinds.
    v.push_back(std::move(e));
    t.no->push_back({kind, static_cast<std::int32_t>(v.size() - 1)});
  }

  void Element(ArchiveReader& rd, const StreamState& st, int kind) {
    switch (kind) {
      case kEntLine: {
        TEntJwwLine e;
        // A failed read keeps nothing; WalkList then sees the reader's state and stops.
        if (ReadLine(rd, st.wide, e)) Keep(*t.line, std::move(e), kind);
        break;
      }
      case kEntEnko: {
        TEntJwwEnko e;
        if (ReadEnko(rd, st.wide, e)) Keep(*t.enko, std::move(e), kind);
        break;
      }
      case kEntTen: {
        TEntJwwTen e;
        if (ReadTen(rd, st.wide, e, 1.0)) Keep(*t.ten, std::move(e), kind);
        break;
      }
      case kEntMoji: {
        TEntJwwMoji e;
        if (ReadMoji(rd, st.wide, e)) Keep(*t.moji, std::move(e), kind);
        break;
      }
      case kEntSunpo: {
        TEntJwwSunpo e;
        if (ReadSunpo(rd, st, e)) Keep(*t.sunpo, std::move(e), kind);
        break;
      }
      case kEntSolid: {
        TEntJwwSolid e;
        if (ReadSolid(rd, st.wide, e)) Keep(*t.solid, std::move(e), kind);
        break;
      }
      case kEntBlock: {
        TEntJwwBlock e;
        if (ReadBlock(rd, st.wide, e)) Keep(*t.block, std::move(e), kind);
        break;
      }
      default: break;
    }
  }
};

// Reads one list into refs. A full read first counts the elements of each
// kind so that every array is allocated once at its final size: the counts
// come from bytes really present, never from the announced count.
template <class Refs>
bool ReadList(ArchiveReader& rd, StreamState& st, std::uint32_t count, Refs refs) {
  // With a preview limit nothing is reserved: the arrays grow as elements are read and are shrunk
  // by the caller afterwards.
  if (!st.limited) {
    // The count runs on copies of the reader and the state; the walk below then reads the same
    // elements with rd and st.
    ArchiveReader ahead = rd;
    StreamState aheadState = st;
    CountSink counted;
    // Its result is ignored, so whatever was counted before a failure is still reserved.
    WalkList(ahead, aheadState, count, counted);
    const auto& n = counted.n;
    std::size_t total = 0;
    for (std::size_t k : n) total += k;
    // no holds one entry per element of every kind, so it gets the total.
    ReserveMore(*refs.no, total);
    ReserveMore(*refs.line, n[kEntLine]);
    ReserveMore(*refs.enko, n[kEntEnko]);
    ReserveMore(*refs.ten, n[kEntTen]);
    ReserveMore(*refs.moji, n[kEntMoji]);
    ReserveMore(*refs.sunpo, n[kEntSunpo]);
    ReserveMore(*refs.solid, n[kEntSolid]);
    ReserveMore(*refs.block, n[kEntBlock]);
  }
  StoreInto<Refs> sink{refs};
  return WalkList(rd, st, count, sink);
}

}  // namespace

TJwwDocBase::ListRefs TJwwDocBase::MainLists() {
  // n1 is where the element count of the main list is kept.
  return {&EntNo, &EntLine, &EntEnko, &EntTen, &EntMoji, &EntSunpo, &EntSolid, &EntBlock, ListCounts().n1};
}

TJwwDocBase::ListRefs TJwwDocBase::DefLists(TEntJwwBlockDef& d) {
  return {&d.mNo, &d.mLine, &d.mEnko, &d.mTen, &d.mMoji, &d.mSunpo, &d.mSolid, &d.mBlock, &d.N};
}

// Releases capacity that was reserved or grown but never filled.
void TJwwDocBase::ShrinkList(const ListRefs& t) {
  t.no->shrink_to_fit();
  t.line->shrink_to_fit();
  t.enko->shrink_to_fit();
  t.ten->shrink_to_fit();
  t.moji->shrink_to_fit();
  t.sunpo->shrink_to_fit();
  t.solid->shrink_to_fit();
  t.block->shrink_to_fit();
}

void TJwwDocBase::ShrinkArrays() {
  ShrinkList(MainLists());
  // Every definition's lists are shrunk, and then the definition array itself.
  for (auto& d : EntBlockDef) ShrinkList(DefLists(d));
  EntBlockDef.shrink_to_fit();
}

bool TJwwDocBase::ReadEntityLists(ArchiveReader& rd, int ver, int zMaxN) {
  StreamState st(ver, zMaxN);
  const TEntJwwListCounts counts = ListCounts();
  *counts.n2 = 0;
  // Only the definitions are cleared here; ReadList appends to the main vectors.
  EntBlockDef.clear();

  std::uint32_t n = 0;
  if (!rd.ReadCount(n)) return false;
  *counts.n1 = static_cast<std::int32_t>(n);
  const ListRefs main = MainLists();
  const bool listOk = ReadList(rd, st, n, main);
  // Under a preview limit the arrays grew without reserve, so they are shrunk even when the read
  // failed.
  if (st.limited) ShrinkList(main);
  if (!listOk) return false;
  // Definitions are not read once the tag limit is used up.
  if (st.LimitReached()) return true;

  std::uint32_t nd = 0;
  if (!rd.ReadCount(nd)) return false;
  *counts.n2 = static_cast<std::int32_t>(nd);
  // Reserves no more definitions than the remaining bytes could hold. For example, an announced
  // 1,000,000 with 500 bytes left reserves 500 / 30 = 16.
  EntBlockDef.reserve(std::min<std::size_t>(nd, rd.Remaining() / kMinBlockDefBytes));
  const bool wide = st.wide;
  ArchiveTag tag;
  // k is 1-based and can replace dtime below.
  for (std::uint32_t k = 1; k <= nd; ++k) {
    if (st.LimitReached()) break;
    if (!rd.ReadTag(tag)) return false;
    // A null definition uses up a running number but takes no place in EntBlockDef.
    if (tag.kind == ArchiveTag::kNull) {
      ++st.running;
      continue;
    }
    // A new class takes one running number for itself; the definition takes its own number further
    // down.
    if (tag.kind == ArchiveTag::kNewClass) ++st.running;
    const std::uint8_t* q = rd.Take(AttrSize(wide) + kBlockDefBody);
    if (q == nullptr) return false;
    TEntJwwBlockDef d;
    FixedPart f(q);
    GetAttr(f, d.att, wide);
    f(d.nNumber);
    f(d.bRefferd);
    f(d.dtime);
    // A long dtime is followed by kLongDtimeExtra more bytes, which are skipped, and dtime becomes
    // the definition's position k.
    if (d.dtime >= kLongDtime) {
      if (!rd.Skip(kLongDtimeExtra)) return false;
      d.dtime = k;
    }
    std::uint32_t count = 0;
    if (!rd.ReadCStrClean(d.strName) || !rd.ReadCount(count)) return false;
    d.N = static_cast<std::int32_t>(count);
    // The definition's own number comes before the numbers of its elements, just as in WalkList.
    ++st.running;
    EntBlockDef.push_back(std::move(d));
    // These pointers point into the last definition. EntBlockDef does not grow during ReadList, so
    // they stay valid.
    const ListRefs defRefs = DefLists(EntBlockDef.back());
    const bool defOk = ReadList(rd, st, count, defRefs);
    ShrinkList(defRefs);
    if (!defOk) return false;
  }
  return true;
}
