/*
 * Reads and writes JWS figure documents on top of TJwwDocBase. Every reader first resets the
 * object with DataInit, parses the fixed header with ReadHeader from an ArchiveReader, then, for
 * full and preview reads, reads the element lists and rebuilds the block tree; ReadStoppedAt
 * records where reading stopped. Writing emits the same header fields in the same order through an
 * ArchiveWriter followed by the element lists, and FileOut stores the finished bytes with
 * WriteFileAtomic. AddEntPost copies the computed extents into the header, and dimension texts may
 * be swapped for values from RefList when defmojref is 1.
 */
#include "formats/jww/jws_data.h"

#include "formats/jww/archive_reader.h"
#include "formats/jww/archive_writer.h"
#include "foundation/file_bytes.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"

namespace {

constexpr std::u16string_view kJwsSignature = u"JwsData";
// Length of kJwsSignature; the rest of the 200-byte signature field is padding.
constexpr std::size_t kSignatureBytes = 7;
// The signature field is 200 bytes long; the version follows it.
constexpr std::size_t kSignatureField = 200;
// Padding byte written after the signature; readers skip the padding without checking it.
constexpr std::uint8_t kSignatureFill = 0x2E;

}  // namespace

TJwsData::TJwsData() { DataInit(); }

// Clears the reference settings after the base reset, so a document starts with substitution off
// and no reference list.
void TJwsData::def_init() {
  TJwwDocBase::def_init();
  defmojref = 0;
  RefList.clear();
}

// Leaves EntLgrp and EntMoj empty; DataDefaultSet or ReadHeader must refill EntLgrp before the
// groups are used.
void TJwsData::DataInit() {
  ClearDocument();
  EntLgrp.clear();
  EntMoj.clear();
  Enthd = TEntJwsHeader{};
  MinWx = MinWy = MaxWx = MaxWy = 0;
  def_init();
}

void TJwsData::DataFree() { DataInit(); }

// Sets the header for a new figure: 16 groups with scale 1.0 and text styles copied from the JWW
// default table.
void TJwsData::DataDefaultSet() {
  Enthd.jwID = std::u16string(kJwsSignature);
  Enthd.jwVer = 600;
  Enthd.BasePoint_x = 0;
  Enthd.BasePoint_y = 0;
  Enthd.dmy01 = 1;
  Enthd.dmy02 = 2;
  Enthd.dmy03 = 3;
  Enthd.dmy04 = 4;
  Enthd.dmy05 = 5;
  Enthd.dmy06 = 6;
  Enthd.dmy11 = 1.0;
  Enthd.dmy12 = 2.0;
  Enthd.dmy13 = 3.0;
  Enthd.dmy14 = 4.0;
  Enthd.dmy15 = 5.0;
  Enthd.dmy16 = 6.0;
  EntLgrp.assign(16, TEntJwwLayerGroup{2, 0, 1.0, 0, {}});
  const auto& styles = DefaultMojiTypes();
  EntMoj.assign(styles.begin(), styles.end());
}

const TEntJwwMojiType* TJwsData::TextStyle(int i) const {
  return i >= 0 && i < static_cast<int>(EntMoj.size()) ? &EntMoj[static_cast<std::size_t>(i)] : nullptr;
}

// A version check needs 204 bytes: the 200-byte signature field plus a 4-byte little-endian
// version at offset 200. Only the first 7 bytes of the field are compared; the padding is not
// checked.
bool TJwsData::FileCheckBytes(std::span<const std::uint8_t> data) {
  if (data.size() < kSignatureField + 4) return false;
  if (SjisToStr(data.first(kSignatureBytes)) != kJwsSignature) return false;
  const auto ver = LoadLE<std::int32_t>(data.data() + kSignatureField);
  return ver >= kJwsMinVersion && ver <= kJwsMaxVersion;
}

// Reads only the first 204 bytes of the file.
bool TJwsData::FileCheck(std::u16string_view FName) const {
  return FileCheckBytes(ReadFileHead(ToFsPath(FName), kSignatureField + 4));
}

// Failures in the signature, padding skip or version stop reading at once; the remaining Get calls
// are not checked one by one, and rd.ok() at the end decides the result. The field order here must
// match FileOutBytes exactly.
bool TJwsData::ReadHeader(ArchiveReader& rd) {
  TEntJwsHeader& h = Enthd;
  const std::uint8_t* sig = rd.Take(kSignatureBytes);
  if (sig == nullptr) return false;
  h.jwID = SjisToStr(std::span(sig, kSignatureBytes));
  if (h.jwID != kJwsSignature || !rd.Skip(kSignatureField - kSignatureBytes) || !rd.Get(h.jwVer)) return false;
  if (h.jwVer < kJwsMinVersion || h.jwVer > kJwsMaxVersion) return false;
  rd.Get(h.BasePoint_x);
  rd.Get(h.BasePoint_y);
  // Only adScale of each group comes from the file; the other fields are fixed values.
  EntLgrp.assign(16, TEntJwwLayerGroup{2, 0, 0, 0, {}});
  for (auto& g : EntLgrp) rd.Get(g.adScale);
  for (std::int32_t* v : {&h.dmy01, &h.dmy02, &h.dmy03, &h.dmy04, &h.dmy05, &h.dmy06}) rd.Get(*v);
  for (double* v : {&h.dmy11, &h.dmy12, &h.dmy13, &h.dmy14, &h.dmy15, &h.dmy16}) rd.Get(*v);
  for (double* v : {&h.Mx1, &h.My1, &h.Mx2, &h.My2}) rd.Get(*v);
  return rd.ok();
}

