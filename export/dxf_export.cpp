/*
 * Turns the open drawing into DXF text and writes it, with the image files its texts refer to, to
 * disk. For a JWW or JWS document TDxfBuilder first makes one named DXF block per block definition
 * and then writes the top-level elements and placements into model space. Other drawings go
 * through their flat element lists. Each element reaches TDxfEntityWriter with a target giving its
 * owner and its paper-to-real scale, and DxfFileText wraps the collected entities in the other
 * sections.
 */
#include "export/dxf_export.h"

#include <cmath>
#include <functional>
#include <set>
#include <unordered_map>

#include "export/dxf_attributes.h"
#include "foundation/file_bytes.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "model/file_opener.h"
#include "model/import_plan.h"

namespace {

// A group scale that files damage (0, negative, not a number) counts as 1:1.
double Usable(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 1; }

class TDxfBuilder {
 public:
  // d_ and jw_ are declared before entities_, so they exist when entities_ is built from them;
  // reordering the members would break that.
  TDxfBuilder(const TJwFileOpener& files, const TgraAttribute& a, std::u16string imagePrefix)
      : files_(files), jw_(files.JW), a_(a), entities_(d_, jw_, a, std::move(imagePrefix)) {}

  // JWtype 1 picks the JWW document and 2 the JWS one; anything else takes the flat lists.
  // Definitions must run before TopLevel, since Find, Place and names_ rely on the tables it
  // fills.
  std::string Build(TDxfExportResult& r) {
    const TJwwDocBase* doc = files_.JWtype == 1 ? static_cast<const TJwwDocBase*>(&files_.JWW)
                             : files_.JWtype == 2 ? static_cast<const TJwwDocBase*>(&files_.JWS)
                                                  : nullptr;
    if (doc != nullptr) {
      Definitions(*doc, r);
      TopLevel(*doc, r);
    } else {
      Model();
    }
    d_.modelEntities = std::move(model_.Text());
    r.leftOut = entities_.LeftOut();
    return DxfFileText(d_, jw_, a_);
  }

  const std::map<std::u16string, std::vector<std::uint8_t>>& Images() const { return entities_.ImageFiles(); }

 private:
  // An out-of-range group reads as 1 before Usable checks it, a negative one included: g = -1
  // wraps to a huge index and so gives scale 1.
  double GroupScale(int g) const {
    const auto i = static_cast<std::size_t>(g);
    return Usable(i < jw_.EntLgrp.size() ? jw_.EntLgrp[i].adScale : 1.0);
  }
  TDxfTarget Top(const TEntJwwAttr& att) { return {&model_, dxfh::kModelRecord, GroupScale(att.nGLayer), false}; }

  // The elements of a list but its placements, each into the target chosen for it.
  void Elements(const TSourceList& s, const std::function<TDxfTarget(const TEntJwwAttr&)>& target, bool inBlock) {
    // Each entry names an element type and an index into that type's list; entries SourceAt finds
    // nothing for, and types not listed here, are passed over.
    for (const TEntJwwNo& n : s.no) {
      switch (n.EntType) {
        case kEntLine:
          if (const auto* e = SourceAt(s.line, n.EntNo)) entities_.Line(target(e->att), *e);
          break;
        case kEntEnko:
          if (const auto* e = SourceAt(s.enko, n.EntNo)) entities_.Arc(target(e->att), *e);
          break;
        case kEntTen:
          if (const auto* e = SourceAt(s.ten, n.EntNo)) entities_.Point(target(e->att), *e);
          break;
        case kEntMoji:
          if (const auto* e = SourceAt(s.moji, n.EntNo)) entities_.Text(target(e->att), *e);
          break;
        case kEntSunpo:
          if (const auto* e = SourceAt(s.sunpo, n.EntNo)) entities_.Dimension(target(e->att), *e, inBlock);
          break;
        case kEntSolid:
          if (const auto* e = SourceAt(s.solid, n.EntNo)) entities_.Solid(target(e->att), *e);
          break;
        default:
          break;
      }
    }
  }

