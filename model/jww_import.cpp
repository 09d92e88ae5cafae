// JWW and JWS documents into the model: tables, the top-level list with its
// dimensions split into parts, then the block instances.
#include <algorithm>
#include <new>

#include "formats/jww/jws_data.h"
#include "formats/jww/jww_data.h"
#include "model/import_plan.h"
#include "model/jw_data.h"

namespace {

// Copies the records the source has; the rest keep their values.
template <class T>
void CopyTable(std::vector<T>& dst, const std::vector<T>& src) {
  std::copy_n(src.begin(), std::min(dst.size(), src.size()), dst.begin());
}

// The nine tables of a JWW document.
void CopyTables(TJwData& jw, const TJwwData& src) {
  CopyTable(jw.EntLgrp, src.EntLgrp);
  CopyTable(jw.EntLay, src.EntLay);
  CopyTable(jw.EntCol, src.EntCol);
  CopyTable(jw.EntLtp1, src.EntLtp1);
  CopyTable(jw.EntLtp2, src.EntLtp2);
  CopyTable(jw.EntLtp3, src.EntLtp3);
  CopyTable(jw.EntColS, src.EntColS);
  CopyTable(jw.EntLtpS, src.EntLtpS);
  CopyTable(jw.EntMoj, src.EntMoj);
}

}  // namespace

void TJwData::JwwToInit() {
  TJwwData defaults;
  defaults.DataDefaultSet();
  SizeTables();
  CopyTables(*this, defaults);
}

void TJwData::JwwToJw(const TJwwData& doc) {
  try {
    BindImageFolder = doc.BindImageFolder;
    // A document whose header was not read keeps the defaults.
    JwwToInit();
    CopyTables(*this, doc);
    const TEntJwwHeader& h = doc.Enthd;
    Grid = TJwGrid{h.nMemoriMode, h.dMemoriHyoujiMin, h.dMemoriX, h.dMemoriY, h.DpMemoriKjTen_x, h.DpMemoriKjTen_y};
    ImportElements(doc);
  } catch (const std::bad_alloc&) {
    // Memory ran out: the model keeps what was added.
  }
}

void TJwData::JwsToJw(const TJwsData& doc) {
  try {
    BindImageFolder = doc.BindImageFolder;
    JwwToInit();
    CopyTable(EntLgrp, doc.EntLgrp);
    ImportElements(doc);
  } catch (const std::bad_alloc&) {
    // Memory ran out: the model keeps what was added.
  }
}

void TJwData::ImportElements(const TJwwDocBase& doc) {
  TImportCounts total = CountEntList(doc);
  const TBlkTreePlan plan = PlanBlkTree(doc, MaxBlockBytes);
  total += plan.counts;
  try {
    ReserveMore(EntLine, total.line);
    ReserveMore(EntEnko, total.enko);
    ReserveMore(EntTen, total.ten);
    ReserveMore(EntMoji, total.moji);
    ReserveMore(EntSolid, total.solid);
    ReserveMore(EntNo, total.line + total.enko + total.ten + total.moji + total.solid);
  } catch (const std::bad_alloc&) {
    // The lists then grow as elements come; adding stops where memory ends.
  }
  ImportEntList(doc);
  ImportBlkTree(doc, plan.nodes);
  BlockLimitReached = doc.BlockTreeLimited || plan.nodes < doc.EntBlockTreeN();
}

void TJwData::ImportEntList(const TJwwDocBase& doc) {
  const TSourceList s = MainSourceList(doc);
  for (std::size_t i = 0; i < s.no.size(); ++i) {
    const TEntJwwNo& n = s.no[i];
    const auto srcE = static_cast<int>(i);
    bool ok = true;
    switch (n.EntType) {
      case kEntLine:
        if (const auto* e = SourceAt(s.line, n.EntNo)) ok = AddLine(*e, -1, srcE);
        break;
      case kEntEnko:
        if (const auto* e = SourceAt(s.enko, n.EntNo)) ok = AddEnko(*e, -1, srcE);
        break;
      case kEntTen:
        if (const auto* e = SourceAt(s.ten, n.EntNo)) ok = AddTen(*e, -1, srcE);
        break;
      case kEntMoji:
        if (const auto* e = SourceAt(s.moji, n.EntNo)) ok = AddMoji(*e, -1, srcE);
        break;
      case kEntSunpo:
        if (const auto* e = SourceAt(s.sunpo, n.EntNo)) ok = ImportSunpo(*e, srcE);
        break;
      case kEntSolid:
        if (const auto* e = SourceAt(s.solid, n.EntNo)) ok = AddSolid(*e, -1, srcE);
        break;
      default:
        break;
    }
    if (!ok) return;
  }
}

// The dimension line and the value text; with the SXF parts also the
// extension lines that have a length and the end marks that have a scale.
// The marks' reference points (Kt1, Kt2) are not drawn.
bool TJwData::ImportSunpo(const TEntJwwSunpo& e, int srcE) {
  if (!AddLine(OnDimLayer(e.Sen, e.att), -1, srcE)) return false;
  if (!AddMoji(OnDimLayer(e.Moji, e.att), -1, srcE)) return false;
  if (e.bSxfMode == 0) return true;
  for (const TEntJwwLine* ho : {&e.Ho1, &e.Ho2}) {
    if (SunpoHasHo(*ho) && !AddLine(OnDimLayer(*ho, e.att), -1, srcE)) return false;
  }
  for (const TEntJwwTen* te : {&e.Te1, &e.Te2}) {
    if (SunpoHasTe(*te) && !AddTen(OnDimLayer(*te, e.att), -1, srcE)) return false;
  }
  return true;
}
