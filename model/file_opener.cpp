/*
 * Opens a drawing from a named file or a byte buffer in one of four formats into the global model
 * JW, the format documents JWW, JWS, JWC and JWK, and the globals for file name, date, memo,
 * drawing time and paper. Open tries the format of the extension first and then the others. Each
 * OpenJ* method checks its signature before Begin discards the previous drawing. It then reads the
 * document, converts it into JW, and derives colours, line types, layers, layer counts, extents
 * and the index, in that order. Bound images are extracted to a temporary folder, by default under
 * the XDG cache, and are deleted again when the documents are freed.
 */
#include "model/file_opener.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "model/model_globals.h"
#include "model/ref_file_lookup.h"
#include "model/wine_registry.h"

namespace {

// Last-write time in local time, at the 2-second resolution of DOS file
// dates.
void SetFileInfo(std::u16string_view fn) {
  // The name is set even when stat fails; the date then keeps its previous value.
  JwFileName = std::u16string(fn);
  struct stat st {};
  if (::stat(ToFsPath(fn).c_str(), &st) != 0) return;
  TDateTime t = DateTimeFromTime(st.st_mtime);
  // Odd seconds round down, so 37 becomes 36, and milliseconds are dropped.
  t.second -= t.second % 2;
  t.millisecond = 0;
  JwFileDate = t;
}

// "h : mm"; a negative time (damaged) counts as 0.
std::u16string DrawTimeText(std::int32_t seconds) {
  // Minutes wrap at 60 but hours do not: 3725 gives "1 : 02" and 90000 gives "25 : 00".
  const std::int32_t t = seconds < 0 ? 0 : seconds;
  const std::int32_t minutes = t / 60 % 60;
  return IntToText(t / 3600) + u" : " + (minutes < 10 ? u"0" : u"") + IntToText(minutes);
}

void SetMemo(std::u16string_view m) {
  // Splits at the first CRLF, so "ab\r\ncd" gives "ab", "cd" and the joined memo "abcd". Without a
  // CRLF the whole text is the first part and the second part is empty; any later CRLFs stay in
  // the second part.
  const std::size_t crlf = m.find(u"\r\n");
  JwMemo1 = std::u16string(m.substr(0, crlf));
  JwMemo2 = crlf == std::u16string_view::npos ? std::u16string() : std::u16string(m.substr(crlf + 2));
  JwMemo = JwMemo1 + JwMemo2;
}

void SetMemo(std::u16string_view m1, std::u16string_view m2) {
  // The two comment lines arrive separately, and control characters are stripped from each before
  // they are joined.
  JwMemo1 = StrRemoveCtrl(m1);
  JwMemo2 = StrRemoveCtrl(m2);
  JwMemo = JwMemo1 + JwMemo2;
}

// A figure has no paper: its extents stand for it.
void PaperFromExtents() {
  // Needs GetMinMaxZahyo to have run first: extents from (0, 0) to (200, 100) give a 200 by 100
  // paper centred at (100, 50).
  PaperWidth = std::abs(ZahyoMaxX - ZahyoMinX);
  PaperHeight = std::abs(ZahyoMaxY - ZahyoMinY);
  PaperCenterX = (ZahyoMinX + ZahyoMaxX) / 2;
  PaperCenterY = (ZahyoMinY + ZahyoMaxY) / 2;
}

// Without a folder the images are listed, so that a damaged image section
// still counts as an incomplete read, but never written.
template <class Doc>
void SetImageOptions(Doc& d, const std::u16string& folder) {
  d.BindImageInit();
  d.BindImageFolder = folder;
  d.BindImageExp = !folder.empty();
  d.BindImageExr = true;
}

template <class Doc>
bool Accepts(const Doc& d, std::u16string_view name, const std::span<const std::uint8_t>* bytes) {
  // A non-null byte span selects the in-memory check; otherwise the named file is checked, and
  // ReadDoc makes the same choice.
  return bytes != nullptr ? Doc::FileCheckBytes(*bytes) : d.FileCheck(name);
}

template <class Doc>
bool ReadDoc(Doc& d, std::u16string_view name, const std::span<const std::uint8_t>* bytes) {
  return bytes != nullptr ? d.FileInBytes(*bytes) : d.FileIn(name);
}

}  // namespace

