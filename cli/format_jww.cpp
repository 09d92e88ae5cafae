// JWW drawings and JWS figures in tovik-cli.
#include <cmath>
#include <new>

#include "cli/cli_format.h"
#include "formats/jww/jws_data.h"
#include "formats/jww/jww_data.h"
#include "formats/jww/summary_jww.h"

namespace {

// What a JWW drawing and a JWS figure share: reading, version, counts and
// saving. Only their summaries differ.
template <class Data>
class JwwFamilyDocument : public CliDocument {
 public:
  // The image flags are set before FileIn because they govern reading. Extraction is on only when
  // an image folder is given, and unpacking happens after the read.
  JwwFamilyDocument(const std::u16string& path, const CliReadOptions& options) {
    // Images are always listed so that a damaged image section counts as an
    // incomplete read.
    doc_.BindImageExr = true;
    doc_.BindImageExp = !options.imageFolder.empty();
    doc_.BindImageFolder = options.imageFolder;
    readOk_ = doc_.FileIn(path);
    if (options.unpack) doc_.BindImageExplode();
  }
  // Files are deleted only when extraction was on, so a document opened without a folder leaves
  // the disk alone.
  ~JwwFamilyDocument() override {
    if (doc_.BindImageExp) {
      doc_.BindImageDeleteGzFile();
      doc_.BindImageDeleteNonGzFile();
    }
  }
  bool ReadOk() const override { return readOk_; }
  std::optional<std::size_t> ReadStoppedAt() const override { return doc_.ReadStoppedAt; }
  // The version comes from the file's header, so save can compare it with the version it writes.
  int Version() const override { return doc_.Enthd.jwVer; }
  CliDocumentCounts Counts() const override {
    CliDocumentCounts c;
    c.lines = doc_.EntLineN();
    c.arcs = doc_.EntEnkoN();
    c.points = doc_.EntTenN();
    c.texts = doc_.EntMojiN();
    c.dimensions = doc_.EntSunpoN();
    c.solids = doc_.EntSolidN();
    c.blocks = doc_.EntBlockN();
    c.block_defs = doc_.EntBlockDefN();
    c.images = doc_.BindImageN();
    return c;
  }
  std::int32_t BlockCyclesCut() const override { return doc_.BlockCyclesCut; }
  bool BlockTreeLimited() const override { return doc_.BlockTreeLimited; }
  std::span<const TBindImageType> BoundImages() const override { return doc_.BindImage; }
  // Only bad_alloc is turned into false; any other exception leaves this method. notes.replaced
  // comes from the writer's own count of replaced characters.
  bool Write(int version, std::vector<std::uint8_t>& out, CliSaveNotes& notes) override {
    try {
      doc_.FileOutBytes(version, out);
    } catch (const std::bad_alloc&) {
      return false;
    }
    notes.replaced = doc_.FileOutReplaced;
    // Writing numbers the definitions the drawing reaches; only those are kept.
    notes.blockDefsDropped = doc_.EntBlockDefN() - doc_.EntBlockNum;
    return true;
  }

 protected:
  Data doc_;
  bool readOk_ = false;
};

class JwwDocument : public JwwFamilyDocument<TJwwData> {
 public:
  using JwwFamilyDocument::JwwFamilyDocument;
  std::vector<std::u16string> SummaryLines() override {
    double w = 0;
    double h = 0;
    doc_.GetPaperSize(w, h);
    return Memo1jww(doc_, w, h);
  }
};

class JwsDocument : public JwwFamilyDocument<TJwsData> {
 public:
  using JwwFamilyDocument::JwwFamilyDocument;
  // A figure has no paper: its extents stand for it.
  std::vector<std::u16string> SummaryLines() override {
    doc_.GetMinMaxZahyo();
    return Memo1jws(doc_, std::abs(doc_.MaxWx - doc_.MinWx), std::abs(doc_.MaxWy - doc_.MinWy));
  }
};

// FileCheck runs on a throwaway Data before the document is built, so a full read happens only for
// recognised files.
template <class Doc, class Data>
std::unique_ptr<CliDocument> OpenAs(const std::u16string& path, const CliReadOptions& options) {
  if (!Data().FileCheck(path)) return nullptr;
  return std::make_unique<Doc>(path, options);
}

}  // namespace

// Detection builds a temporary TJwwData just to call FileCheck; the JWS entry does the same with
// TJwsData.
extern const CliFormat kJwwCliFormat = {
    "JWW", u".jww", 230, kJwwMaxVersion, 700,
    [](const std::u16string& path) { return TJwwData().FileCheck(path); },
    OpenAs<JwwDocument, TJwwData>,
};

extern const CliFormat kJwsCliFormat = {
    "JWS", u".jws", 230, kJwsMaxVersion, 700,
    [](const std::u16string& path) { return TJwsData().FileCheck(path); },
    OpenAs<JwsDocument, TJwsData>,
};