bool TJwsData::FileHeaderInBytes(std::span<const std::uint8_t> data) {
  DataInit();
  ArchiveReader rd(data);
  const bool ok = ReadHeader(rd);
  ReadStoppedAt = ReadStop(rd, ok);
  return ok;
}

// Passes -1 as the last argument where FilePrevInBytes passes a count.
bool TJwsData::FileInBytes(std::span<const std::uint8_t> data) {
  DataInit();
  ArchiveReader rd(data);
  bool ok = ReadHeader(rd);
  if (ok) {
    ok = ReadEntityLists(rd, Enthd.jwVer, -1);
    // Runs even when list reading failed, so whatever was read still gets a block tree.
    MakeBlockTree();
  }
  ReadStoppedAt = ReadStop(rd, ok);
  return ok;
}

bool TJwsData::FilePrevInBytes(std::span<const std::uint8_t> data, int ZMaxN) {
  DataInit();
  ArchiveReader rd(data);
  bool ok = ReadHeader(rd);
  if (ok) {
    // A zero or negative ZMaxN is passed on as 0.
    ok = ReadEntityLists(rd, Enthd.jwVer, ZMaxN > 0 ? ZMaxN : 0);
    MakeBlockTree();
  }
  ReadStoppedAt = ReadStop(rd, ok);
  return ok;
}

// An empty figure with no block definitions keeps whatever extents its header already held. Always
// returns true.
bool TJwsData::AddEntPost() {
  ShrinkArrays();
  // The tree first, so that the stored extents include the placed blocks.
  MakeBlockTree();
  if (!EntNo.empty() || !EntBlockDef.empty()) {
    GetMinMaxZahyo();
    Enthd.Mx1 = MinWx;
    Enthd.My1 = MinWy;
    Enthd.Mx2 = MaxWx;
    Enthd.My2 = MaxWy;
  }
  return true;
}

void TJwsData::RefFileOpen(std::u16string_view fn) { RefList = LoadRefList(fn); }

// s is changed in place only when substitution is on and the text equals a key of RefList.
void TJwsData::MojRef_Check(std::u16string& s) const {
  if (defmojref != 1) return;
  if (const std::u16string* value = RefListLookup(RefList, s)) s = *value;
}

std::u16string TJwsData::DimensionText(std::u16string_view s) const {
  std::u16string out(s);
  MojRef_Check(out);
  return out;
}

// Examples: 100 gives 230, 300 gives 351, 600 stays 600, and 701 stays 701, which FileOut then
// rejects.
int TJwsData::WrittenVersion(int Ver) {
  if (Ver <= 230) return 230;
  return Ver == 300 ? 351 : Ver;
}

// The signature is written as the low byte of each UTF-16 unit. Groups missing from EntLgrp are
// written with scale 0.0, so the header always carries 16 scales, and header fields follow the
// order that ReadHeader expects.
void TJwsData::FileOutBytes(int Ver, std::vector<std::uint8_t>& out) {
  Ver = WrittenVersion(Ver);
  out.clear();
  ArchiveWriter w(out);
  for (const char16_t c : kJwsSignature) w.Put(static_cast<std::uint8_t>(c));
  w.PutFill(kSignatureFill, kSignatureField - kSignatureBytes);
  w.Put(static_cast<std::int32_t>(Ver));
  w.Put(Enthd.BasePoint_x);
  w.Put(Enthd.BasePoint_y);
  for (std::size_t g = 0; g < 16; ++g) w.Put(g < EntLgrp.size() ? EntLgrp[g].adScale : 0.0);
  for (std::int32_t v : {Enthd.dmy01, Enthd.dmy02, Enthd.dmy03, Enthd.dmy04, Enthd.dmy05, Enthd.dmy06}) w.Put(v);
  for (double v : {Enthd.dmy11, Enthd.dmy12, Enthd.dmy13, Enthd.dmy14, Enthd.dmy15, Enthd.dmy16}) w.Put(v);
  for (double v : {Enthd.Mx1, Enthd.My1, Enthd.Mx2, Enthd.My2}) w.Put(v);
  // Figures keep no bound images: references in the main list lose the marker.
  WriteEntityLists(w, Ver, Enthd.jwVer, {0x8, 0});
  FileOutReplaced = w.Replaced();
}

bool TJwsData::FileOut(std::u16string_view FName, int Ver) {
  // Rejects versions above the maximum before any bytes are built.
  if (WrittenVersion(Ver) > kJwsMaxVersion) return false;
  // A failed allocation while building the bytes gives false instead of an exception.
  try {
    std::vector<std::uint8_t> bytes;
    FileOutBytes(Ver, bytes);
    return static_cast<bool>(WriteFileAtomic(ToFsPath(FName), bytes));
  } catch (const std::bad_alloc&) {
    return false;
  }
}