  // A placement in a list of scale `scale` of definition def: the insert
  // carries the placement in real millimetres of that list, the block its
  // elements in those of its own group.
  void Place(const TDxfTarget& t, const TEntJwwBlock& b, int def) {
    // The block's contents already carry its own group scale, so the insert scales by the ratio: a
    // target at 100 and a definition at 50 give k = 2, turning a 1:1 placement into a factor 2.
    // defScale_ comes through Usable, so the divisor is never 0.
    const double k = t.scale / defScale_[static_cast<std::size_t>(def)];
    entities_.Insert(t, b.att, names_[static_cast<std::size_t>(def)], b.DPKijunTen_x, b.DPKijunTen_y,
                     b.dBairitsuX * k, b.dBairitsuY * k, RadToDeg(b.radKaitenKaku));
  }

  int Find(std::uint32_t number) const {
    const auto it = byNumber_.find(number);
    return it == byNumber_.end() ? -1 : it->second;
  }

  // Unique block names from the definitions' names without their
  // "@@SFIG" tails; DXF compares names without regard to case.
  void Name(const std::vector<TEntJwwBlockDef>& defs) {
    // used holds upper-cased names so names differing only in case clash: definitions "Door@@SFIG"
    // and "DOOR" become "Door" and "DOOR~2".
    std::set<std::u16string> used;
    for (std::size_t i = 0; i < defs.size(); ++i) {
      std::u16string base = defs[i].strName;
      const int tail = StrIndexOf(u"@@SFIG", StrUpper(base));
      if (tail >= 0) base.resize(static_cast<std::size_t>(tail));
      base = DxfSymbolName(base);
      // A leading '*' marks an anonymous block in DXF, so such names and empty ones are replaced
      // by one numbered from the definition's position.
      if (base.empty() || base.front() == u'*') base = u"JW_BLOCK_" + IntToText(static_cast<int>(i) + 1);
      std::u16string name = base;
      for (int n = 2; used.contains(StrUpper(name)); ++n) name = base + u"~" + IntToText(n);
      used.insert(StrUpper(name));
      names_.push_back(name);
    }
  }

  // Placements inside a definition that would place it inside itself,
  // directly or through others, found by a depth-first walk: each placement
  // that leads back to a definition still being walked is cut.
  std::set<std::pair<std::size_t, std::size_t>> Cycles(const std::vector<TEntJwwBlockDef>& defs) const {
    std::set<std::pair<std::size_t, std::size_t>> cut;
    std::vector<int> state(defs.size(), 0);  // 0 not reached, 1 being walked, 2 done
    for (std::size_t root = 0; root < defs.size(); ++root) {
      if (state[root] != 0) continue;
      std::vector<std::pair<std::size_t, std::size_t>> stack{{root, 0}};
      state[root] = 1;
      while (!stack.empty()) {
        // m is advanced before any emplace_back, since a push can move the stack and leave d and m
        // referring to freed storage.
        auto& [d, m] = stack.back();
        if (m >= defs[d].mBlock.size()) {
          state[d] = 2;
          stack.pop_back();
          continue;
        }
        const std::size_t placement = m++;
        const int e = Find(defs[d].mBlock[placement].nNumber);
        if (e < 0) continue;
        const auto next = static_cast<std::size_t>(e);
        // A definition still being walked lies on the current path, so this placement closes a
        // cycle: with A placing B and B placing A, the walk from A reaches B and cuts B's
        // placement of A. Placements of finished definitions are kept.
        if (state[next] == 1) {
          cut.emplace(d, placement);
        } else if (state[next] == 0) {
          state[next] = 1;
          stack.emplace_back(next, 0);
        }
      }
    }
    return cut;
  }

  void Definitions(const TJwwDocBase& doc, TDxfExportResult& r) {
    const std::vector<TEntJwwBlockDef>& defs = doc.EntBlockDef;
    for (std::size_t i = 0; i < defs.size(); ++i) {
      byNumber_.emplace(defs[i].nNumber, static_cast<int>(i));  // the first of a number wins
      defScale_.push_back(GroupScale(defs[i].att.nGLayer));
    }
    Name(defs);
    const auto cut = Cycles(defs);
    r.blockCyclesCut = static_cast<int>(cut.size());
    for (std::size_t i = 0; i < defs.size(); ++i) {
      TDxfBlock block;
      block.name = names_[i];
      block.record = d_.handles.New();
      block.begin = d_.handles.New();
      block.end = d_.handles.New();
      TDxfWriter w;
      const TDxfTarget t{&w, block.record, defScale_[i], false};
      // Every element of a definition gets the same target, so all take the definition's group
      // scale rather than their own.
      Elements(DefSourceList(defs[i]), [&](const TEntJwwAttr&) { return t; }, true);
      for (std::size_t m = 0; m < defs[i].mBlock.size(); ++m) {
        const int e = Find(defs[i].mBlock[m].nNumber);
        // Undefined numbers are counted once per placement; cut placements are dropped here,
        // already counted in blockCyclesCut.
        if (e < 0) {
          ++r.blocksUndefined;
        } else if (!cut.contains({i, m})) {
          Place(t, defs[i].mBlock[m], e);
        }
      }
      block.entities = std::move(w.Text());
      d_.blocks.push_back(std::move(block));
    }
  }