std::u16string DefaultBindImageTemp() {
  // Without a cache folder the result is empty, which turns image extraction off. A failure to
  // create the folder is ignored, and the path is still returned.
  const std::u16string cache = EnvFolder("XDG_CACHE_HOME", ".cache");
  if (cache.empty()) return {};
  const std::u16string folder = IncludePathDelim(cache) + u"Brellan/TEMP/";
  std::error_code ec;
  std::filesystem::create_directories(ToFsPath(folder), ec);
  return folder;
}

// A non-empty global BindImageTemp takes precedence over the cache default.
TJwFileOpener::TJwFileOpener() : TJwFileOpener(BindImageTemp.empty() ? DefaultBindImageTemp() : BindImageTemp) {}

TJwFileOpener::TJwFileOpener(std::u16string imageFolder) : imageFolder_(std::move(imageFolder)) {
  SetImageOptions(JWW, imageFolder_);
  SetImageOptions(JWS, imageFolder_);
}

TJwFileOpener::~TJwFileOpener() { JwwDataFree(); }

void TJwFileOpener::JwwDataFree() {
  // Without a folder nothing was extracted, and the names would point into
  // the working folder.
  if (!imageFolder_.empty()) {
    JWW.BindImageDeleteGzFile();
    JWW.BindImageDeleteNonGzFile();
    JWS.BindImageDeleteGzFile();
    JWS.BindImageDeleteNonGzFile();
  }
  ResetDocuments();
}

void TJwFileOpener::ResetDocuments() {
  JWW.DataFree();
  JWS.DataFree();
  JWC = TJwcData();
  JWK = TJwkData();
  // The options are set again after the documents are freed, so the next read extracts into the
  // same folder.
  SetImageOptions(JWW, imageFolder_);
  SetImageOptions(JWS, imageFolder_);
}

TJwOpenResult TJwFileOpener::OpenFile(std::u16string_view fn) { return Open({fn}, FileExtLower(fn)); }

TJwOpenResult TJwFileOpener::OpenBytes(std::span<const std::uint8_t> data) { return Open({u"", &data}, u""); }

TJwOpenResult TJwFileOpener::Open(const Source& s, std::u16string_view firstExtension) {
  struct Format {
    std::u16string_view extension;
    bool (TJwFileOpener::*open)(const Source&);
  };
  static constexpr Format kFormats[] = {
      {u".jww", &TJwFileOpener::OpenJWW},
      {u".jws", &TJwFileOpener::OpenJWS},
      {u".jwc", &TJwFileOpener::OpenJWC},
      {u".jwk", &TJwFileOpener::OpenJWK},
  };
  // Each format checks its own signature and refuses, changing nothing, a
  // file without it. The extension's format is asked first: it is almost
  // always the one.
  const Format* first = std::find_if(std::begin(kFormats), std::end(kFormats),
                                     [&](const Format& f) { return f.extension == firstExtension; });
  // After the first match, the loop skips the format already tried and asks nothing more once one
  // succeeds.
  bool opened = first != std::end(kFormats) && (this->*first->open)(s);
  for (const Format& f : kFormats) {
    if (!opened && &f != first) opened = (this->*f.open)(s);
  }
  // When no format accepts the file, a default result is returned and the previous drawing stays
  // in place.
  if (!opened) return {};
  // Only JWW and JWS report cut block cycles; JWC and JWK report 0.
  const std::int32_t cycles = JWtype == 1 ? JWW.BlockCyclesCut : JWtype == 2 ? JWS.BlockCyclesCut : 0;
  return {JWtype, ReadOk, ReadStoppedAt, cycles, JW.BlockLimitReached};
}

void TJwFileOpener::Begin(int type) {
  JWtype = type;
  // This runs only after a signature check has passed: extracted images and all four documents of
  // the previous drawing are dropped, then the model is reinitialised.
  JwwDataFree();
  JW.DataInit();
}

bool TJwFileOpener::OpenFileJWW(std::u16string_view fn) { return OpenJWW({fn}); }
bool TJwFileOpener::OpenFileJWS(std::u16string_view fn) { return OpenJWS({fn}); }
bool TJwFileOpener::OpenFileJWC(std::u16string_view fn) { return OpenJWC({fn}); }
bool TJwFileOpener::OpenFileJWK(std::u16string_view fn) { return OpenJWK({fn}); }

