// JWC drawings and JWK figures of the DOS program in tovik-cli. The formats
// have no versions: they are reported and saved as version 0.
#include <cmath>
#include <new>

#include "cli/cli_format.h"
#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwc_summary.h"
#include "formats/jwc/jwk_data.h"
#include "foundation/sjis.h"

namespace {

template <class Doc>
CliDocumentCounts CountsOf(const Doc& d, int virtualPoints) {
  CliDocumentCounts c;
  c.lines = d.lineN();
  c.arcs = d.arcN();
  c.points = d.tenN();
  c.texts = d.mojiN();
  c.virtual_points = virtualPoints;
  return c;
}

// Characters of the texts the writers store that have no Shift-JIS form:
// they are written as "?".
template <class Data>
int ReplacedChars(const Data& d) {
  int n = SjisUnmappable(d.Enthd.jwID) + SjisUnmappable(d.Enthd.comment1) + SjisUnmappable(d.Enthd.comment2);
  for (const auto& m : d.EntMoji) n += SjisUnmappable(m.s);
  if constexpr (requires { d.EntLay; }) {
    for (const auto& l : d.EntLay) n += SjisUnmappable(l.name);
    for (const auto& g : d.EntLgrp) n += SjisUnmappable(g.name);
  }
  return n;
}

// What a JWC drawing and a JWK figure share: reading, version and saving.
template <class Data>
class JwcFamilyDocument : public CliDocument {
 public:
  explicit JwcFamilyDocument(const std::u16string& path) : readOk_(doc_.FileIn(path)) {}
  bool ReadOk() const override { return readOk_; }
  std::optional<std::size_t> ReadStoppedAt() const override { return doc_.ReadStoppedAt; }
  int Version() const override { return 0; }
  bool Write(int, std::vector<std::uint8_t>& out, CliSaveNotes& notes) override {
    try {
      if (!doc_.FileOutBytes(out)) return false;
    } catch (const std::bad_alloc&) {
      return false;
    }
    notes.replaced = ReplacedChars(doc_);
    return true;
  }

 protected:
  Data doc_;
  bool readOk_;
};

class JwcDocument : public JwcFamilyDocument<TJwcData> {
 public:
  using JwcFamilyDocument::JwcFamilyDocument;
  std::vector<std::u16string> SummaryLines() override {
    double w = 0;
    double h = 0;
    doc_.GetPaperSize(w, h);
    return Memo1jwc(doc_, w, h);
  }
  CliDocumentCounts Counts() const override { return CountsOf(doc_, doc_.Enthd.vtenCount); }
};

class JwkDocument : public JwcFamilyDocument<TJwkData> {
 public:
  using JwcFamilyDocument::JwcFamilyDocument;
  // A figure has no paper: its extents stand for it.
  std::vector<std::u16string> SummaryLines() override {
    doc_.GetMinMaxZahyo();
    return Memo1jwk(doc_, std::abs(doc_.MaxWx - doc_.MinWx), std::abs(doc_.MaxWy - doc_.MinWy));
  }
  CliDocumentCounts Counts() const override { return CountsOf(doc_, 0); }
};

template <class Doc, class Data>
std::unique_ptr<CliDocument> OpenAs(const std::u16string& path, const CliReadOptions&) {
  if (!Data::FileCheck(path)) return nullptr;
  return std::make_unique<Doc>(path);
}

}  // namespace

extern const CliFormat kJwcCliFormat = {
    "JWC", u".jwc", 0, 0, 0,
    [](const std::u16string& path) { return TJwcData::FileCheck(path); },
    OpenAs<JwcDocument, TJwcData>,
};

extern const CliFormat kJwkCliFormat = {
    "JWK", u".jwk", 0, 0, 0,
    [](const std::u16string& path) { return TJwkData::FileCheck(path); },
    OpenAs<JwkDocument, TJwkData>,
};