  void TopLevel(const TJwwDocBase& doc, TDxfExportResult& r) {
    Elements(MainSourceList(doc), [&](const TEntJwwAttr& att) { return Top(att); }, false);
    for (const TEntJwwBlock& b : doc.EntBlock) {
      const int e = Find(b.nNumber);
      if (e < 0) {
        ++r.blocksUndefined;
      } else {
        Place(Top(b.att), b, e);
      }
    }
  }

  // JWC and JWK drawings have no blocks or dimensions: the model holds
  // their elements as the files do.
  void Model() {
    for (const TEntJwNo& n : jw_.EntNo) {
      // A negative EntNo wraps to a huge index and fails the bound checks below, so the entry is
      // skipped.
      const auto i = static_cast<std::size_t>(n.EntNo);
      switch (n.EntType) {
        case kJwLine:
          if (i < jw_.EntLine.size()) entities_.Line(Top(jw_.EntLine[i].att), jw_.EntLine[i]);
          break;
        case kJwEnko:
          if (i < jw_.EntEnko.size()) entities_.Arc(Top(jw_.EntEnko[i].att), jw_.EntEnko[i]);
          break;
        case kJwTen:
          if (i < jw_.EntTen.size()) entities_.Point(Top(jw_.EntTen[i].att), jw_.EntTen[i]);
          break;
        case kJwMoji:
          if (i < jw_.EntMoji.size()) entities_.Text(Top(jw_.EntMoji[i].att), jw_.EntMoji[i]);
          break;
        case kJwSolid:
          if (i < jw_.EntSolid.size()) entities_.Solid(Top(jw_.EntSolid[i].att), jw_.EntSolid[i]);
          break;
        default:
          break;
      }
    }
  }

  const TJwFileOpener& files_;
  const TJwData& jw_;
  const TgraAttribute& a_;
  TDxfDrawing d_;
  TDxfWriter model_;
  TDxfEntityWriter entities_;
  std::unordered_map<std::uint32_t, int> byNumber_;
  std::vector<double> defScale_;
  std::vector<std::u16string> names_;
};

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

TDxfExportResult ExportDxf(const TJwFileOpener& files, const TgraAttribute& a, const std::u16string& path) {
  TDxfExportResult r;
  if (files.JWtype == 0) {
    r.problem = TDxfProblem::NoDrawing;
    return r;
  }
  r.target = CheckWriteTarget(path);
  if (r.target != TWriteTarget::Ok) {
    r.problem = TDxfProblem::Target;
    return r;
  }
  // Images go beside the DXF, named after it so that two drawings
  // exported into one folder keep theirs apart.
  const std::u16string folder = ExtractDir(path);
  // The prefix is the DXF's name without its extension plus '_': for plan.dxf, images are named
  // plan_ followed by their own name.
  TDxfBuilder builder(files, a, ChangeExtSafe(ExtractName(path), u"") + u"_");
  const std::string text = builder.Build(r);
  for (const auto& [name, bytes] : builder.Images()) {
    // The first image that fails ends the export: those written before it stay on disk and in
    // imageFiles, and the DXF is not written.
    if (!WriteFileAtomic(ToFsPath(folder + name), bytes)) {
      r.problem = TDxfProblem::WriteFailed;
      return r;
    }
    r.imageFiles.push_back(folder + name);
  }
  if (!WriteFileAtomic(ToFsPath(path), Bytes(text))) r.problem = TDxfProblem::WriteFailed;
  return r;
}
