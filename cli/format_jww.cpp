// JWW drawings and JWS figures in tovik-cli.
#include <cmath>

#include "cli/cli_format.h"
#include "formats/jww/jws_data.h"
#include "formats/jww/jww_data.h"
#include "formats/jww/summary_jww.h"

namespace {

template <class Doc>
CliDocumentCounts CountsOf(const Doc& d) {
  CliDocumentCounts c;
  c.lines = d.EntLineN();
  c.arcs = d.EntEnkoN();
  c.points = d.EntTenN();
  c.texts = d.EntMojiN();
  c.dimensions = d.EntSunpoN();
  c.solids = d.EntSolidN();
  c.blocks = d.EntBlockN();
  c.block_defs = d.EntBlockDefN();
  c.images = d.BindImageN();
  return c;
}

// Images are always listed so that a damaged image section counts as an
// incomplete read.
template <class Doc>
void SetImageOptions(Doc& d, const CliReadOptions& options) {
  d.BindImageExr = true;
  d.BindImageExp = !options.imageFolder.empty();
  d.BindImageFolder = options.imageFolder;
}

class JwwDocument : public CliDocument {
 public:
  bool Open(const std::u16string& path, const CliReadOptions& options) {
    SetImageOptions(doc_, options);
    readOk_ = doc_.FileIn(path);
    return true;
  }
  bool ReadOk() const override { return readOk_; }
  int Version() const override { return doc_.Enthd.jwVer; }
  std::vector<std::u16string> SummaryLines() override {
    double w = 0;
    double h = 0;
    doc_.GetPaperSize(w, h);
    return Memo1jww(doc_, w, h);
  }
  CliDocumentCounts Counts() const override { return CountsOf(doc_); }
  bool Save(const std::u16string& path, int version) override { return doc_.FileOut(path, version); }

 private:
  TJwwData doc_;
  bool readOk_ = false;
};

class JwsDocument : public CliDocument {
 public:
  bool Open(const std::u16string& path, const CliReadOptions& options) {
    SetImageOptions(doc_, options);
    readOk_ = doc_.FileIn(path);
    return true;
  }
  bool ReadOk() const override { return readOk_; }
  int Version() const override { return doc_.Enthd.jwVer; }
  // A figure has no paper: its extents stand for it.
  std::vector<std::u16string> SummaryLines() override {
    doc_.GetMinMaxZahyo();
    return Memo1jws(doc_, std::abs(doc_.MaxWx - doc_.MinWx), std::abs(doc_.MaxWy - doc_.MinWy));
  }
  CliDocumentCounts Counts() const override { return CountsOf(doc_); }
  bool Save(const std::u16string& path, int version) override { return doc_.FileOut(path, version); }

 private:
  TJwsData doc_;
  bool readOk_ = false;
};

template <class Doc, class Data>
std::unique_ptr<CliDocument> OpenAs(const std::u16string& path, const CliReadOptions& options) {
  if (!Data().FileCheck(path)) return nullptr;
  auto doc = std::make_unique<Doc>();
  doc->Open(path, options);
  return doc;
}

}  // namespace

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