bool TJwFileOpener::OpenJWW(const Source& s) {
  if (!Accepts(JWW, s.name, s.bytes)) return false;
  Begin(1);
  // A read that stops early does not end the open: ReadOk and ReadStoppedAt report it, and the
  // conversion still runs on what the document holds.
  ReadOk = ReadDoc(JWW, s.name, s.bytes);
  ReadStoppedAt = JWW.ReadStoppedAt;
  SetFileInfo(s.name);
  JwDrawTime = DrawTimeText(JWW.Enthd.lnDrawTime);
  SetMemo(JWW.Enthd.strMemo);
  JwPrtBai = JWW.Enthd.dPrtBairitsu;
  JWW.BindImageExplode();
  JW.RefFileOpen(GetRefFile(s.name));
  JW.JwwToJw(JWW);
  JW.JwwFileColorSet(JWW);
  JW.JwwFileLtypeSet(JWW);
  // Layers are set only after the conversion has filled the layer tables. The counts follow the
  // layer reset, and the extents and the index need every element in place.
  JW.SetGAttLayer();
  JW.SetGAttLayerCount();
  JW.GetMinMaxZahyo();
  JW.Index.Build(JW);
  JWW.GetPaperSize(PaperWidth, PaperHeight);
  // A JWW drawing has its origin at the paper's centre.
  PaperCenterX = 0;
  PaperCenterY = 0;
  return true;
}

bool TJwFileOpener::OpenJWS(const Source& s) {
  if (!Accepts(JWS, s.name, s.bytes)) return false;
  Begin(2);
  ReadOk = ReadDoc(JWS, s.name, s.bytes);
  ReadStoppedAt = JWS.ReadStoppedAt;
  SetFileInfo(s.name);
  // This format supplies no drawing time, memo or print scale here, so they become 0, empty and 1.
  JwDrawTime = DrawTimeText(0);
  SetMemo(u"");
  JwPrtBai = 1;
  JWS.BindImageExplode();
  JW.RefFileOpen(GetRefFile(s.name));
  JW.JwsToJw(JWS);
  JW.JwsFileColorSet();
  JW.JwsFileLtypeSet();
  JW.SetGAttLayer();
  JW.SetGAttLayerCount();
  JW.GetMinMaxZahyo();
  JW.Index.Build(JW);
  // No paper size is read; the extents just computed stand for the paper.
  PaperFromExtents();
  return true;
}

bool TJwFileOpener::OpenJWC(const Source& s) {
  if (!Accepts(JWC, s.name, s.bytes)) return false;
  Begin(3);
  ReadOk = ReadDoc(JWC, s.name, s.bytes);
  ReadStoppedAt = JWC.ReadStoppedAt;
  SetFileInfo(s.name);
  JwDrawTime = DrawTimeText(JWC.Enthd.drawtime);
  SetMemo(JWC.Enthd.comment1, JWC.Enthd.comment2);
  JwPrtBai = 1;
  JW.RefFileOpen(GetRefFile(s.name));
  JW.JwcToJw(JWC);
  JW.JwcFileColorSet();
  JW.JwcFileLtypeSet();
  JW.SetGAttLayer();
  JW.SetGAttLayerCount();
  JW.GetMinMaxZahyo();
  JW.Index.Build(JW);
  JWC.GetPaperSize(PaperWidth, PaperHeight);
  // A JWC drawing has its origin at the paper's lower-left corner.
  PaperCenterX = PaperWidth / 2;
  PaperCenterY = PaperHeight / 2;
  return true;
}

bool TJwFileOpener::OpenJWK(const Source& s) {
  if (!Accepts(JWK, s.name, s.bytes)) return false;
  Begin(4);
  ReadOk = ReadDoc(JWK, s.name, s.bytes);
  ReadStoppedAt = JWK.ReadStoppedAt;
  SetFileInfo(s.name);
  JwDrawTime = DrawTimeText(0);
  SetMemo(JWK.Enthd.comment1, JWK.Enthd.comment2);
  JwPrtBai = 1;
  JW.RefFileOpen(GetRefFile(s.name));
  JW.JwkToJw(JWK);
  // A JWK figure uses the same colour and line-type reset as a JWC drawing.
  JW.JwcFileColorSet();
  JW.JwcFileLtypeSet();
  JW.SetGAttLayer();
  JW.SetGAttLayerCount();
  JW.GetMinMaxZahyo();
  JW.Index.Build(JW);
  PaperFromExtents();
  return true;
}
